#pragma once

#include <QString>

#include <functional>

class QAction;
class QKeyEvent;
class QTextEdit;
class QWidget;

// The program's text windows as other features reach them. The typing windows are the typing
// session's, the exercise description window the exercises'; each owner publishes its part
// (context.publish<InputWindows>(...)), and no feature looks a window up by its object name.

class InputWindows
{
public:
    // Who handles a key in the typing windows first: lower runs first, the typing session last.
    enum class KeyPriority { Drill = 10, Translation = 20, Speech = 30 };

    virtual ~InputWindows() = default;
    virtual QTextEdit *inputWindow() const = 0; // JvRichEdit0
    virtual QTextEdit *hintWindow() const = 0;  // JvRichEdit1
    // Both windows emptied without counting anything: the pupil changes, the one before is saved.
    virtual void clearForPupilChange() = 0;
    // Puts `row` where the input window stands on its page and hands the input window over for the
    // caller to place inside `row` (the drill's choice grid sits beside it).
    virtual QTextEdit *moveInputInto(QWidget *row) = 0;
    // A key handler of another feature for both typing windows, run before the typing session in
    // the order of priority; returning true takes the key (the window never sees it).
    using KeyHandler = std::function<bool(QTextEdit *window, QKeyEvent *key)>;
    virtual void addKeyHandler(KeyPriority priority, KeyHandler handler) = 0;
};

class DescriptionWindow
{
public:
    virtual ~DescriptionWindow() = default;
    virtual QTextEdit *descriptionWindow() const = 0; // JvRichEditUp1
};

// The tabs of the page "Статистика"; the statistics feature owns them, others add theirs.
class StatsTabs
{
public:
    virtual ~StatsTabs() = default;
    virtual void addTab(QWidget *tab, const QString &caption) = 0;
    // The tab on top, and its caption.
    virtual QWidget *currentTab() const = 0;
    virtual QString currentTabCaption() const = 0;
    // After every change of the tab on top, with the tab now shown.
    virtual void onTabShown(std::function<void(QWidget *tab)> handler) = 0;
};
