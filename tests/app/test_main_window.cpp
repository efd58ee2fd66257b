/*
 * Drives the main window with Qt Test: its start, page switching, title, closing, menu options,
 * help and the standard icons. A test that needs a window makes its own AppFixture and opens the
 * window from it, so the folder, the keyboard and the queued prompt answers belong to that test
 * alone. Widgets and actions are looked up by object name at run time, so renaming one breaks a
 * test and not the build. Results that may need a turn of the event loop are awaited with the QTRY
 * macros, the others compared at once.
 */
#include "AppFixture.h"
#include "app/Application.h"

#include "frame/widgets/ActionRegistry.h"
#include "platform/LateLibrary.h"
#include "platform/widgets/HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <QDialogButtonBox>

#include <thread>

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is no
// test: it fills the rows for the slot named before the suffix.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test, when QTEST_MAIN has already made the application. The
    // tests without a fixture have no other preparation than this.
    void initTestCase()
    {
        setUpApplication(*qApp); // the program's own style, as in the program
    }

    // Qt's own dialogs and buttons speak Russian, as the rest of the program.
    void qtsOwnTextsAreRussian()
    {
        QDialogButtonBox box(QDialogButtonBox::Close | QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(box.button(QDialogButtonBox::Close)->text(), QStringLiteral("Закрыть"));
        // The ampersand that marks the shortcut letter is part of the button's text, so it is
        // compared too.
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Да"));
        // translate() hands back the source text when no translator knows it, so a difference
        // proves that a translation is loaded without fixing its wording.
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QStringLiteral("Look in:"));
    }

    void startsOnTheExercisePageWithItsTitle()
    {
        AppFixture f;
        MainWindow *w = f.open();
        QCOMPARE(w->objectName(), QStringLiteral("TForm1"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Дактилон v1.8.4 (free version)"));
        QCOMPARE(w->currentPage(), Page::Exercise);
        // This is the minimum set on the window, not its present size, which may be larger.
        QVERIFY(w->minimumWidth() == 652 && w->minimumHeight() == 441);
    }

    // A library opened at its first use that is missing is named in the status line, where a
    // user started from the menu sees it; the reports come from worker threads, and two at once
    // are both named.
    void missingLibrariesAreNamedInTheStatusLine()
    {
        // The first and the last string come back in the message as library and package. The two
        // in the middle carry names that no system should have, so that opening fails.
        static constexpr LateLibraryName sound { "libdaktilon-sound", "libdaktilon-no-sound.so.1", "libdaktilon-no-sound.so",
            "libdaktilon-sound1" };
        static constexpr LateLibraryName speech { "libdaktilon-speech", "libdaktilon-no-speech.so.1",
            "libdaktilon-no-speech.so", "libdaktilon-speech1" };
        AppFixture f;
        MainWindow *w = f.open();
        LateLibrary first(sound, QStringLiteral("звук выключен"));
        LateLibrary second(speech, QStringLiteral("голосовой движок не произносит слова"));
        // Both libraries are opened off the GUI thread, and join() keeps that thread from handling
        // events until both attempts are over. The lambda holds references to the two locals, so
        // the thread has to end before they go out of scope.
        std::thread worker([&] {
            first.open();
            second.open();
        });
        worker.join();
        // Each reason was given with a small first letter and is shown with a capital one. The
        // reports are joined by "; " in the order of opening.
        QTRY_COMPARE(w->statusText(),
            QStringLiteral("Звук выключен: нет библиотеки libdaktilon-sound (пакет libdaktilon-sound1); "
                           "Голосовой движок не произносит слова: нет библиотеки libdaktilon-speech (пакет "
                           "libdaktilon-speech1)"));
    }

    void functionKeysSwitchPages()
    {
        AppFixture f;
        MainWindow *w = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *pages = w->findChild<QStackedWidget *>(QStringLiteral("PageControl1"));
        QTest::keyClick(w, Qt::Key_F3);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
        // The button of the new page is down and that of the page just left is up, so buttons and
        // pages are seen to move together.
        QVERIFY(w->findChild<QToolButton *>(QStringLiteral("ToolButton8"))->isChecked());
        QVERIFY(!w->findChild<QToolButton *>(QStringLiteral("ToolButton6"))->isChecked());
        QTest::keyClick(w, Qt::Key_F4);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet3"));
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
        // The fourth page is reached through an action, and none of the three page buttons stands
        // for it. All three must come up, which an ordinary exclusive button group would not
        // allow, since it keeps one checked.
        w->actions()->action(QStringLiteral("N272"))->trigger();
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet4"));
        for (const char *b : {"ToolButton6", "ToolButton8", "ToolButton10"})
            QVERIFY(!w->findChild<QToolButton *>(QString::fromLatin1(b))->isChecked());
    }

    void titleNamesStudentAndFile()
    {
        AppFixture f;
        MainWindow *w = f.open();
        // A full path goes in and only book.txt may appear in the title. The student is set after
        // the file but stands before it, so the order of the calls does not decide the order in
        // the title.
        w->setCurrentFileName(f.folder.path(QStringLiteral("Txt/book.txt")));
        w->setStudentName(QStringLiteral("Петя"));
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Дактилон v1.8.4 (free version)  -  Петя  -  book.txt"));
    }

    void exitAsksAndNoKeepsTheProgram()
    {
        AppFixture f;
        MainWindow *w = f.open();
        // Any page but the starting one will do: a refused exit that threw the window back to its
        // first page would then be noticed below.
        w->showPage(Page::Execution);
        // The answer is queued before close(), because the question is asked while close() runs. A
        // refused close returns false and leaves the window visible.
        f.prompts.pushConfirm(Prompts::Confirm::No);
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(w->currentPage(), Page::Execution);
        QCOMPARE(f.prompts.records().last().kind, QStringLiteral("confirm"));
        QCOMPARE(f.prompts.records().last().title, QStringLiteral("Внимание!!!"));
        QCOMPARE(f.prompts.records().last().text, QStringLiteral("Закрыть программу?"));

        f.prompts.pushConfirm(Prompts::Confirm::Yes);
        QVERIFY(w->close());
    }

    void morseItemsNeedTheMorseFolder_data()
    {
        QTest::addColumn<bool>("withFolder");
        QTest::newRow("folder present") << true;
        QTest::newRow("folder missing") << false;
    }
    void morseItemsNeedTheMorseFolder()
    {
        QFETCH(bool, withFolder);
        AppFixture f;
        // The folder has to go before the window is opened, so that the window starts without it.
        if (!withFolder)
            QDir(f.folder.path(QStringLiteral("Morse"))).removeRecursively();
        MainWindow *w = f.open();
        QAction *a = w->actions()->action(QStringLiteral("N285"));
        QVERIFY(a);
        QCOMPARE(a->isVisible(), withFolder);
        // Without the folder the action is neither visible nor checkable; with it, it is both, but
        // still starts unchecked.
        QCOMPARE(a->isCheckable(), withFolder);
        QVERIFY(!a->isChecked());
    }

    // Exactly one of RU and EN shows, and it follows every switch of the language.
    void languageIndicatorShowsOneButton()
    {
        AppFixture f;
        MainWindow *w = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *ru = w->findChild<QToolButton *>(QStringLiteral("ToolButtonRu"));
        auto *en = w->findChild<QToolButton *>(QStringLiteral("ToolButtonEn"));
        QTRY_VERIFY(ru->isVisible() && !en->isVisible());
        // The button shows the language in use, and a click on it goes to the other one: RU
        // switches to English. The keyboard has changed when the click returns, while the buttons
        // are given time to follow.
        QTest::mouseClick(ru, Qt::LeftButton);
        QVERIFY(f.keyboard.englishActive());
        QTRY_VERIFY(!ru->isVisible() && en->isVisible());
        QTest::mouseClick(en, Qt::LeftButton);
        QTRY_VERIFY(ru->isVisible() && !en->isVisible());
        // Here the language changes without a click in the window, and the indicator has to follow
        // all the same.
        f.keyboard.activate(KeyboardLayout::Language::English);
        QTRY_VERIFY(!ru->isVisible() && en->isVisible());
    }

    // Every menu option switched by its key announces itself on the status line.
    void optionKeysAnnounceTheOption_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // F5 stands in two rows with different modifiers, so a shortcut that ignored Shift would
        // switch N188 where N268 is expected. Keys and modifiers travel as plain int and are
        // turned back into Qt types in the test.
        QTest::newRow("F5 hides the text") << "N188" << int(Qt::Key_F5) << int(Qt::NoModifier);
        QTest::newRow("Shift+F5 shows at line end") << "N268" << int(Qt::Key_F5) << int(Qt::ShiftModifier);
        QTest::newRow("Shift+Ctrl+F7 no underline")
            << "N244" << int(Qt::Key_F7) << int(Qt::ShiftModifier | Qt::ControlModifier);
    }
    void optionKeysAnnounceTheOption()
    {
        QFETCH(QString, action);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        AppFixture f;
        MainWindow *w = f.open();
        w->showPage(Page::Execution);
        // A window shortcut fires only in the active window, so the key must not be sent earlier.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QAction *a = w->actions()->action(action);
        QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(a->isChecked());
        // The expected message is built from the action's own text, so rewording the menu does not
        // break the test. The same key pressed again has to switch the option back.
        QCOMPARE(w->statusText(), QStringLiteral("ВКЛ. ") + a->text());
        QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!a->isChecked());
        QCOMPARE(w->statusText(), QStringLiteral("Выкл. ") + a->text());
    }

    // "3. Вид" holds the big-panel command, usable on "Выполнение" only, and the font command,
    // usable while a window whose font it sets has the focus.
    void viewMenuCommandsFollowThePage()
    {
        AppFixture f;
        MainWindow *w = f.open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QMenu *view = w->actions()->menu(QStringLiteral("N3"));
        QAction *big = w->findChild<QAction *>(QStringLiteral("ActionBigPanel"));
        QAction *font = w->actions()->action(QStringLiteral("N246"));
        QVERIFY(view->actions().contains(big));
        QVERIFY(!big->isEnabled());
        QVERIFY(!font->isEnabled());
        w->showPage(Page::Execution);
        QVERIFY(big->isEnabled());
        // The font command depends on the focus, so the test waits until JvRichEdit0 has it before
        // looking at the command.
        QTRY_VERIFY(QApplication::focusWidget() == w->findChild<QWidget *>(QStringLiteral("JvRichEdit0")));
        QVERIFY(font->isEnabled());
        w->showPage(Page::Statistics);
        QVERIFY(!big->isEnabled());
        QVERIFY(!font->isEnabled());
    }

    void helpRaisesOneWindow()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("HELP/index.html"), "<html><body>Справка</body></html>");
        MainWindow *w = f.open();
        QAction *help = w->actions()->action(QStringLiteral("N20"));
        help->trigger();
        QWidget *first = w->helpViewer();
        QVERIFY(first->isVisible());
        help->trigger();
        // Comparing pointers shows that the second call used the same window instead of making
        // another.
        QCOMPARE(w->helpViewer(), first);
    }

    // The standard icons the program's style reads from Qt's own files when they are drawn: the
    // file nearest the size drawn, never enlarged; a disabled icon is drawn greyed.
    void standardIconsOfTheStyle_data()
    {
        // "space" is the room offered for the icon, "drawn" the size that must come out of it. The
        // proportions are kept: 16x16 offered to the horizontal extension gives 16x10, and 10x10
        // offered to the vertical one gives 6x10.
        QTest::addColumn<int>("icon");
        QTest::addColumn<QSize>("space");
        QTest::addColumn<QSize>("drawn");
        QTest::newRow("tool bar extension") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << QSize(16, 16)
                                            << QSize(16, 10);
        QTest::newRow("vertical extension") << int(QStyle::SP_ToolBarVerticalExtensionButton) << QSize(10, 10)
                                            << QSize(6, 10);
        QTest::newRow("repetition, its size") << int(QStyle::SP_BrowserReload) << QSize(24, 24) << QSize(24, 24);
        // 64x64 is offered and 32x32 comes out, while 20x20 in the next row is filled exactly by
        // scaling down.
        QTest::newRow("repetition, larger space") << int(QStyle::SP_BrowserReload) << QSize(64, 64) << QSize(32, 32);
        QTest::newRow("list, between sizes") << int(QStyle::SP_FileDialogDetailedView) << QSize(20, 20)
                                             << QSize(20, 20);
    }
    void standardIconsOfTheStyle()
    {
        QFETCH(int, icon);
        QFETCH(QSize, space);
        QFETCH(QSize, drawn);
        const QIcon i = QApplication::style()->standardIcon(QStyle::StandardPixmap(icon));
        QCOMPARE(i.actualSize(space), drawn);
        const QImage normal = i.pixmap(space).toImage();
        QCOMPARE(normal.size(), drawn);
        bool painted = false;
        // A pixmap of the right size may still be empty, so one pixel that is not fully
        // transparent is looked for, and both loops stop at the first.
        for (int y = 0; y < normal.height() && !painted; ++y)
            for (int x = 0; x < normal.width() && !painted; ++x)
                painted = qAlpha(normal.pixel(x, y)) > 0;
        QVERIFY(painted);
        QVERIFY(i.pixmap(space, QIcon::Disabled).toImage() != normal);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// after it.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
