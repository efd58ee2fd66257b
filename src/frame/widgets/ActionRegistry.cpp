#include "frame/widgets/ActionRegistry.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>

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
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { yieldKeysTo(now); });
}

namespace {

// A one-line field: what it claims of the keys before the shortcuts do is its line control's.
bool isLineField(const QWidget *w)
{
    if (const auto *list = qobject_cast<const QComboBox *>(w))
        return list->isEditable();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

// The keys a text field keeps for editing whatever else has them: the common editing keys, and every
// key but a Ctrl letter (the caret's and the selection's keys).
bool editingKey(const QKeySequence &key)
{
    const QKeyCombination k = key[0];
    const Qt::KeyboardModifiers mods = k.keyboardModifiers();
    if (!(mods & Qt::ControlModifier) || k.key() < Qt::Key_A || k.key() > Qt::Key_Z)
        return true;
    for (QKeySequence::StandardKey standard : { QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
             QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll }) {
        if (QKeySequence::keyBindings(standard).contains(key))
            return true;
    }
    return false;
}

} // namespace

bool ActionRegistry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field || event->type() != QEvent::ShortcutOverride)
        return false;
    const QKeySequence key(static_cast<QKeyEvent *>(event)->keyCombination());
    if (editingKey(key))
        return false;
    // The field never sees the key: the command gets it.
    const QList<QAction *> commands = m_window->actions();
    return std::any_of(commands.cbegin(), commands.cend(),
        [&key](const QAction *a) { return a->isEnabled() && a->isVisible() && a->shortcuts().contains(key); });
}

void ActionRegistry::yieldKeysTo(QWidget *focus)
{
    if (m_field != focus) {
        if (m_field)
            m_field->removeEventFilter(this);
        m_field = focus && focus->window() == m_window && isLineField(focus) ? focus : nullptr;
        if (m_field)
            m_field->installEventFilter(this);
    }
    // The commands of the focused control, and those its parents hold for all their children.
    QList<std::pair<const QAction *, QKeySequence>> held;
    if (focus && focus->window() == m_window) {
        for (const QWidget *w = focus; w && w != m_window; w = w->parentWidget()) {
            for (const QAction *a : w->actions()) {
                const Qt::ShortcutContext context = a->shortcutContext();
                if (context == Qt::WidgetWithChildrenShortcut || (context == Qt::WidgetShortcut && w == focus)) {
                    for (const QKeySequence &k : a->shortcuts())
                        held.append({ a, k });
                }
            }
        }
    }
    const auto heldByOther = [&held](const QAction *a, const QKeySequence &k) {
        return std::any_of(held.cbegin(), held.cend(), [a, &k](const auto &h) { return h.first != a && h.second == k; });
    };
    const QList<QAction *> commands = m_window->actions();
    for (QAction *a : commands) {
        const auto yielded = m_yielded.constFind(a);
        const QList<QKeySequence> keys = yielded != m_yielded.cend() ? *yielded : a->shortcuts();
        if (keys.isEmpty())
            continue;
        QList<QKeySequence> kept;
        for (const QKeySequence &k : keys) {
            if (!heldByOther(a, k))
                kept.append(k);
        }
        if (kept.size() == keys.size()) {
            if (yielded != m_yielded.cend()) {
                a->setShortcuts(keys);
                m_yielded.erase(yielded);
            }
            continue;
        }
        if (yielded == m_yielded.cend()) {
            m_yielded.insert(a, keys);
            if (!m_watched.contains(a)) {
                m_watched.insert(a);
                connect(a, &QObject::destroyed, this, [this, a] {
                    m_yielded.remove(a);
                    m_watched.remove(a);
                });
            }
        }
        if (a->shortcuts() != kept)
            a->setShortcuts(kept);
    }
}

void ActionRegistry::titlesGiveUp(const QList<QKeySequence> &keys)
{
    for (QAction *title : m_bar->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(title->text());
        if (!mnemonic.isEmpty() && keys.contains(mnemonic))
            title->setText(title->text().remove(QLatin1Char('&')));
    }
}

QMenu *ActionRegistry::menu(MenuId id) const
{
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
        titlesGiveUp(a->shortcuts());
    }
    a->setCheckable(checkable);
    if (menu)
        menu->addAction(a);
    m_window->addAction(a);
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
    if (!m_window->actions().contains(a))
        m_window->addAction(a);
    if (!a->objectName().isEmpty())
        m_actions.insert(a->objectName(), a);
    titlesGiveUp(a->shortcuts());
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
    if (m_toolBar)
        m_toolBar->insertAction(m_firstStrip, a);
}

QAction *ActionRegistry::addToolBarStrip(QWidget *strip)
{
    if (!m_toolBar)
        return nullptr;
    QAction *a = m_toolBar->addWidget(strip);
    if (!m_firstStrip)
        m_firstStrip = a;
    return a;
}
