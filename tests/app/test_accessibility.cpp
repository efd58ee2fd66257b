/*
 * Walks the program's pages, menus, windows and dialogs through the accessibility interfaces and
 * fails when a control or menu item has no name; it also checks where the keyboard focus goes.
 * Tests that need the main window build an AppFixture of their own, so no program state passes
 * from one row to the next. Table-driven tests take their rows from the function of the same name
 * ending in _data. Windows must be on screen before they are walked, because
 * accessibletree::unnamed() turns back at invisible parts and would report nothing. Failures are
 * gathered into a list and checked at the end, so one run shows them together.
 */
#include "AccessibleTree.h"
#include "AppFixture.h"
#include "session/TypingSession.h"
#include "session/TypingTimer.h"
#include "app/Application.h"
#include "drill/FindText.h"
#include "drill/widgets/FindDialogs.h"
#include "frame/widgets/ActionRegistry.h"
#include "platform/widgets/ConfirmDialog.h"
#include "stats/ResultRow.h"
#include "stats/widgets/ProgressWindow.h"
#include "students/widgets/InputBox.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "translation/widgets/PictureWindow.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A snapshot of the visible top-level windows. unnamedInOpened() takes one before and one after
// the command, and the difference is what the command opened.
QSet<QWidget *> shownWindows()
{
    QSet<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            shown.insert(w);
    }
    return shown;
}

// The controls without a name in the window `open` shows: a window that appears, or the dialog it
// runs modally (walked while it runs, then closed).
QStringList unnamedInOpened(const std::function<void()> &open, QString *opened)
{
    // Taken before open() runs, so that the main window and whatever else is already visible do
    // not count as opened.
    const QSet<QWidget *> before = shownWindows();
    QStringList found;
    // The timer's context object. If open() returns without running an event loop, the timer is
    // still pending; destroying guard on return cancels it, so the lambda cannot run later with
    // references to dead locals.
    QObject guard;
    // Has to be queued before open(): a modal dialog keeps open() from returning, and this zero
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, &guard, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            *opened = modal->objectName();
            found = accessibletree::unnamedIn(modal);
            // Ends the dialog's loop, so that open() below can return; without it the test would
            // hang there.
            modal->close();
        }
    });
    open();
    // A name here means the timer met a modal dialog, which has been walked and closed already.
    // The search below is for windows that stay open after the command returns.
    if (!opened->isEmpty())
        return found;
    // If several windows appeared, their findings are added together, but `opened` keeps the name
    // of the last one visited, and a QSet has no fixed order.
    for (QWidget *w : shownWindows()) {
        if (!before.contains(w)) {
            *opened = w->objectName();
            found << accessibletree::unnamedIn(w);
        }
    }
    return found;
}

// Rows differ in speed alone, which is enough to fill the table behind the chart and the totals.
ResultRow someResult(int speed)
{
    ResultRow row;
    row.exercise = 1;
    row.date = QDate(2011, 3, 1);
    row.speed = QString::number(speed);
    row.rhythm = QStringLiteral("90");
    row.errors = QStringLiteral("1");
    row.words = QStringLiteral("10");
    row.characters = QStringLiteral("50");
    row.time = QStringLiteral("00:01:00");
    return row;
}

} // namespace

