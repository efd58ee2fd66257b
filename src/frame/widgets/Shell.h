#pragma once

#include "frame/Pages.h"

#include <QString>

#include <functional>

class QWidget;

// The narrow parts of the main window that modules may use.

// How the pupil reaches a page, and what the frame shows with it; given by the feature that owns it.
struct PageDoor
{
    QString caption;
    QString toolButton; // object name of its button on the tool bar; empty for none
    QString menuItem;   // object name of its item in "3. Вид"
    QString shortcut;
    bool checkable = true;  // the item and the button show that the page is on screen
    bool lowerPanel = false; // the lower panel opens while this page is on screen
    bool editMenu = false;   // "2. Правка" acts on this page's text windows
};

class PageNavigator
{
public:
    virtual ~PageNavigator() = default;
    // A module's page takes its place among the pages; its button and menu item go in the order of
    // the pages' numbers.
    virtual void addPage(Page page, QWidget *widget, const PageDoor &door) = 0;
    virtual void showPage(Page page) = 0;
    virtual Page currentPage() const = 0;
    // The caption its door gives the page ("Выполнение"); empty for a page no feature added.
    virtual QString pageCaption(Page page) const = 0;
    // Called after every change of page, once the page is shown.
    virtual void onPageShown(std::function<void(Page)> handler) = 0;
};

class StatusLine
{
public:
    virtual ~StatusLine() = default;
    virtual void setStatusText(const QString &text) = 0;
    virtual QString statusText() const = 0;
    // "ВКЛ. " / "Выкл. " and the caption without "&".
    virtual void announceOption(const QString &caption, bool on) = 0;
};

// The panel under the pages (Panel1 under Splitter1), open on the page that asks for it. It shows one
// content at a time: the keyboard picture or the translation panel. The shell collapses it when
// another page is shown; the feature whose content it shows re-opens it on "Выполнение".
class LowerPanelHost
{
public:
    static constexpr int MinimumHeight = 20; // the splitter's minimum: lower counts as hidden

    virtual ~LowerPanelHost() = default;
    virtual QWidget *lowerPanel() const = 0;
    // Makes content (a child widget of the feature) the one shown; it is added on first use.
    virtual void setLowerPanelContent(QWidget *content) = 0;
    virtual QWidget *lowerPanelContent() const = 0;
    // The height on screen; 0 while collapsed.
    virtual int lowerPanelHeight() const = 0;
    // Capped at half the main window's height; 0 collapses the panel.
    virtual void setLowerPanelHeight(int height) = 0;
    virtual int lowerPanelCap() const = 0;
    // After the height changed: byUser when the splitter was dragged, else by a resize or a command.
    virtual void onLowerPanelResized(std::function<void(int height, bool byUser)> handler) = 0;
};

class HelpHost
{
public:
    virtual ~HelpHost() = default;
    // F1 in a window: that window's page, whatever the help window showed before.
    virtual void showHelpPage(const QString &page) = 0;
};

// The pupil's record is written while the program runs, not only at the exit: features say when
// what they keep changed, and the shell writes it through Save settings. The main window publishes
// itself as this.
class RecordKeeper
{
public:
    virtual ~RecordKeeper() = default;
    // Something finished or changed for good (a result, a word list, a drill's answer): on disk
    // within a second.
    virtual void recordChanged() = 0;
    // The exercise in progress changed (a key typed): on disk after a pause in typing, and at
    // least once a minute while typing goes on.
    virtual void typingChanged() = 0;
};

class TitleHost
{
public:
    virtual ~TitleHost() = default;
    // The file the pupil types from, when there is one; its name goes into the title.
    virtual void setCurrentFileName(const QString &path) = 0;
    virtual QString currentFileName() const = 0;
    virtual void composeTitle() = 0;
};

// Changing the pupil whose data is in use. The main window publishes itself as this.
class StudentHost
{
public:
    virtual ~StudentHost() = default;
    // Save settings for the current pupil, without the exit question; false (the message shown)
    // when something could not be written, and the pupil must then not change.
    virtual bool saveStudentData() = 0;
    // Makes `name` the current pupil: the data folder follows, the main window's repeatable
    // creation steps and Load settings run for it, and the title shows it.
    virtual void loadStudentData(const QString &name) = 0;
};
