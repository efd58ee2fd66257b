#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// The five menus of the menu bar, in their order.
enum class MenuId { File, Edit, View, Presets, Help };

// Builds the main menu bar and keeps its actions by object name, so the rest of
// the program finds an item by the name it has always had ("N10", "N14", ...). A feature
// exports the ids of the actions others use as named constants in its own logic folder.
//
// One key has one command wherever the focus is. The window's commands (made here, live in the
// whole window) give up a key while the focus is in a control that has a command of its own for
// it (a word list's Ctrl+C, the dictionary list's Ctrl+S, the typing windows' F3), and get it back
// when the focus moves on; a menu title gives up its Alt key to a command of that key (Alt+3 is
// the voice pair's, not the menu "3. Вид"'s). A line field keeps its editing keys, but not the
// line-editing Ctrl letters of X11 (Ctrl+E, Ctrl+U) that a command of the window has.
class ActionRegistry : public QObject
{
    Q_OBJECT
public:
    ActionRegistry(QMenuBar *bar, QWidget *window);

    QAction *action(const QString &objectName) const { return m_actions.value(objectName); }
    QMenu *menu(MenuId id) const;
    // A submenu a feature added (addMenu), by its object name.
    QMenu *menu(const QString &objectName) const { return m_menus.value(objectName); }

    QAction *add(QMenu *menu, const QString &objectName, const QString &caption,
                 const QString &shortcut = {}, bool checkable = false);
    QMenu *addMenu(QMenu *parent, const QString &objectName, const QString &caption);
    void adopt(QMenu *menu, QAction *action);
    // An item of the menu bar itself (the hidden-text warning).
    void addToBar(QAction *action);
    // The main tool bar: features' buttons go in after what the shell put there, before the strips
    // at its end.
    void setToolBar(QToolBar *bar);
    void addToToolBar(QAction *action);
    // A strip of a feature's own widgets at the end of the tool bar (the speaking options); returns
    // its tool bar action, null without a tool bar.
    QAction *addToolBarStrip(QWidget *strip);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's commands whose keys a control around the focus holds give them up.
    void yieldKeysTo(QWidget *focus);
    // A menu title whose Alt key is one of these keys stops opening by it.
    void titlesGiveUp(const QList<QKeySequence> &keys);

    QMenuBar *m_bar;
    QWidget *m_window;
    QToolBar *m_toolBar = nullptr;
    QAction *m_firstStrip = nullptr;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QPointer<QWidget> m_field; // the line field with the focus, watched for the keys it claims
    QHash<QAction *, QList<QKeySequence>> m_yielded; // a command -> its own keys, while it gives some up
    QSet<QAction *> m_watched;                        // the commands whose end m_yielded hears of
};
