/*
 * Builds the five top menus and keeps menus and actions under their object names. Each action
 * registered here is also added to the window itself, so its shortcut does not depend on a menu.
 * The tool bar has to be set before buttons or strips are added, since both calls do nothing
 * without it.
 */
#include "frame/widgets/ActionRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

// The menu bar is the parent, so the registry is deleted together with it.
ActionRegistry::ActionRegistry(QMenuBar *bar, QWidget *window) : QObject(bar), m_bar(bar), m_window(window)
{
    const struct { const char *name; const char *caption; } tops[] = {
        {"N1", "&1. Файл  "}, {"N2", "&2. Правка  "}, {"N3", "&3. Вид  "},
        {"N4", "&4. Быстрые настройки  "}, {"N5", "&5. Справка  "},
    };
    for (const auto &t : tops) {
        QMenu *m = m_bar->addMenu(QString::fromUtf8(t.caption));
        m->setObjectName(QString::fromLatin1(t.name));
        m_menus.insert(m->objectName(), m);
    }
}

QMenu *ActionRegistry::menu(MenuId id) const
{
    // The position in this list is the value of MenuId, so the two must keep the same order.
    static const char *const names[] = { "N1", "N2", "N3", "N4", "N5" };
    return m_menus.value(QLatin1String(names[int(id)]));
}

QAction *ActionRegistry::add(QMenu *menu, const QString &objectName, const QString &caption, const QString &shortcut,
                       bool checkable)
{
    auto *a = new QAction(caption, m_window);
    a->setObjectName(objectName);
    if (!shortcut.isEmpty()) {
        a->setShortcut(QKeySequence(shortcut));
        a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setCheckable(checkable);
    // With no menu the action still works by its key, through the window.
    if (menu)
        menu->addAction(a);
    m_window->addAction(a);
    // A second action under the same name takes the place of the first in the lookup; the first
    // stays in the window.
    m_actions.insert(objectName, a);
    return a;
}

QMenu *ActionRegistry::addMenu(QMenu *parent, const QString &objectName, const QString &caption)
{
    QMenu *m = parent->addMenu(caption);
    m->setObjectName(objectName);
    m_menus.insert(objectName, m);
    return m;
}

void ActionRegistry::adopt(QMenu *menu, QAction *a)
{
    if (menu)
        menu->addAction(a);
    // Adding an action the window already has would move it to the end of the window's list.
    if (!m_window->actions().contains(a))
        m_window->addAction(a);
    // An action without a name cannot be looked up, so it is not stored.
    if (!a->objectName().isEmpty())
        m_actions.insert(a->objectName(), a);
}

void ActionRegistry::addToBar(QAction *a)
{
    m_bar->addAction(a);
}

void ActionRegistry::setToolBar(QToolBar *bar)
{
    m_toolBar = bar;
}

void ActionRegistry::addToToolBar(QAction *a)
{
    // Buttons go before the first strip, whenever they are added: button, strip, button ends up as
    // button, button, strip. While there is no strip, the null position means the end.
    if (m_toolBar)
        m_toolBar->insertAction(m_firstStrip, a);
}

QAction *ActionRegistry::addToolBarStrip(QWidget *strip)
{
    if (!m_toolBar)
        return nullptr;
    QAction *a = m_toolBar->addWidget(strip);
    // Only the first strip is remembered as the border; later ones line up after it.
    if (!m_firstStrip)
        m_firstStrip = a;
    return a;
}
