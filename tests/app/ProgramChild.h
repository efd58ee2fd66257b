#pragma once

// The real start-up (runProgram) in a child process over a throw-away program folder. The test
// runs itself as the program, "--child <mode> <folder>"; the child says where it is by lines on
// its standard output ("shown", ...), which the parent waits for.

#include "AppFixture.h"
#include "app/Program.h"
#include "platform/Rtf.h"
#include "session/widgets/TypingEdit.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTextDocument>

#include <cstdio>
#include <functional>
#include <optional>
#include <signal.h>

// --- the child ---

inline void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// The text the child types into the input window, the start of exercise 1 (describeExercise()).
inline QString typedText()
{
    return QStringLiteral("шла Саша");
}

// Exercise 1 started from its page, and the pupil's first words typed into JvRichEdit0: nothing
// of it is on disk yet.
inline void typeIntoExercise(MainWindow &w)
{
    part<TextOptions>(&w).wordOrderAction()->setChecked(true);
    exercisePageOf(&w)->setSelectedIndex(0);
    w.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    typeText(executionPageOf(&w)->inputEdit(), typedText());
}

// Runs the program when the arguments ask for a child ("--child <mode> <folder>"): `onShown`
// drives the shown window in that mode. Empty when this is the test itself.
inline std::optional<int> runAsChild(
    int &argc, char **argv, const std::function<void(MainWindow &, const QString &mode)> &onShown)
{
    if (argc != 4 || qstrcmp(argv[1], "--child") != 0)
        return std::nullopt;
    ProgramStart start;
    const QString mode = QString::fromLocal8Bit(argv[2]);
    start.root = QString::fromLocal8Bit(argv[3]);
    start.shown = [&onShown, mode](MainWindow &w) { onShown(w, mode); };
    return runProgram(argc, argv, start);
}

// --- the parent ---

class ProgramChild
{
public:
    ProgramChild() { m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel); }
    ~ProgramChild()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    void start(const QString &mode, const QString &root)
    {
        // What these tests look at is how the program ends, not what the whole program leaves
        // unfreed at its end (the sanitizer build reports a leak through the exit code).
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
            (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("detect_leaks=0"));
        m_process.setProcessEnvironment(environment);
        m_process.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--child"), mode, root });
    }

    // Waits until the child says `line`; false when it ends or the time is up first.
    bool waitForLine(const QString &line, int timeoutMs = 60000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            while (m_process.canReadLine()) {
                m_lines.append(QString::fromUtf8(m_process.readLine()).trimmed());
                if (m_lines.constLast() == line)
                    return true;
            }
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        }
    }

    bool waitForExit(int timeoutMs = 60000)
    {
        if (!m_process.waitForFinished(timeoutMs) && m_process.state() != QProcess::NotRunning)
            return false;
        while (m_process.canReadLine())
            m_lines.append(QString::fromUtf8(m_process.readLine()).trimmed());
        return true;
    }

    void sendSignal(int number) { ::kill(pid_t(m_process.processId()), number); }

    // A normal exit with this code (not ended by a signal).
    bool exitedWith(int code) const
    {
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == code;
    }
    QString exitDescription() const
    {
        return m_process.exitStatus() == QProcess::CrashExit
            ? QStringLiteral("crashed")
            : QStringLiteral("exit code %1").arg(m_process.exitCode());
    }
    const QStringList &lines() const { return m_lines; }

private:
    QProcess m_process;
    QStringList m_lines;
};

// The description of exercise 1 in the program folder, whose text the child starts typing.
inline void describeExercise(TestFolder &folder)
{
    folder.write(
        QStringLiteral("Sys/upr1.up"), rtfDescription(QStringLiteral("шла Саша по шоссе и сосала сушку")));
}

// What the input window's saved text holds.
inline QString savedInput(const TestFolder &folder)
{
    QTextDocument document;
    if (!rtf::readFile(folder.path(QStringLiteral("Sys/Rich0.rh")), &document))
        return {};
    return document.toPlainText();
}
