#pragma once

#include "frame/widgets/GlobalKeyRegistry.h"

#include <QChar>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class AppContext;
class QKeyEvent;
class QTextEdit;
class QWidget;

// The one application-wide key hook: sees every key before any window does and applies, in order,
// Esc for the windows registered to close on it, the floating windows' rule of giving way to typing,
// the last character typed into the input window, F1 (the help page that fits the screen) and the
// function keys the features registered (F11: full or short translation view, F12: the translation
// choice while the keyboard picture leaves the key alone). While a window registered for it is
// shown (the word speed window) its own keys rule.
class GlobalKeyFilter : public QObject, public GlobalKeyRegistry
{
    Q_OBJECT
public:
    explicit GlobalKeyFilter(AppContext &context, QObject *parent = nullptr);
    ~GlobalKeyFilter() override;

    QChar lastTyped() const { return m_lastTyped; }
    // The page F1 opens now.
    QString helpPage() const;

    // GlobalKeyRegistry
    void closeOnEscape(QWidget *window) override;
    void hideOnTyping(QWidget *window, std::function<bool()> hideOnBlank) override;
    void stepAsideWhileShown(QWidget *window) override;
    void addCommand(int key, std::function<bool()> applies, std::function<void()> run) override;
    void leaveKeyWhile(int key, std::function<bool()> holds) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Floating
    {
        QPointer<QWidget> window;
        std::function<bool()> hideOnBlank;
    };
    struct Command
    {
        int key;
        std::function<bool()> applies;
        std::function<void()> run;
    };
    struct Claim
    {
        int key;
        std::function<bool()> holds;
    };

    // Esc and the floating windows: they act and let the key go on.
    void closeOnKey(QWidget *receiver, const QKeyEvent *key, bool keyDown);
    // F1 and the registered keys: the command that takes the key (it goes no further), or none.
    std::function<void()> commandFor(int key) const;
    QWidget *shownWindow(const QString &name) const;
    QTextEdit *input() const;

    AppContext &m_context;
    QChar m_lastTyped;
    QList<QPointer<QWidget>> m_escapeWindows;
    QList<Floating> m_floating;
    QList<QPointer<QWidget>> m_keyOwners;
    QList<Command> m_commands;
    QList<Claim> m_claims;
};
