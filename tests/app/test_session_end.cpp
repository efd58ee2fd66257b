// Ending the session saves the pupil's work without asking: a signal to stop (also while the exit
// question is open) or the desktop session's end. The program is the real one (runProgram) in a
// child process with the real prompts, so a question box would keep it from ending.
#include "ProgramChild.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// "type": the pupil has typed into the exercise. "asking": and then chose "Выход", whose question
// is open. "logout": and then the session manager says "die", which Qt turns into a Quit.
void child(MainWindow &w, const QString &mode)
{
    typeIntoExercise(w);
    if (mode == u"type") {
        say(QStringLiteral("ready"));
    } else if (mode == u"asking") {
        auto *poll = new QTimer(&w);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            if (QApplication::activeModalWidget()) {
                poll->stop();
                say(QStringLiteral("ready"));
            }
        });
        poll->start(10);
        QTimer::singleShot(0, &w, [&w] { w.close(); });
    } else if (mode == u"logout") {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    }
}

} // namespace

class TestSessionEnd : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void endingSavesWithoutAsking_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signalNumber"); // 0: the child ends by itself

        QTest::newRow("SIGTERM") << QStringLiteral("type") << SIGTERM;
        QTest::newRow("SIGHUP") << QStringLiteral("type") << SIGHUP;
        QTest::newRow("SIGINT") << QStringLiteral("type") << SIGINT;
        QTest::newRow("SIGTERM while the exit question is open") << QStringLiteral("asking") << SIGTERM;
        QTest::newRow("the desktop session ends") << QStringLiteral("logout") << 0;
    }

    void endingSavesWithoutAsking()
    {
        QFETCH(QString, mode);
        QFETCH(int, signalNumber);
        TestFolder folder;
        describeExercise(folder);

        ProgramChild program;
        program.start(mode, folder.root());
        if (signalNumber != 0) {
            QVERIFY(program.waitForLine(QStringLiteral("ready")));
            program.sendSignal(signalNumber);
        }
        QVERIFY2(program.waitForExit(30000), "the program did not end");
        QVERIFY2(program.exitedWith(0), qPrintable(program.exitDescription()));
        QVERIFY2(savedInput(folder).startsWith(typedText()), qPrintable(savedInput(folder)));
    }
};

int main(int argc, char **argv)
{
    if (const std::optional<int> code = runAsChild(argc, argv, child))
        return *code;
    QCoreApplication app(argc, argv);
    TestSessionEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_session_end.moc"
