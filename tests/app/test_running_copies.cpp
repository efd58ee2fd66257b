// One running copy per data folder: a second start on the folder opens no main window and brings
// the running copy to the front, and a copy killed with SIGKILL leaves nothing that blocks the
// next start. Each copy is the real program (runProgram) in a child process.
#include "ProgramChild.h"
#include "platform/DataFolderLock.h"

#include <QTest>

namespace {

// "hold": the window is minimized once shown, and says "front" when something restores it.
void child(MainWindow &w, const QString &)
{
    class FrontWatcher : public QObject
    {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::WindowStateChange && !static_cast<QWidget *>(watched)->isMinimized())
                say(QStringLiteral("front"));
            return false;
        }
    };
    w.showMinimized();
    w.installEventFilter(new FrontWatcher(&w));
    say(QStringLiteral("shown"));
}

QString lockFile()
{
    return QStringLiteral("Sys/") + DataFolderLock::lockFileName();
}

} // namespace

class TestRunningCopies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondStartBringsTheRunningCopyToTheFront()
    {
        TestFolder folder;
        ProgramChild first;
        first.start(QStringLiteral("hold"), folder.root());
        QVERIFY(first.waitForLine(QStringLiteral("shown")));

        ProgramChild second;
        second.start(QStringLiteral("hold"), folder.root());
        QVERIFY(second.waitForExit());
        QVERIFY2(second.exitedWith(0), qPrintable(second.exitDescription()));
        QVERIFY2(!second.lines().contains(QStringLiteral("shown")), "the second start opened a main window");
        QVERIFY(first.waitForLine(QStringLiteral("front")));

        first.sendSignal(SIGTERM);
        QVERIFY(first.waitForExit());
        QVERIFY(first.exitedWith(0));
        QVERIFY(!folder.exists(lockFile()));
    }

    void killedCopyDoesNotBlockTheNextStart()
    {
        TestFolder folder;
        {
            ProgramChild killed;
            killed.start(QStringLiteral("hold"), folder.root());
            QVERIFY(killed.waitForLine(QStringLiteral("shown")));
            killed.sendSignal(SIGKILL);
            QVERIFY(killed.waitForExit());
        }
        QVERIFY2(folder.exists(lockFile()), "the killed copy's lock file should be left behind");

        ProgramChild next;
        next.start(QStringLiteral("hold"), folder.root());
        QVERIFY(next.waitForLine(QStringLiteral("shown")));
        // And it is the one a further start finds.
        ProgramChild another;
        another.start(QStringLiteral("hold"), folder.root());
        QVERIFY(another.waitForExit());
        QVERIFY2(another.exitedWith(0), qPrintable(another.exitDescription()));
        QVERIFY(next.waitForLine(QStringLiteral("front")));

        next.sendSignal(SIGTERM);
        QVERIFY(next.waitForExit());
        QVERIFY(next.exitedWith(0));
    }
};

int main(int argc, char **argv)
{
    if (const std::optional<int> code = runAsChild(argc, argv, child))
        return *code;
    QCoreApplication app(argc, argv);
    TestRunningCopies test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_running_copies.moc"
