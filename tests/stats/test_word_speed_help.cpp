// F1 in the word speed window: the help viewer shows that window's page, and takes the
// pupil's clicks while the word speed window stays open over the main window. Built twice:
// offscreen, and on a real X server where the click is a pointer event of the server.
#include "platform/widgets/HelpViewer.h"
#include "stats/SlowWords.h"
#include "stats/widgets/WordSpeedWindow.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QToolBar>
#include <QWindow>

// Last: the X headers it may bring define names Qt uses.
#include "support/RealInput.h"

namespace {

QByteArray page(const char *title)
{
    return QByteArray("<html><head><meta charset=\"utf-8\"></head><body><h1>") + title
        + "</h1></body></html>";
}

} // namespace

class TestWordSpeedHelp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
#ifdef DAKTILON_X11_TEST
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
#endif
    }

    void f1ShowsTheWindowsPageInAViewerThatTakesClicks_data()
    {
        QTest::addColumn<bool>("viewerOpen");
        QTest::newRow("viewer closed") << false;
        QTest::newRow("viewer open on another page") << true;
    }
    void f1ShowsTheWindowsPageInAViewerThatTakesClicks()
    {
        QFETCH(bool, viewerOpen);
        TestFolder folder;
        folder.write(QStringLiteral("HELP/index.html"), page("Содержание"));
        folder.write(QStringLiteral("HELP/rVypoln.html"), page("Выполнение"));
        folder.write(QStringLiteral("HELP/tstatw.html"), page("Скорость слов"));

        // The main window, the help viewer beside it, the word speed window over it.
        QWidget mainWindow;
        mainWindow.setGeometry(0, 0, 300, 200);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        HelpViewer viewer(folder.path(QStringLiteral("HELP")), &mainWindow);
        viewer.setGeometry(900, 0, 360, 300);
        if (viewerOpen) {
            viewer.showPage(QStringLiteral("rVypoln.html"));
            QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        }
        SlowWordSettings settings;
        WordSpeedWindow speeds(&settings, &mainWindow);
        connect(&speeds, &WordSpeedWindow::helpRequested, &viewer, &HelpViewer::showPage);
        speeds.openFor({ QStringLiteral("мама 120") });
        QTRY_COMPARE(QApplication::activeWindow(), &speeds);
        QVERIFY(speeds.frameGeometry().right() < viewer.x());

        QTest::keyClick(&speeds, Qt::Key_F1);
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.currentPage(), QStringLiteral("tstatw.html"));
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));

        // The viewer's own button works while the word speed window is still open.
        auto *toolBar = viewer.findChild<QToolBar *>(QStringLiteral("HelpToolBar"));
        QWidget *home = toolBar->widgetForAction(viewer.findChild<QAction *>(QStringLiteral("HelpHome")));
        QVERIFY(home);
        realinput::click(home);
        QTRY_COMPARE(viewer.currentPage(), QStringLiteral("index.html"));
        QVERIFY(speeds.isVisible());
        QCOMPARE(QGuiApplication::modalWindow(), speeds.windowHandle());

        // F1 again, with the viewer open on its contents: the window's page once more.
        speeds.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &speeds);
        QTest::keyClick(&speeds, Qt::Key_F1);
        QCOMPARE(viewer.currentPage(), QStringLiteral("tstatw.html"));
    }
};

QTEST_MAIN(TestWordSpeedHelp)
#include "test_word_speed_help.moc"
