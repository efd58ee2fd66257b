// The dialogs with a help page, opened as the pupil opens them: F1 shows the page in a help
// window beside the dialog that takes the pupil's clicks while the dialog stays open over the
// main window, and Esc closes the dialog from its fields, the finger gymnastics also from the main
// window. Built twice: offscreen, and on a real X server where clicks and keys are the server's.
#include "app/AppFixture.h"
#include "platform/Cp1251.h"
#include "platform/widgets/HelpViewer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#ifdef DAKTILON_X11_TEST
#include "app/Application.h"
#endif
// Last: the X headers it may bring define names Qt uses.
#include "support/RealInput.h"

namespace {

QByteArray page(const char *title)
{
    return QByteArray("<html><head><meta charset=\"utf-8\"></head><body><h1>") + title
        + "</h1></body></html>";
}

QWidget *shownWindow(const QString &name)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->isVisible() && w->objectName() == name)
            return w;
    }
    return nullptr;
}

// Offscreen, the window of a dialog's own loop is not made active by itself.
bool activate(QWidget *window)
{
    window->activateWindow();
#ifndef DAKTILON_X11_TEST
    QApplication::setActiveWindow(window);
#endif
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

} // namespace

class TestDialogHelp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
#ifdef DAKTILON_X11_TEST
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        // As the program starts: Esc for a modal window reaches it from the window it blocks.
        setUpApplication(*qApp);
#endif
    }

    void helpBesideTheDialogAndEscCloses_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("escapeFrom"); // a control of the dialog, or the main window (TForm1)
        QTest::newRow("Перейти на строку") << "TFormSelectStrFile"
                                           << "ActionGotoStr"
                                           << "gotostr.html"
                                           << "EditFind";
        QTest::newRow("Ученики, Esc in the name") << "TForm6"
                                                  << "N16"
                                                  << "dopv.html"
                                                  << "EditName";
        QTest::newRow("Ученики, Esc in the password") << "TForm6"
                                                      << "N16"
                                                      << "dopv.html"
                                                      << "EditPassword";
        QTest::newRow("Гимнастика для пальцев") << "TFormGimPal"
                                                << "N21"
                                                << "rUpr.html"
                                                << "TForm1";
    }
    void helpBesideTheDialogAndEscCloses()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, command);
        QFETCH(QString, help);
        QFETCH(QString, escapeFrom);
        AppFixture f;
        for (const char *name : { "index.html", "rUpr.html", "gotostr.html", "dopv.html", "vers.html" })
            f.folder.write(QStringLiteral("HELP/") + QLatin1String(name), page(name));
        // The gymnastics window does not open by itself here; exercise 98 runs for "Перейти на строку".
        f.folder.write(
            QStringLiteral("Sys/sys.ini"), "[APP]\r\nFILEVERSION=1865\r\n[GIMPAL]\r\nShowGimPal=0\r\n");
        f.folder.write(
            QStringLiteral("Sys/upr98.up"), cp1251::encode(u"Текст в файле: phrases.up Цель: фразы"));
        f.folder.write(QStringLiteral("Sys/phrases.up"), cp1251::encode(u"первая фраза\r\nвторая фраза\r\n"));
        MainWindow *w = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (dialog == u"TFormSelectStrFile") {
            exercisePageOf(w)->setSelectedIndex(97);
            w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        }
        w->showPage(Page::Exercise);
        QVERIFY(activate(w));

        bool done = false;
        // A dialog with a loop of its own is used from inside it, and never left open.
        QTimer::singleShot(0, w, [&] {
            QWidget *window = nullptr;
            QTRY_VERIFY((window = shownWindow(dialog)));
            const auto closing = qScopeGuard([window] { window->close(); });
            QVERIFY(activate(window));
            QCOMPARE(QGuiApplication::modalWindow(), window->windowHandle());

            QTest::keyClick(window, Qt::Key_F1);
            HelpViewer *viewer = w->helpViewer();
            QVERIFY(viewer->isVisible());
            QCOMPARE(viewer->currentPage(), help);
            QVERIFY(QTest::qWaitForWindowExposed(viewer));
            // Beside the dialog where the screen has the room (offscreen it is too small).
            const QRect free = window->screen()->availableGeometry();
            const QRect shown = window->frameGeometry();
            if (qMax(free.right() - shown.right(), shown.left() - free.left())
                >= HelpViewer::MinimumBesideWidth)
                QVERIFY(!viewer->frameGeometry().intersects(shown));

            // The help window's own button works while the dialog is open.
            auto *toolBar = viewer->findChild<QToolBar *>(QStringLiteral("HelpToolBar"));
            QWidget *home
                = toolBar->widgetForAction(viewer->findChild<QAction *>(QStringLiteral("HelpHome")));
            realinput::click(home);
            QTRY_COMPARE(viewer->currentPage(), QStringLiteral("index.html"));
            QVERIFY(window->isVisible());
            QCOMPARE(QGuiApplication::modalWindow(), window->windowHandle());

            QWidget *from = escapeFrom == u"TForm1" ? static_cast<QWidget *>(w)
                                                    : window->findChild<QWidget *>(escapeFrom);
            QVERIFY(from);
            if (from->window() == window)
                QVERIFY(activate(window));
            realinput::focus(from);
            realinput::escape(from);
            QTRY_VERIFY(!window->isVisible());
            done = true;
        });
        w->actions()->action(command)->trigger();
        QTRY_VERIFY(done);
    }
};

QTEST_MAIN(TestDialogHelp)
#include "test_dialog_help.moc"
