#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>
#include <QWidget>

// What a screen reader finds in a window: every control a pupil can reach or operate, walked through
// Qt's accessibility interfaces as an assistive technology walks them.
namespace accessibletree {

// Roles a pupil operates, whether or not they take the keyboard focus.
inline bool operable(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Link:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

inline QString describe(QAccessibleInterface *a)
{
    QObject *o = a->object();
    QString where;
    for (QObject *p = o; p; p = p->parent()) {
        if (!p->objectName().isEmpty()) {
            where = p->objectName();
            break;
        }
    }
    return QStringLiteral("%1 (role %2, in %3)")
        .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?"))
        .arg(int(a->role()))
        .arg(where);
}

// The controls shown in the tree under `root` that take the focus or are operated, and have no name.
inline void unnamed(QAccessibleInterface *a, QStringList &found, int depth = 0)
{
    if (!a || !a->isValid() || depth > 60)
        return;
    const QAccessible::State state = a->state();
    if (state.invisible || state.offscreen)
        return;
    const QAccessible::Role role = a->role();
    // Scroll bars and the items of lists and tables carry their own texts or none by nature.
    if (role == QAccessible::ScrollBar || role == QAccessible::Separator)
        return;
    const bool item = role == QAccessible::Cell || role == QAccessible::ListItem || role == QAccessible::TreeItem
        || role == QAccessible::Row || role == QAccessible::ColumnHeader || role == QAccessible::RowHeader;
    if (!item && (state.focusable || operable(role)) && a->text(QAccessible::Name).trimmed().isEmpty())
        found.append(describe(a));
    if (item)
        return;
    for (int i = 0; i < a->childCount(); ++i)
        unnamed(a->child(i), found, depth + 1);
}

inline QStringList unnamedIn(QWidget *window)
{
    QStringList found;
    unnamed(QAccessible::queryAccessibleInterface(window), found);
    return found;
}

} // namespace accessibletree
