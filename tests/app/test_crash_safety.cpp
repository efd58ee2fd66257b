// A save killed at any moment loses nothing: the program is ended with SIGKILL at each step of
// Save settings (every file's new content written but not yet in place, then in place), and
// afterwards every file is whole, either as before the save or as after it, and the next start
// loads. The test runs itself as the program: "--child <mode> <folder>".
#include "AppFixture.h"

#include "session/widgets/TypingEdit.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QTest>

namespace {

// The program over a folder: "first" saves the first-run state; "change" starts exercise 1, types
// half of it, fills two lists and saves; "load" only starts (the load must not fail).
int child(const QString &mode, const QString &root)
{
    ManualClock clock{1000}; // the same saved values in every run
    ScriptedPrompts prompts;
    RecordingShell shell;
    KeyboardLayout keyboard;
    AppServices s;
    s.folder = ProgramFolder(root);
    s.clock = &clock;
    s.prompts = &prompts;
    s.shell = &shell;
    s.keyboard = &keyboard;
    auto w = std::make_unique<MainWindow>(s);
    w->show();
    QApplication::processEvents();
    if (mode == u"load")
        return 0;
    if (mode == u"change") {
        part<TextOptions>(w.get()).wordOrderAction()->setChecked(true);
        exercisePageOf(w.get())->setSelectedIndex(0);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        const QString hint = executionPageOf(w.get())->hintEdit()->toPlainText();
        typeText(executionPageOf(w.get())->inputEdit(), hint.left(hint.size() / 2));
        QStringList speeds, problems;
        for (int i = 0; i < 50; ++i) {
            speeds.append(QStringLiteral("слово%1 %2").arg(i).arg(100 + i));
            problems.append(QStringLiteral("слово%1  %2").arg(i).arg(1 + i % 9));
        }
        part<WordLists>(w.get()).setList(WordLists::WordSpeeds, speeds);
        part<WordLists>(w.get()).setList(WordLists::ProblemWords, problems);
    }
    return w->saveSettings() ? 0 : 3;
}

using Snapshot = QMap<QString, QByteArray>; // relative path -> digest

// Every file of the folder but the exercise descriptions we put there, and the temporary files a
// killed save leaves beside its targets (their names are never read).
Snapshot snapshot(const QString &root)
{
    Snapshot files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (relative.endsWith(QStringLiteral(".up")))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        files.insert(relative, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

void restore(const QString &root, const QMap<QString, QByteArray> &contents)
{
    QDir(root + QStringLiteral("/Sys")).removeRecursively();
    for (auto it = contents.begin(); it != contents.end(); ++it) {
        const QString path = root + u'/' + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
}

QMap<QString, QByteArray> contentsOf(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(root).relativeFilePath(path), f.readAll());
    }
    return files;
}

struct Run
{
    bool killed = false;
    int exitCode = -1;
};

Run runChild(const QString &mode, const QString &root, int killAt = 0)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (killAt > 0)
        env.insert(QStringLiteral("DAKTILON_TEST_KILL_AT_WRITE"), QString::number(killAt));
    else
        env.remove(QStringLiteral("DAKTILON_TEST_KILL_AT_WRITE"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--child"), mode, root });
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
    }
    return { p.exitStatus() == QProcess::CrashExit, p.exitCode() };
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedSaveLeavesOldOrNewFiles()
    {
        TestFolder folder;
        QFile description(qEnvironmentVariable("DAKTILON_TEST_DATA") + QStringLiteral("/../../data/program/Sys/upr1.up"));
        QVERIFY(description.open(QIODevice::ReadOnly));
        folder.write(QStringLiteral("Sys/upr1.up"), description.readAll());
        const QString root = folder.root();

        QCOMPARE(runChild(QStringLiteral("first"), root).exitCode, 0);
        const QMap<QString, QByteArray> before = contentsOf(root);
        const Snapshot old = snapshot(root);
        QCOMPARE(runChild(QStringLiteral("change"), root).exitCode, 0);
        const Snapshot saved = snapshot(root);
        QVERIFY(saved != old);

        // Two steps per file written; one more than that lets the save run to its end.
        int killAt = 1;
        for (;; ++killAt) {
            restore(root, before);
            const Run run = runChild(QStringLiteral("change"), root, killAt);
            const Snapshot now = snapshot(root);
            for (auto it = now.begin(); it != now.end(); ++it) {
                const bool asBefore = old.value(it.key()) == it.value();
                const bool asAfter = saved.value(it.key()) == it.value();
                // A name with a random suffix is QSaveFile's own temporary file, left by the kill.
                const bool temporary = !old.contains(it.key()) && !saved.contains(it.key());
                QVERIFY2(asBefore || asAfter || temporary,
                         qPrintable(QStringLiteral("step %1: %2 is neither the old nor the new file").arg(killAt).arg(it.key())));
            }
            for (auto it = old.begin(); it != old.end(); ++it)
                QVERIFY2(now.contains(it.key()), qPrintable(QStringLiteral("step %1: %2 is missing").arg(killAt).arg(it.key())));
            QCOMPARE(runChild(QStringLiteral("load"), root).exitCode, 0);
            if (!run.killed) {
                QCOMPARE(run.exitCode, 0);
                break;
            }
        }
        QVERIFY2(killAt > 10, qPrintable(QStringLiteral("only %1 steps").arg(killAt)));
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        return child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    TestCrashSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_crash_safety.moc"
