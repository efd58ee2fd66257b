// Every shortcut of the program, pressed at every control that can hold the focus, in every window
// a pupil can open, the way the pupil opens it: no key is claimed by two commands at once, and a
// command whose menu (the menu bar, or the control's own pop-up menu) shows its key runs by that
// key there. Built twice: offscreen, and on a real X server, where the text fields have key bindings
// of their own (Ctrl+E, Ctrl+U).
#include "ProgramWindows.h"
#include "app/AppFixture.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "globalkeys/widgets/GlobalKeyFilter.h"
#include "platform/Cp1251.h"
#include "stats/ResultRow.h"
#include "stats/WordLists.h"
#include "translation/TranslationFixture.h"
#include "translation/TranslationPanel.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <map>

using namespace programwindows;

namespace {

QStringList g_ambiguous;
QtMessageHandler g_previousHandler = nullptr;

void noteMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("Ambiguous shortcut")))
        g_ambiguous.append(text);
    // The pop-up menus opened on the way, offscreen.
    else if (text.contains(QLatin1String("does not support")))
        return;
    else if (g_previousHandler)
        g_previousHandler(type, context, text);
}

// What became of one key: whether the focused control (or the application's key hook) claimed it
// before the shortcuts, and to whom the shortcuts gave it.
struct Outcome
{
    bool overridden = false;
    QList<QPair<QPointer<QObject>, bool>> shortcuts; // owner, ambiguous
};

// Watches a key the test presses on its way and lets nothing run: the commands and the controls
// never get it, so the walk changes nothing. An ambiguous shortcut still reaches its action, which
// reports it as a user would see it in the log.
class KeyProbe : public QObject
{
public:
    KeyProbe() { qApp->installEventFilter(this); }
    ~KeyProbe() override { qApp->removeEventFilter(this); }

    Outcome press(QWidget *target, const QKeySequence &key)
    {
        m_outcome = {};
        m_target = target;
        const QKeyCombination k = key[0];
        m_key = k.key();
        m_pressing = true;
        QTest::keyClick(target, k.key(), k.keyboardModifiers());
        m_pressing = false;
        return m_outcome;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_pressing || m_inner)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Through every filter and the control, as Qt sends it, to learn whether it is claimed;
            // it goes up to the parents from there, not again from here. The modifiers are pressed
            // as keys of their own first.
            if (watched == m_target) {
                m_inner = true;
                QCoreApplication::sendEvent(watched, event);
                m_inner = false;
                if (static_cast<QKeyEvent *>(event)->key() == m_key)
                    m_outcome.overridden = event->isAccepted();
            }
            return true;
        case QEvent::Shortcut: {
            const bool ambiguous = static_cast<QShortcutEvent *>(event)->isAmbiguous();
            m_outcome.shortcuts.append({ watched, ambiguous });
            return !(ambiguous && qobject_cast<QAction *>(watched));
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
        }
    }

private:
    Outcome m_outcome;
    QObject *m_target = nullptr;
    int m_key = 0;
    bool m_pressing = false;
    bool m_inner = false;
};

QString describe(const QObject *o)
{
    if (!o)
        return QStringLiteral("(gone)");
    QString name = o->objectName();
    if (const auto *a = qobject_cast<const QAction *>(o))
        name += QStringLiteral(" \"") + a->text().remove(QLatin1Char('&')) + QLatin1Char('"');
    return QString::fromLatin1(o->metaObject()->className())
        + (name.isEmpty() ? QString() : QLatin1Char(' ') + name);
}

QString pathOf(const QWidget *w)
{
    QStringList parts;
    for (const QWidget *p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        if (!p->objectName().isEmpty() || p == w || p->isWindow())
            parts.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                    : p->objectName());
    }
    return parts.join(QLatin1Char('/'));
}

// A menu item as the pupil saw it: Qt's own pop-up menus (a text window's) go with their items.
struct Item
{
    QPointer<QAction> action;
    QList<QKeySequence> keys;
    QString name;
};

// The items of a menu a pupil can reach, with its submenus.
void reachableItems(const QMenu *menu, QList<Item> &items)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (QMenu *sub = a->menu()) {
            if (a->isEnabled())
                reachableItems(sub, items);
        } else if (a->isEnabled() && !a->shortcuts().isEmpty()) {
            items.append({ a, a->shortcuts(), describe(a) });
        }
    }
}

