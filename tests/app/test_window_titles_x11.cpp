// Runs under a real X server (xvfb-run, the xcb platform): the titles the window system shows are
// the ones the program composes, with nothing appended by Qt; the window carries the program's
// icon and the class its menu entry names.
#include "AppFixture.h"
#include "app/Application.h"
#include "platform/widgets/QtPrompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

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

// The sizes of the pictures in _NET_WM_ICON: width, height, then width × height pixels, repeated.
QList<int> iconSizes(QWidget *w)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11->display();
    XSync(display, False);
    Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    QList<int> sizes;
    if (XGetWindowProperty(display, static_cast<Window>(w->winId()), icon, 0, 1 << 20, False, XA_CARDINAL,
            &type, &format, &count, &after, &data)
            == Success
        && data) {
        // Format 32 comes as longs.
        const auto *values = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i + 2 <= count;) {
            sizes.append(int(values[i]));
            i += 2 + values[i] * values[i + 1];
        }
        XFree(data);
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

QString classInstance(QWidget *w)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    XClassHint hint {};
    QString instance;
    if (XGetClassHint(x11->display(), static_cast<Window>(w->winId()), &hint)) {
        instance = QString::fromLocal8Bit(hint.res_name);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return instance;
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

    // The task bar shows the program's icon; it groups the window with its menu entry by the
    // WM_CLASS instance, which is the executable's name (StartupWMClass=daktilon in the entry).
    void windowCarriesTheIconAndTheExecutablesName()
    {
        AppFixture f;
        MainWindow *w = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_COMPARE(iconSizes(w), (QList<int> { 16, 24, 32, 48, 64 }));
        QCOMPARE(classInstance(w), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    }
};

QTEST_MAIN(TestWindowTitlesX11)
#include "test_window_titles_x11.moc"
