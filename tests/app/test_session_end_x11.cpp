// Runs under a real X server (xvfb-run, the xcb platform): when the program's display connection
// breaks (here the server closes it, as it does for a killed client or when it goes itself), Qt's
// X11 plugin ends the process with exit(1), and the pupil's work is saved on the way out.
#include "ProgramChild.h"
#include "platform/DataFolderLock.h"

#include <QApplication>
#include <QTest>

#include <X11/Xlib.h>

namespace {

void child(MainWindow &w, const QString &)
{
    typeIntoExercise(w);
    say(QStringLiteral("window %1").arg(w.winId()));
    say(QStringLiteral("ready"));
}

} // namespace

class TestSessionEndX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    }

    void lostDisplaySaves()
    {
        TestFolder folder;
        describeExercise(folder);
        ProgramChild program;
        program.start(QStringLiteral("type"), folder.root());
        QVERIFY(program.waitForLine(QStringLiteral("ready")));
        const QStringList windows = program.lines().filter(QStringLiteral("window "));
        QCOMPARE(windows.size(), 1);
        const auto window = XID(windows.constFirst().mid(7).toULongLong());

        Display *display = qApp->nativeInterface<QNativeInterface::QX11Application>()->display();
        XKillClient(display, window);
        XSync(display, False);

        QVERIFY2(program.waitForExit(30000), "the program did not end");
        QVERIFY2(program.exitedWith(1), qPrintable(program.exitDescription()));
        QVERIFY2(savedInput(folder).startsWith(typedText()), qPrintable(savedInput(folder)));
        QVERIFY(!folder.exists(QStringLiteral("Sys/") + DataFolderLock::lockFileName()));
    }
};

int main(int argc, char **argv)
{
    if (const std::optional<int> code = runAsChild(argc, argv, child))
        return *code;
    QApplication app(argc, argv);
    TestSessionEndX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_session_end_x11.moc"