QList<Item> menuBarItems(QMenuBar *bar)
{
    QList<Item> items;
    for (QAction *top : bar->actions()) {
        if (!top->isVisible() || !top->isEnabled())
            continue;
        if (QMenu *menu = top->menu())
            reachableItems(menu, items);
        else if (top->isEnabled() && !top->shortcuts().isEmpty())
            items.append({ top, top->shortcuts(), describe(top) });
    }
    return items;
}

// The pop-up menu the control shows, opened as the menu key opens it, and closed again.
QList<Item> popupItems(QWidget *widget)
{
    QList<Item> items;
    QWidget *modalBefore = QApplication::activeModalWidget();
    const auto take = [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            reachableItems(menu, items);
            menu->close();
        } else if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != modalBefore) {
            modal->close();
        }
    };
    QTimer::singleShot(0, widget, take); // inside a menu's own loop, if it has one
    const QPoint at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    take();
    QCoreApplication::processEvents();
    return items;
}

bool editsText(const QWidget *w)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    return qobject_cast<const QAbstractSpinBox *>(w);
}

// An editing key an editable text control answers itself, as every text field does.
bool textFieldKey(const QKeySequence &key)
{
    for (QKeySequence::StandardKey standard : { QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
             QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::Delete }) {
        if (QKeySequence::keyBindings(standard).contains(key))
            return true;
    }
    return false;
}

// Every key sequence some command of the program answers to now.
QList<QKeySequence> everyShortcut()
{
    std::map<QString, QKeySequence> keys;
    const auto note = [&](const QList<QKeySequence> &shortcuts) {
        for (const QKeySequence &k : shortcuts) {
            if (!k.isEmpty())
                keys.emplace(k.toString(QKeySequence::PortableText), k);
        }
    };
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (QAction *a : top->findChildren<QAction *>())
            note(a->shortcuts());
        for (QShortcut *s : top->findChildren<QShortcut *>())
            note(s->keys());
    }
    for (QWidget *w : QApplication::allWidgets()) {
        for (QAction *a : w->actions())
            note(a->shortcuts());
    }
    QList<QKeySequence> all;
    for (const auto &entry : keys)
        all.append(entry.second);
    return all;
}

bool canHoldFocus(const QWidget *w)
{
    return w->focusPolicy() != Qt::NoFocus && w->isVisible() && w->isEnabled() && !w->focusProxy()
        && !qobject_cast<const QMenu *>(w) && !qobject_cast<const QMenuBar *>(w);
}

// Presses every key at every control of a window that can hold the focus, through the tabs of its
// tab widgets as they are chosen.
class Walk
{
public:
    Walk(MainWindow *main, GlobalKeyFilter *hook)
        : m_main(main)
        , m_hook(hook)
    { }

    QStringList problems;
    int pressed = 0;

    void window(QWidget *window)
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            problems.append(QStringLiteral("%1 does not become the active window").arg(pathOf(window)));
            return;
        }
        m_keys = everyShortcut();
        QSet<QWidget *> seen;
        visible(window, seen);
        tabsWithin(window, window, seen);
    }

