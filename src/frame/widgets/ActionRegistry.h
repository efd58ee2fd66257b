#pragma once

#include <QHash>
#include <QObject>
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

private:
    QMenuBar *m_bar;
    QWidget *m_window;
    QToolBar *m_toolBar = nullptr;
    QAction *m_firstStrip = nullptr;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
};
