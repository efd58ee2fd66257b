// Runs under a real X server (xvfb-run, the xcb platform): the titles the window system shows are
// the ones the program composes, with nothing appended by Qt.
#include "AppFixture.h"
#include "app/Application.h"
#include "platform/widgets/QtPrompts.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// _NET_WM_NAME of a top-level window as the window manager would read it.
QString shownTitle(QWidget *w)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11->display();
    XSync(display, False);
    Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    QString title;
    if (XGetWindowProperty(display, static_cast<Window>(w->winId()), name, 0, 1024, False, utf8, &type,
                           &format, &count, &after, &data) == Success && data) {
        title = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(count));
        XFree(data);
    }
    return title;
}

} // namespace

class TestWindowTitlesX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        setUpApplication(*qApp);
    }

    void mainWindowAndQuestionBoxCarryTheirOwnTitles()
    {
        AppFixture f;
        MainWindow *w = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("Дактилон v1.8.4 (free version)"));
        QTRY_COMPARE(shownTitle(w), QStringLiteral("Дактилон v1.8.4 (free version)"));

        // The close question through the real prompts, read while it is open.
        QtPrompts prompts;
        prompts.setParentWidget(w);
        QString boxTitle, boxShown;
        QTimer::singleShot(0, w, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() && QApplication::activeModalWidget()->isVisible());
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(QTest::qWaitForWindowExposed(box));
            boxTitle = box->windowTitle();
            QTRY_VERIFY(!shownTitle(box).isEmpty());
            boxShown = shownTitle(box);
            box->close();
        });
        prompts.question(QStringLiteral("Внимание!!!"), QStringLiteral("Закрыть программу?"));
        QCOMPARE(boxTitle, QStringLiteral("Внимание!!!"));
        QCOMPARE(boxShown, QStringLiteral("Внимание!!!"));
    }
};

QTEST_MAIN(TestWindowTitlesX11)
#include "test_window_titles_x11.moc"