private:
    // Each tab of each tab widget shown within `scope`, and what its tabs hold in turn.
    void tabsWithin(QWidget *scope, QWidget *window, QSet<QWidget *> &seen)
    {
        for (QTabWidget *tabs : scope->findChildren<QTabWidget *>()) {
            if (!tabs->isVisible() || m_tabsDone.contains(tabs))
                continue;
            m_tabsDone.insert(tabs);
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                // A tab may build its controls when first shown.
                QCoreApplication::processEvents();
                m_keys = everyShortcut();
                visible(window, seen);
                tabsWithin(tabs->widget(i), window, seen);
            }
            tabs->setCurrentIndex(was);
        }
    }

    void visible(QWidget *window, QSet<QWidget *> &seen)
    {
        const QList<QWidget *> all = window->findChildren<QWidget *>();
        for (QWidget *w : all) {
            if (seen.contains(w) || !canHoldFocus(w) || w->window() != window)
                continue;
            seen.insert(w);
            control(w);
        }
    }

    void focus(QWidget *w)
    {
        // A pop-up still open (a list's drop-down) would take the keys from the window.
        while (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            QCoreApplication::processEvents();
        }
        if (QApplication::focusWidget() == w && QApplication::activeWindow() == w->window())
            return;
        // Offscreen, a pop-up menu that was closed leaves no window active: the window is made
        // active again.
        if (QApplication::activeWindow() != w->window() || !QApplication::focusWidget()) {
            w->window()->activateWindow();
            if (!QTest::qWaitForWindowActive(w->window(), 200))
                QApplication::setActiveWindow(w->window());
        }
        w->setFocus(Qt::OtherFocusReason);
        if (QApplication::focusWidget() != w) {
            QApplication::setActiveWindow(w->window());
            w->setFocus(Qt::OtherFocusReason);
        }
    }

    void control(QWidget *w)
    {
        focus(w);
        if (QApplication::focusWidget() != w)
            return;
        QList<Item> shown = popupItems(w);
        focus(w);
        if (w->window() == m_main)
            shown += menuBarItems(m_main->menuBar());
        for (const QKeySequence &key : std::as_const(m_keys)) {
            focus(w);
            if (QApplication::focusWidget() != w) {
                problems.append(QStringLiteral("%1 loses the focus").arg(pathOf(w)));
                return;
            }
            const qsizetype messages = g_ambiguous.size();
            // Esc also closes the small windows wherever it is pressed: a rule of the key hook, not a
            // shortcut; the hook steps aside for it so that the window stays.
            const bool escape = key == QKeySequence(Qt::Key_Escape);
            if (escape)
                qApp->removeEventFilter(m_hook);
            const Outcome out = m_probe.press(w, key);
            if (escape)
                qApp->installEventFilter(m_hook);
            ++pressed;
            const QString where = key.toString() + QStringLiteral(" at ") + pathOf(w);
            QStringList owners;
            bool ambiguous = g_ambiguous.size() > messages;
            for (const auto &s : out.shortcuts) {
                owners.append(describe(s.first));
                ambiguous = ambiguous || s.second;
            }
            if (ambiguous)
                problems.append(
                    where + QStringLiteral(": ambiguous (") + owners.join(QStringLiteral(", ")) + u')');
            for (const Item &item : std::as_const(shown)) {
                if (!item.keys.contains(key))
                    continue;
                // Qt's own menu of a text field shows the keys the field answers itself.
                if (!item.action && !ambiguous)
                    continue;
                const bool fired = out.shortcuts.size() == 1 && !out.shortcuts.front().second
                    && out.shortcuts.front().first == item.action.data();
                if (fired || (out.overridden && editsText(w) && textFieldKey(key)))
                    continue;
                problems.append(where
                    + QStringLiteral(": %1 shows the key but %2")
                          .arg(item.name,
                              out.overridden ? QStringLiteral("the control or the key hook keeps it")
                                  : owners.isEmpty()
                                  ? QStringLiteral("nothing runs")
                                  : QStringLiteral("it goes to ") + owners.join(QStringLiteral(", "))));
            }
        }
    }

    MainWindow *m_main;
    GlobalKeyFilter *m_hook;
    KeyProbe m_probe;
    QList<QKeySequence> m_keys;
    QSet<QTabWidget *> m_tabsDone;
};

} // namespace