// What a screen reader finds: every control a pupil can reach or operate has a name, on every page,
// panel and window of the program.
class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once, before the first test, so the windows of every test are made in an
    // application already set up.
    void initTestCase() { setUpApplication(*qApp); }

    void everyPageNamesItsControls_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("lowerPanel"); // the command that opens it there, if any
        QTest::newRow("Упражнение") << int(Page::Exercise) << "";
        // A first start shows the keyboard picture under "Выполнение".
        QTest::newRow("Выполнение with the keyboard picture") << int(Page::Execution) << "";
        QTest::newRow("Выполнение with the translation panel") << int(Page::Execution) << "ActionTranslate";
        QTest::newRow("Статистика, every tab") << int(Page::Statistics) << "";
        QTest::newRow("Игра") << int(Page::Game) << "";
    }
    void everyPageNamesItsControls()
    {
        QFETCH(int, page);
        QFETCH(QString, lowerPanel);
        AppFixture f;
        MainWindow *w = f.open();
        w->resize(1300, 800);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The page must be current before the walk, as the controls of hidden pages are skipped.
        // The column holds an int, cast back to Page here.
        w->showPage(Page(page));
        if (!lowerPanel.isEmpty())
            w->actions()->action(lowerPanel)->trigger();
        QStringList found = accessibletree::unnamedIn(w);
        // Every tab of every shown tab widget, the tabs within tabs too.
        for (QTabWidget *tabs : w->findChildren<QTabWidget *>()) {
            // The visibility test leaves out tab widgets that lie on pages not shown now.
            for (int i = 0; tabs->isVisible() && i < tabs->count(); ++i) {
                // A tab's controls are hidden until it is current, so it is switched to before its
                // page is walked.
                tabs->setCurrentIndex(i);
                // The caption in front tells in which tab the control lies, which the description
                // alone may not show.
                for (const QString &control : accessibletree::unnamedIn(tabs->currentWidget()))
                    found << tabs->tabText(i) + QStringLiteral(": ") + control;
            }
        }
        // describe() gives class, role and nearest named parent, so two unnamed buttons in the
        // same panel make the same line; one is kept.
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A key leaves the typing windows without typing; Tab reaches every control of the page from
    // there; showing a page puts the focus on its main control; a finish puts it on the result.
    void ctrlTabLeavesTheTypingWindows()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("мама мыла раму"));
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks have to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *input = w->findChild<QWidget *>(QStringLiteral("JvRichEdit0"));
        QCOMPARE(QApplication::focusWidget(), input);
        typeText(input, QStringLiteral("ма"));
        QTest::keyClick(input, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn4"));
        // Still the two letters typed above: Ctrl+Tab moved the focus and was not counted as
        // typing.
        QCOMPARE(part<TypingSession>(w).characterCount, 2);
        // Shift+Tab reaches a widget as Key_Backtab, so that is the key sent here.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), input);
        // And back the other way.
        QTest::keyClick(input, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        // Where the focus went is left open; the plain Tab that follows must lead straight back to
        // the input window.
        QVERIFY(QApplication::focusWidget() != input);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), input);
        // The text is checked as well as the count, since a QTextEdit may take Tab as a character
        // to insert.
        QCOMPARE(static_cast<QTextEdit *>(input)->toPlainText(), QStringLiteral("ма"));

        // Round the page by Tab, leaving each typing window by Ctrl+Tab.
        QStringList reached;
        // Stops at JvRichEdit1, or after 40 presses if the focus never gets there. The controls
        // listed below must therefore come before JvRichEdit1 in the Tab order.
        for (int i = 0; i < 40 && !reached.contains(QStringLiteral("JvRichEdit1")); ++i) {
            QWidget *now = QApplication::focusWidget();
            const bool typing = now == input || now->objectName() == u"JvRichEdit1";
            QTest::keyClick(now, Qt::Key_Tab, typing ? Qt::ControlModifier : Qt::NoModifier);
            reached << QApplication::focusWidget()->objectName();
        }
        for (const char *name : { "BitBtn4", "BitBtn10", "PanelSt", "CheckBox2", "CheckBox5", "CheckBoxUchZ",
                 "CheckBox00", "ComboBoxRW", "CheckBox3", "JvRichEdit1" })
            QVERIFY2(reached.contains(QLatin1String(name)), name);
    }

    void pagesPutTheFocusOnTheirMainControl_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused");
        QTest::newRow("F2: the choice of exercise") << int(Qt::Key_F2) << "ComboBox1";
        QTest::newRow("F3: the input window") << int(Qt::Key_F3) << "JvRichEdit0";
        // The object name Qt itself gives to the tab bar inside a QTabWidget.
        QTest::newRow("F4: the statistics' tabs") << int(Qt::Key_F4) << "qt_tabwidget_tabbar";
    }
    void pagesPutTheFocusOnTheirMainControl()
    {
        QFETCH(int, key);
        QFETCH(QString, focused);
        AppFixture f;
        MainWindow *w = f.open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The row's key is pressed last, after a tour of the three pages. For F4 the presses are
        // F4, F3, F2, F4, so the page is returned to; for F2 the last press repeats the page
        // already shown.
        for (int k : { int(Qt::Key_F4), int(Qt::Key_F3), int(Qt::Key_F2), key }) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
            QVERIFY(!QApplication::focusWidget()->inherits("QToolButton"));
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }

    void aFinishPutsTheFocusOnTheResult()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("мама мыла раму"));
        // Five keys at 200 ms each move the manual clock on by 1000 ms, so the finish has typed
        // text and elapsed time behind it.
        f.typeTimed(QStringLiteral("мама "), 200);
        w->actions()->action(QStringLiteral("N181"))->trigger();
        // Asks the window for its own focus widget, which is known even when the window is not
        // active, so no wait is needed.
        QCOMPARE(w->focusWidget()->objectName(), QStringLiteral("PanelSt"));
    }

    // A menu item is read by its caption: none is without one.
    void everyMenuItemHasACaption()
    {
        AppFixture f;
        MainWindow *w = f.open();
        QStringList found;
        // Held in a std::function captured by reference, because the lambda calls itself for
        // submenus.
        std::function<void(QMenu *, const QString &)> walk = [&](QMenu *menu, const QString &path) {
            for (QAction *a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                // An item without a caption cannot be told by its text, so it is reported by the
                // menu path and its object name.
                if (a->text().trimmed().isEmpty())
                    found << path + QStringLiteral(" > ") + a->objectName();
                if (a->menu())
                    walk(a->menu(), path + QStringLiteral(" > ") + a->text());
            }
        };
        for (QAction *a : w->menuBar()->actions()) {
            if (a->menu())
                walk(a->menu(), a->text());
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Each window and dialog as the pupil opens it.
    void everyWindowNamesItsControls_data()
    {
        QTest::addColumn<QString>("window");
        // The name of an action or, for the BitBtn rows, of a push button; the test below chooses
        // how to set it off.
        QTest::addColumn<QString>("command");
        QTest::newRow("students") << "TForm6" << "N16";
        QTest::newRow("class") << "TFormClass" << "NClass";
        QTest::newRow("voices") << "TFormSAPI" << "SAPI51";
        QTest::newRow("word speeds") << "TFormStatWV" << "N180";
        QTest::newRow("short translation editor") << "TFormEditDic" << "N98";
        QTest::newRow("keyboard pictures") << "TForm2" << "ActionRSL";
        QTest::newRow("help") << "HelpViewer" << "N20";
        QTest::newRow("finger gymnastics") << "TFormGimPal" << "N21";
        QTest::newRow("licence") << "TForm8" << "N24";
        QTest::newRow("about") << "TFormAbout" << "N22";
        QTest::newRow("find in a text window") << "TFormFind" << "NFind";
        QTest::newRow("go to line") << "TFormSelectStrFile" << "ActionGotoStr";
        QTest::newRow("statistics chart") << "TFormStat" << "BitBtn11";
        QTest::newRow("totals") << "TFormItog" << "BitBtn12";
    }
    void everyWindowNamesItsControls()
    {
        QFETCH(QString, window);
        QFETCH(QString, command);
        AppFixture f;
        // The files are written before f.open(), so the program finds them in its folder when it
        // starts.
        f.folder.write(QStringLiteral("Txt/t.txt"), "one\r\ntwo\r\n");
        // A short dictionary, whose lines the short translation editor edits.
        f.folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic.txt"), "cat\r\ndog\r\n");
        // The translations are given as raw bytes, independent of the encoding of this source. A
        // hex escape swallows any hex digits after it, so each one here is followed by a backslash
        // or the end of the literal.
        f.folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic2.txt"), "cat=\xea\xee\xf8\xea\xe0\r\ndog=\xf1\xee\xe1\xe0\xea\xe0\r\n");
        MainWindow *w = f.open();
        w->resize(1300, 800);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Enough for commands in the action registry. The branches below prepare what a command
        // needs, and some replace `open` where the command is reached another way.
        std::function<void()> open = [w, command] { w->actions()->action(command)->trigger(); };
        if (command == u"NFind") {
            w->showPage(Page::Execution);
            // NFind is looked up beneath JvRichEdit1, so that the search is opened for that text
            // window.
            open = [w] {
                w->findChild<QWidget *>(QStringLiteral("JvRichEdit1"))->findChild<QAction *>(QStringLiteral("NFind"))
                    ->trigger();
            };
        } else if (command == u"ActionGotoStr") {
            // The lines of a file: exercise 100.
            f.prompts.push(f.folder.path(QStringLiteral("Txt/t.txt")));
            // The index counts from zero, so 99 is exercise 100. The file name was queued first,
            // because the click on BitBtn1 starts the exercise that asks for it.
            exercisePageOf(w)->setSelectedIndex(99);
            w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        } else if (command == u"N98") {
            // A line of the short dictionary to edit.
            part<Dictionary>(w).waitUntilLoaded();
            // The dictionary has to be loaded first; "dog" is one of the two words written to it
            // above.
            part<ShortDictionary>(w).findShortTranslation(QStringLiteral("dog"), true);
        } else if (command == u"ActionRSL") {
            // The pictures are chosen while the keyboard picture is shown, as a first start shows it.
            w->showPage(Page::Execution);
        } else if (command.startsWith(u"BitBtn")) {
            w->showPage(Page::Statistics);
            for (int speed : { 100, 120, 140, 160 })
                part<StatsTable>(w).appendResult(someResult(speed));
            // These names belong to buttons on the statistics page, so they are clicked instead of
            // being triggered as actions.
            open = [w, command] { w->findChild<QPushButton *>(command)->click(); };
        }
        QString opened;
        const QStringList found = unnamedInOpened(open, &opened);
        // Checked before the findings: if nothing had opened, the list would be empty and the test
        // would pass without having looked at a window.
        QCOMPARE(opened, window);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The small windows that other windows open in passing, as they are made.
    void everySmallWindowNamesItsControls_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("confirmation") << "TFormDel";
        QTest::newRow("input box") << "TFormMyInputBox";
        QTest::newRow("progress") << "TForm4";
        QTest::newRow("short translation picture") << "TFormPanelPer";
        QTest::newRow("find in the short dictionary") << "TFormFindStr";
    }
    void everySmallWindowNamesItsControls()
    {
        QFETCH(QString, window);
        // Declared before `shown`, so it is destroyed after the find dialog that was given a
        // pointer to it.
        findtext::History history;
        std::unique_ptr<QWidget> shown;
        if (window == u"TFormDel")
            shown = std::make_unique<ConfirmDialog>();
        else if (window == u"TFormMyInputBox")
            shown = std::make_unique<InputBox>();
        else if (window == u"TForm4")
            shown = std::make_unique<ProgressWindow>();
        else if (window == u"TFormPanelPer")
            shown = std::make_unique<PictureWindow>();
        else
            shown = std::make_unique<FindRowsDialog>(&history, [](const QString &, findtext::RowMatch) { });
        // show() returns at once, unlike a modal run, so the dialog can be walked directly without
        // the timer that unnamedInOpened() uses.
        shown->show();
        // Also catches a row name that none of the branches knows, since such a name falls through
        // to FindRowsDialog.
        QCOMPARE(shown->objectName(), window);
        const QStringList found = accessibletree::unnamedIn(shown.get());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

// Supplies main() and the QApplication that initTestCase() reaches through qApp. The moc output is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
