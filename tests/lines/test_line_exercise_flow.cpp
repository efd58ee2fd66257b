/*
 * Tests how the line exercises 98, 99 and 100 run, without a main window: two bare text documents
 * stand in for the typing windows and scripted answers for the dialogs. FlowRig wires the parts
 * together, so that a start goes from the runner by signal to LineExerciseFlow, which asks for a
 * file and puts a line into the hint document. The tests then step, jump, replace a line, finish
 * or save, and compare the hint, the running exercise, the recorded prompts and the bytes on disk.
 * Answers are used up in the order they were pushed, so they must be pushed in the order the
 * questions come.
 */
#include "exercises/ExerciseSelection.h"
#include "exercises/TextOptions.h"
#include "lines/LineExercise.h"
#include "lines/LineExerciseFlow.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/ScriptedPrompts.h"
#include "session/ExerciseRunner.h"
#include "session/TypingSession.h"
#include "session/TypingTimer.h"
#include "stats/SlowWords.h"
#include "stats/WordLists.h"
#include "support/TestFolder.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Makes a Windows-1251 file from a row of lines parted by bars: "один|два" becomes
// "один\r\nдва\r\n". The last line gets its ending too, so "|  |" gives three lines, the middle
// one of two blanks.
QByteArray crlf(const QString &bars)
{
    return cp1251::encode(bars.split(QLatin1Char('|')).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The typing windows as bare documents.
class Documents final : public TypingWindows
{
public:
    QTextDocument hint;
    QTextDocument input;
    void clearInput() override { input.clear(); }
    void clearHint() override { hint.clear(); }
    void removeInputText() override { input.clear(); }
};

// The line exercises over a program folder with the text file Txt/t.txt and the phrase file,
// word order on; every answer the pupil gives comes from the scripted prompts.
struct FlowRig
{
    // The order of the members matters. The timer takes the clock's address and the session those
    // of the documents and the lists, so these stand before them; and as members are destroyed
    // from the last to the first, the flow goes before the runner, and both before the parts they
    // point to.
    TestFolder folder;
    ScriptedPrompts prompts;
    ManualClock clock;
    TypingTimer timer { &clock };
    WordLists lists;
    SlowWordSettings slowWords;
    TextOptions options;
    Documents windows;
    TypingSession session { &windows.hint, &windows.input, &lists };
    ExerciseSelection selection;
    LineExercise lines;
    std::unique_ptr<ExerciseRunner> runner;
    std::unique_ptr<LineExerciseFlow> flow;
    // The go-to-line dialog's answers, and the captions it was shown with.
    QList<std::optional<int>> chosenLines;
    // One caption is added for each time the flow asks for a line, so the list also tells how
    // often it asked.
    QStringList dialogCaptions;

    explicit FlowRig(const QString &text)
    {
        // A QTextDocument makes its layout when it is first asked for; asking here gives both
        // documents one before a line is written into them.
        windows.hint.documentLayout();
        windows.input.documentLayout();
        folder.write(QStringLiteral("Txt/t.txt"), crlf(text));
        folder.write(QStringLiteral("Sys/phrases.up"), crlf(QStringLiteral("фраза")));
        session.setTimer(&timer);
        TypingSession::Options o;
        o.wordOrder = true;
        session.setOptions(o);
        // Text put into the input document reaches the session by this signal, as typed text does,
        // so a test can write with a QTextCursor and needs no keyboard.
        QObject::connect(
            &windows.input, &QTextDocument::contentsChanged, &session, &TypingSession::onInputChanged);
        ExerciseRunner::Parts parts;
        parts.session = &session;
        parts.hint = &windows.hint;
        parts.input = &windows.input;
        parts.timer = &timer;
        parts.options = &options;
        parts.lists = &lists;
        parts.slowWords = &slowWords;
        parts.windows = &windows;
        parts.prompts = &prompts;
        runner = std::make_unique<ExerciseRunner>(parts);
        flow = std::make_unique<LineExerciseFlow>(LineExerciseFlow::Parts {
            &lines, runner.get(), &session, &selection, &prompts, ProgramFolder(folder.root()) });
        // Stands in for the dialog. An empty list of answers gives nullopt, the same as a dialog
        // that was closed, so a test that scripts nothing does not jump.
        flow->chooseLine = [this](const QString &caption, const QStringList &, int) {
            dialogCaptions.append(caption);
            return chosenLines.isEmpty() ? std::nullopt : chosenLines.takeFirst();
        };
        // These connections close the circle: a start requested on the selection goes to the
        // runner, the runner passes line exercises on to the flow, and it tells the flow when an
        // exercise is finishing. Without the last one the line reached by exercise 100 would not
        // be remembered.
        QObject::connect(
            runner.get(), &ExerciseRunner::lineExerciseRequested, flow.get(), &LineExerciseFlow::start);
        QObject::connect(runner.get(), &ExerciseRunner::finishing, flow.get(), &LineExerciseFlow::finishing);
        QObject::connect(
            &selection, &ExerciseSelection::startRequested, runner.get(), &ExerciseRunner::startExercise);
    }
    QString file() const { return folder.path(QStringLiteral("Txt/t.txt")); }
    QString hint() const { return windows.hint.toPlainText(); }
    // The messages and questions shown besides the file dialogs, as "kind: text".
    QStringList shown() const
    {
        // File dialogs for opening are left out, so a row of startAndNextLines_data() lists just
        // the messages and questions that come besides them.
        QStringList out;
        for (const ScriptedPrompts::Record &r : prompts.records()) {
            if (r.kind != QStringLiteral("open"))
                out.append(r.kind + QStringLiteral(": ") + r.text);
        }
        return out;
    }
};

// Written as FlowRig::shown() returns it, with the kind in front, so that the rows can compare it
// directly.
const QString RememberQuestion = QStringLiteral("question: Перейти на ранее запомненную строку?\nПотом можно "
                                                "нажав Ctrl+G перейти на любую другую строку.");

} // namespace

// The data functions name the cases and the slots of the same name without "_data" run once for
// each row, with a new FlowRig each time.
class TestLineExerciseFlow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A start and the lines after it: "file" answers the open dialog ("t" the text file, "" Cancel,
    // "missing" a file that is not there); "remembered" is the entry FilePoz.rh keeps for t.txt, with
    // "yes"/"no" the answer to going there; then `next` lines typed.
    void startAndNextLines_data()
    {
        QTest::addColumn<int>("exercise");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<int>("next");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("running");
        QTest::addColumn<QStringList>("shown");
        const QString four = QStringLiteral("один||   |четыре");
        QTest::newRow("100 starts at its first line") << 100 << four << "t"
                                                      << "" << 0 << "один" << 100 << QStringList();
        QTest::newRow("100 goes on over empty lines") << 100 << four << "t"
                                                      << "" << 1 << "четыре" << 100 << QStringList();
        QTest::newRow("100 goes round to the top") << 100 << four << "t"
                                                   << "" << 2 << "один" << 100 << QStringList();
        // A file with nothing but empty lines has no next line to look for; the placeholder gives
        // the pupil something to type.
        QTest::newRow("99 on empty lines shows the placeholder")
            << 99 << "|  |"
            << "t"
            << "" << 0 << "нажмите_ENTER" << 99 << QStringList();
        QTest::newRow("98 shows a phrase and asks nothing") << 98 << four << ""
                                                            << "" << 0 << "фраза" << 98 << QStringList();
        // Exercise 5 was set as running before the start, so finding 5 here shows that the
        // cancelled dialog changed nothing.
        QTest::newRow("the dialog cancelled: the exercise before runs on")
            << 100 << four << ""
            << "" << 0 << "" << 5 << QStringList();
        // Unlike a cancelled dialog, a file that cannot be read leaves 100 as the running
        // exercise, with an empty hint.
        QTest::newRow("a missing file is reported")
            << 100 << four << "missing"
            << "" << 0 << "" << 100 << QStringList { QStringLiteral("error: Ошибка загрузки файла") };
        // Remembered lines are counted from 0, so t.txt=2 in a file of three lines means «три».
        QTest::newRow("100 offers the remembered line")
            << 100 << "один|два|три"
            << "t"
            << "t.txt=2 yes" << 0 << "три" << 100 << QStringList { RememberQuestion };
        QTest::newRow("and the next line follows it")
            << 100 << "один|два|три|четыре"
            << "t"
            << "t.txt=2 yes" << 1 << "четыре" << 100 << QStringList { RememberQuestion };
        QTest::newRow("the remembered line refused")
            << 100 << "один|два|три"
            << "t"
            << "t.txt=2 no" << 0 << "один" << 100 << QStringList { RememberQuestion };
        // Index 7 lies beyond the last index, 2. The entry is not moved to a line that exists: the
        // hint stays empty and the exercise runs.
        QTest::newRow("a remembered line beyond the file empties the hint")
            << 100 << "один|два|три"
            << "t"
            << "t.txt=7 yes" << 0 << "" << 100 << QStringList { RememberQuestion };
        // The entry fits the file and "yes" is scripted, yet no question is recorded: the offer
        // belongs to exercise 100.
        QTest::newRow("99 never offers it") << 99 << "один"
                                            << "t"
                                            << "t.txt=0 yes" << 0 << "один" << 99 << QStringList();
    }
    void startAndNextLines()
    {
        QFETCH(int, exercise);
        QFETCH(QString, text);
        QFETCH(QString, file);
        QFETCH(QString, remembered);
        QFETCH(int, next);
        QFETCH(QString, hint);
        QFETCH(int, running);
        QFETCH(QStringList, shown);
        FlowRig rig(text);
        // A number that no row starts, so that it can be told whether the start took over.
        rig.runner->setRunningExercise(5);
        if (!remembered.isEmpty())
            rig.lines.setRemembered({ remembered.section(QLatin1Char(' '), 0, 0) });
        if (file == QStringLiteral("t"))
            rig.prompts.push(rig.file());
        else if (file == QStringLiteral("missing"))
            rig.prompts.push(rig.folder.path(QStringLiteral("Txt/нет.txt")));
        else
            rig.prompts.push(QVariant());
        // Pushed after the file, since the question comes once the file is chosen. For "no"
        // nothing is pushed, and a question without an answer counts as refused.
        if (remembered.endsWith(QStringLiteral(" yes")))
            rig.prompts.push(true);
        // The runner takes an index counted from 0, so exercise 100 starts as 99. The text names
        // phrases.up, which FlowRig wrote into Sys, and the row for exercise 98 gets its phrase
        // from there.
        rig.runner->startExercise(exercise - 1, QStringLiteral("Текст в файле: phrases.up Цель: фразы"));
        for (int i = 0; i < next; ++i)
            rig.flow->nextLine();
        QCOMPARE(rig.hint(), hint);
        QCOMPARE(rig.runner->runningExercise(), running);
        QCOMPARE(rig.shown(), shown);
    }

    // The go-to-line dialog: the chosen line is shown, the walk starting at its first word.
    void goToLine_data()
    {
        QTest::addColumn<QVariant>("chosen");
        QTest::addColumn<QString>("hint");
        QTest::newRow("a line chosen") << QVariant(2) << "три раза";
        QTest::newRow("the dialog closed") << QVariant() << "один";
    }
    void goToLine()
    {
        QFETCH(QVariant, chosen);
        QFETCH(QString, hint);
        FlowRig rig(QStringLiteral("один|два|три раза"));
        rig.prompts.push(rig.file());
        rig.runner->startExercise(99, QString());
        // A mark that shows whether the walk began anew: a chosen line resets it to -1, and a
        // closed dialog must leave the 1 in place.
        rig.session.lastRightWord = 1;
        // An invalid QVariant stands for the closed dialog. Valid ones are indexes from 0, so 2
        // picks «три раза», whose first word, «три», becomes the current one.
        rig.chosenLines.append(chosen.isValid() ? std::optional<int>(chosen.toInt()) : std::nullopt);
        rig.flow->goToLine();
        QCOMPARE(rig.dialogCaptions, QStringList { QStringLiteral("Перейти на строку - t.txt") });
        QCOMPARE(rig.hint(), hint);
        QCOMPARE(rig.session.currentWord, hint.section(QLatin1Char(' '), 0, 0));
        QCOMPARE(rig.session.lastRightWord, chosen.isValid() ? -1 : 1);
    }

    // The typed text replaces the current line in the list and in the file; exercise 100 remembers
    // the line it reached when it finishes.
    void replaceTheLineAndRememberIt()
    {
        FlowRig rig(QStringLiteral("один|двс|три"));
        QSignalSpy status(rig.flow.get(), &LineExerciseFlow::statusTextRequested);
        rig.prompts.push(rig.file());
        rig.runner->startExercise(99, QString());
        rig.flow->nextLine();
        // The line break in the inserted text starts a new block, so one line of the file is
        // replaced by two and the file grows from three lines to four.
        QTextCursor(&rig.windows.input).insertText(QStringLiteral("два\nдва с половиной"));
        rig.flow->replaceCurrentLine();
        QCOMPARE(rig.folder.read(QStringLiteral("Txt/t.txt")),
            crlf(QStringLiteral("один|два|два с половиной|три")));
        QCOMPARE(rig.hint(), QStringLiteral("два"));
        QCOMPARE(status.value(0).value(0).toString(), QStringLiteral("СТРОКА ЗАМЕНЕНА!"));

        rig.runner->finishExercise();
        // The index still points at the first of the two new lines, «два», so 1 is remembered and
        // not 2.
        QCOMPARE(rig.lines.remembered(), QStringList { QStringLiteral("t.txt=1") });
    }

    // "Открыть файл (упр. 100)": a running exercise is finished first when the pupil agrees.
    void openFile100_data()
    {
        QTest::addColumn<int>("runningBefore");
        QTest::addColumn<QVariant>("agree");
        QTest::addColumn<int>("running");
        QTest::addColumn<QString>("hint");
        QTest::newRow("nothing runs") << 0 << QVariant() << 100 << "один";
        QTest::newRow("the pupil agrees to finish") << 99 << QVariant(true) << 100 << "один";
        // On a refusal nothing is loaded: the hint is empty because exercise 99 was merely set as
        // running and not started.
        QTest::newRow("the pupil goes on") << 99 << QVariant(false) << 99 << "";
    }
    void openFile100()
    {
        QFETCH(int, runningBefore);
        QFETCH(QVariant, agree);
        QFETCH(int, running);
        QFETCH(QString, hint);
        FlowRig rig(QStringLiteral("один|два"));
        QSignalSpy page(rig.flow.get(), &LineExerciseFlow::exercisePageRequested);
        rig.runner->setRunningExercise(runningBefore);
        // The answer about finishing comes before the file, in the order of the questions. When
        // the pupil refuses, the file pushed below is not used.
        if (agree.isValid())
            rig.prompts.push(agree);
        rig.prompts.push(rig.file());
        rig.flow->openFile100();
        QCOMPARE(rig.runner->runningExercise(), running);
        QCOMPARE(rig.hint(), hint);
        // The selection moves to index 99 when exercise 100 starts; otherwise it keeps -1, nothing
        // selected, and the exercise page is not asked for.
        QCOMPARE(rig.selection.index(), running == 100 ? 99 : -1);
        QCOMPARE(int(page.size()), running == 100 ? 1 : 0);
    }

    // A typing window's text into a file: its title names the window; a file that exists is
    // replaced only when the pupil agrees; appending keeps the file's encoding.
    void windowTextIntoAFile_data()
    {
        QTest::addColumn<bool>("append");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<QString>("into");
        QTest::addColumn<QVariant>("replace");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("written");
        const QString saveInput
            = QStringLiteral("Сохранить текст из окна ввода в текстовый файл (формат ANSI)");
        QTest::newRow("the input into a new file") << false << false << "Txt/new.txt" << QVariant()
                                                   << saveInput << crlf(QStringLiteral("первая|вторая"));
        QTest::newRow("the hint window's text")
            << false << true << "Txt/new.txt" << QVariant()
            << "Сохранить текст из окна подсказки в текстовый файл (формат ANSI)"
            << crlf(QStringLiteral("первая|вторая"));
        // The encoding and the line endings come from the file that is replaced: the new text is
        // written as UTF-8 with LF, where a new file gets Windows-1251 with CRLF.
        QTest::newRow("over a UTF-8 file, agreed: it stays UTF-8")
            << false << false << "Txt/old.txt" << QVariant(true) << saveInput
            << QByteArray("первая\nвторая\n");
        QTest::newRow("over a file, refused")
            << false << false << "Txt/old.txt" << QVariant(false) << saveInput << QByteArray("начало\n");
        // Appending loses nothing in the file, so there is no question and no answer to script.
        QTest::newRow("appended to a UTF-8 file")
            << true << false << "Txt/old.txt" << QVariant()
            << "Добавить текст из окна ввода в текстовый файл (формат ANSI)"
            << QByteArray("начало\nпервая\nвторая\n");
    }
    void windowTextIntoAFile()
    {
        QFETCH(bool, append);
        QFETCH(bool, hint);
        QFETCH(QString, into);
        QFETCH(QVariant, replace);
        QFETCH(QString, title);
        QFETCH(QByteArray, written);
        FlowRig rig(QStringLiteral("один"));
        // Written for each row, also for those that save into new.txt, so a row differs from the
        // others by its data alone.
        rig.folder.write(QStringLiteral("Txt/old.txt"), QByteArray("начало\n"));
        rig.prompts.push(rig.folder.path(into));
        if (replace.isValid())
            rig.prompts.push(replace);
        // The flag tells that the text is from the hint window; it decides the wording of the
        // dialog's title and not what is written.
        const LineExerciseFlow::WindowText window { QStringLiteral("первая\nвторая"), hint };
        if (append)
            rig.flow->appendWindowText(window);
        else
            rig.flow->saveWindowText(window);
        // The file dialog is the first prompt, before the question about replacing, so its record
        // is number 0.
        QCOMPARE(rig.prompts.records().value(0).title, title);
        QCOMPARE(rig.folder.read(into), written);
    }
};

// QTEST_MAIN makes an application with a GUI, which the text documents need for their layout and
// fonts.
QTEST_MAIN(TestLineExerciseFlow)
#include "test_line_exercise_flow.moc"