class TestShortcutMap : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(noteMessage); }
    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }
    void init() { g_ambiguous.clear(); }

    void everyKeyHasOneCommandWhereItIsShown_data()
    {
        QTest::addColumn<int>("place");
        for (int i = 0; i < places().size(); ++i)
            QTest::newRow(places().at(i).name) << i;
    }
    void everyKeyHasOneCommandWhereItIsShown()
    {
        QFETCH(int, place);
        AppFixture f;
        MainWindow *w = openProgram(f);
        Walk walk(w, &part<GlobalKeyFilter>(w));
        QVERIFY(useWindow(places().at(place), f, w, [&](QWidget *window) { walk.window(window); }));
        g_ambiguous.clear();
        for (const QString &problem : std::as_const(walk.problems))
            qWarning("%s", qPrintable(problem));
        QVERIFY2(walk.problems.isEmpty(),
            qPrintable(QString::number(walk.problems.size()) + QStringLiteral(" problems")));
        QVERIFY(walk.pressed > 0);
    }

    // Ctrl+A and Ctrl+C in every list of words: all rows selected, and copied.
    void theListsCopyByTheirKeys_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("kept"); // the list of WordLists it shows; -1: not one of them
        QTest::addColumn<QString>("copied");
        QTest::newRow("По проблемным словам") << "ListBox1" << int(WordLists::ProblemWords) << "a  1\nb  2";
        QTest::newRow("Выбранные слова") << "ListBox2" << int(WordLists::SelectedWords) << "a  1\nb  2";
        QTest::newRow("Скорость набора слов") << "ListBox4" << int(WordLists::WordSpeeds) << "a  1\nb  2";
        QTest::newRow("Ошибки перевода") << "ListBox5" << int(WordLists::TranslationErrors) << "a  1\nb  2";
        QTest::newRow("Ошибки озвучивания")
            << "ListBoxErrSound" << int(WordLists::SoundErrors) << "a  1\nb  2";
        QTest::newRow("Частые слова") << "ListBox3" << -1 << QString();
        QTest::newRow("Словарь") << "ListBoxDic2" << -1 << "dog=собака";
        QTest::newRow("Переводы") << "ListBoxPer" << -1 << "cow";
    }
    void theListsCopyByTheirKeys()
    {
        QFETCH(QString, list);
        QFETCH(int, kept);
        QFETCH(QString, copied);
        AppFixture f;
        MainWindow *w = openProgram(f);
        if (kept >= 0)
            part<WordLists>(w).setList(
                WordLists::List(kept), { QStringLiteral("a  1"), QStringLiteral("b  2") });
        QWidget *control = focusOn(w, list);
        QVERIFY(control);
        if (list == u"ListBoxDic2")
            part<ShortDictionary>(w).findShortTranslation(QStringLiteral("dog"), true);
        if (list == u"ListBoxPer") {
            part<TranslationPanel>(w).translate(QStringLiteral("cow"));
            control->setFocus();
        }
        auto *view = qobject_cast<QAbstractItemView *>(control);
        QVERIFY(view);
        QGuiApplication::clipboard()->clear();
        if (kept >= 0 || list == u"ListBox3") {
            QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(view->selectionModel()->selectedRows().size(), view->model()->rowCount());
        }
        QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
        if (list == u"ListBox3")
            QCOMPARE(QGuiApplication::clipboard()->text().split(u'\n').size(), view->model()->rowCount());
        else
            QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QVERIFY2(g_ambiguous.isEmpty(), qPrintable(g_ambiguous.join(u'\n')));
    }

    // Ctrl+S saves what the focus is in: the short dictionary from its list, a card being edited
    // from its window.
    void ctrlSSavesWhatTheFocusIsIn()
    {
        AppFixture f;
        MainWindow *w = openProgram(f);
        ShortDictionary &dic = part<ShortDictionary>(w);
        QWidget *list = focusOn(w, QStringLiteral("ListBoxDic2"));
        QVERIFY(list);
        dic.append(QStringLiteral("hen"), QStringLiteral("hen=курица"));
        QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!dic.isModified());
        QVERIFY(cp1251::decode(f.folder.read(QStringLiteral("Dic/En-Ru-Lexaru_dic2.txt")))
                    .contains(u"hen=курица"));

        part<TranslationPanel>(w).translate(QStringLiteral("cow"));
        auto *card = w->findChild<QTextEdit *>(QStringLiteral("RichEditPer1"));
        card->setFocus();
        QTest::keyClick(card, Qt::Key_F4, Qt::ShiftModifier);
        QVERIFY(!card->isReadOnly());
        const QString path = f.folder.path(QStringLiteral("Dic/RTF/CO/cow.rtf"));
        f.prompts.push(path);
        QTest::keyClick(card, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(card->isReadOnly());
        QVERIFY2(g_ambiguous.isEmpty(), qPrintable(g_ambiguous.join(u'\n')));
    }
};

QTEST_MAIN(TestShortcutMap)
#include "test_shortcut_map.moc"
