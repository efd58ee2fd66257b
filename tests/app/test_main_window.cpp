#include "AppFixture.h"

#include "frame/widgets/ActionRegistry.h"
#include "platform/widgets/HelpViewer.h"

#include <QAction>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsOnTheExercisePageWithItsTitle()
    {
        AppFixture f;
        MainWindow *w = f.open();
        QCOMPARE(w->objectName(), QStringLiteral("TForm1"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Дактилон v1.8.4 (free version)"));
        QCOMPARE(w->currentPage(), Page::Exercise);
        QVERIFY(w->minimumWidth() == 652 && w->minimumHeight() == 441);
    }

    void functionKeysSwitchPages()
    {
        AppFixture f;
        MainWindow *w = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *pages = w->findChild<QStackedWidget *>(QStringLiteral("PageControl1"));
        QTest::keyClick(w, Qt::Key_F3);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
        QVERIFY(w->findChild<QToolButton *>(QStringLiteral("ToolButton8"))->isChecked());
        QVERIFY(!w->findChild<QToolButton *>(QStringLiteral("ToolButton6"))->isChecked());
        QTest::keyClick(w, Qt::Key_F4);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet3"));
        QTest::keyClick(w, Qt::Key_F2);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
        w->actions()->action(QStringLiteral("N272"))->trigger();
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet4"));
        for (const char *b : {"ToolButton6", "ToolButton8", "ToolButton10"})
            QVERIFY(!w->findChild<QToolButton *>(QString::fromLatin1(b))->isChecked());
    }

    void titleNamesStudentAndFile()
    {
        AppFixture f;
        MainWindow *w = f.open();
        w->setCurrentFileName(f.folder.path(QStringLiteral("Txt/book.txt")));
        w->setStudentName(QStringLiteral("Петя"));
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Дактилон v1.8.4 (free version)  -  Петя  -  book.txt"));
    }

    void exitAsksAndNoKeepsTheProgram()
    {
        AppFixture f;
        MainWindow *w = f.open();
        w->showPage(Page::Execution);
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
        if (!withFolder)
            QDir(f.folder.path(QStringLiteral("Morse"))).removeRecursively();
        MainWindow *w = f.open();
        for (const char *name : {"N285", "N286"}) {
            QAction *a = w->actions()->action(QString::fromLatin1(name));
            QVERIFY(a);
            QCOMPARE(a->isVisible(), withFolder);
            QCOMPARE(a->isCheckable(), withFolder);
            QVERIFY(!a->isChecked());
        }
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
        QCOMPARE(w->helpViewer(), first);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
