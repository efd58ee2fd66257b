/*
 * Tests the line exercises 98, 99 and 100 in the whole program: a main window is opened over a
 * test folder, exercises are started from their page and keys are typed into the real input
 * window. LinesFixture prepares the text file, the window and the word order; dialogs are answered
 * from a queue that has to be filled before the click that opens them. The checks read the hint,
 * the status line, the recorded prompts and the files, also after the window was closed and opened
 * again. The last two tests work on the go-to-line dialog alone, without a main window.
 */
#include "app/AppFixture.h"
#include "app/TypingHelpers.h"
#include "exercises/TextOptions.h"
#include "frame/widgets/ActionRegistry.h"
#include "lines/LineExercise.h"
#include "lines/widgets/GoToLineDialog.h"
#include "platform/Cp1251.h"
#include "platform/IniFile.h"
#include "session/ExerciseRunner.h"
#include "session/TypingSession.h"
#include "session/widgets/TypingEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// "один|два" becomes "один\r\nдва\r\n" in Windows-1251. Two bars in a row give an empty line, and
// the last line has its ending as well.
QByteArray crlf(const QString &bars)
{
    return cp1251::encode(bars.split(QLatin1Char('|')).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The main window with word order on, the text file Txt/t.txt written.
struct LinesFixture : AppFixture
{
    // The helpers below look up their widgets through this pointer, so a test that opens a second
    // window has to store it here.
    MainWindow *w = nullptr;

    explicit LinesFixture(const QByteArray &text = {})
    {
        // Null and empty differ here: without an argument no file is written, while an empty but
        // not null array would make an empty file.
        if (!text.isNull())
            folder.write(QStringLiteral("Txt/t.txt"), text);
        // The text file is written before the window opens; the word order can be set just after,
        // because its action belongs to the window.
        w = open();
        part<TextOptions>(w).wordOrderAction()->setChecked(true);
    }
    QString file() const { return folder.path(QStringLiteral("Txt/t.txt")); }
    // Starts the exercise from its page; `choice` answers the open dialog (invalid: Cancel).
    void start(int number, const QVariant &choice)
    {
        // The click below runs the exercise's start to its end, the file dialog included, so the
        // answer must be waiting before it. The page counts from 0: exercise 100 has index 99.
        prompts.push(choice);
        exercisePageOf(w)->setSelectedIndex(number - 1);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    }
    // The two typing windows are told apart by object name alone: the one ending in 1 is the hint,
    // the one ending in 0 the input.
    QString hint() const { return w->findChild<TypingEdit *>(QStringLiteral("JvRichEdit1"))->toPlainText(); }
    TypingEdit *input() const { return w->findChild<TypingEdit *>(QStringLiteral("JvRichEdit0")); }
    void type(const QString &keys) { typeText(input(), keys); }
    QAction *action(const char *name) const { return w->actions()->action(QString::fromLatin1(name)); }
};

// Scripted answers, recording where each file dialog starts and what it filters.
class FolderPrompts final : public Prompts
{
public:
    // Holds the answers and the records; every override passes its call on to it. Tests push their
    // answers here.
    ScriptedPrompts script;
    // One entry for each file dialog, for opening or saving, in the order they came; the filters
    // run parallel, so equal indexes mean the same dialog.
    QStringList folders;
    QStringList filters;

    void information(const QString &t, const QString &x) override { script.information(t, x); }
    void warning(const QString &t, const QString &x) override { script.warning(t, x); }
    void error(const QString &t, const QString &x) override { script.error(t, x); }
    bool question(const QString &t, const QString &x) override { return script.question(t, x); }
    int choice(const QString &t, const QString &x, const QStringList &b) override { return script.choice(t, x, b); }
    Confirm confirm(const QString &c, const QString &a, const QString &b, bool box) override
    {
        return script.confirm(c, a, b, box);
    }
    std::optional<QString> textInput(const QString &t, const QString &l, const QString &i) override
    {
        return script.textInput(t, l, i);
    }
    std::optional<QString> openFileName(
        const QString &t, const QString &folder, const QString &filter) override
    {
        folders.append(folder);
        filters.append(filter);
        return script.openFileName(t, folder, filter);
    }
    std::optional<QString> saveFileName(
        const QString &t, const QString &folder, const QString &filter) override
    {
        folders.append(folder);
        filters.append(filter);
        return script.saveFileName(t, folder, filter);
    }
    std::optional<QColor> chooseColor(const QString &t, const QColor &c) override
    {
        return script.chooseColor(t, c);
    }
    std::optional<QFont> chooseFont(const QString &t, const QFont &f) override
    {
        return script.chooseFont(t, f);
    }
};

} // namespace

class TestLinesModule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Exercise 100 walks the file in order over empty lines and round to the top.
    void exercise100GoesLineByLine()
    {
        LinesFixture f(crlf(QStringLiteral("один||   |четыре")));
        f.start(100, f.file());
        QCOMPARE(part<ExerciseRunner>(f.w).runningExercise(), 100);
        QCOMPARE(f.hint(), QStringLiteral("один"));
        QCOMPARE(f.w->statusText(), QStringLiteral("Файл: ") + f.file());
        QVERIFY(f.w->windowTitle().endsWith(QStringLiteral("  -  t.txt")));
        QVERIFY(f.action("ActionGotoStr")->isEnabled());
        f.type(QStringLiteral("один\r"));
        QCOMPARE(f.hint(), QStringLiteral("четыре"));
        f.type(QStringLiteral("четыре\r"));
        QCOMPARE(f.hint(), QStringLiteral("один"));
        // A wrong word before Enter keeps the line.
        f.type(QStringLiteral("одна\r"));
        QCOMPARE(f.hint(), QStringLiteral("один"));
    }

    void exercise99OnEmptyLinesShowsThePlaceholder()
    {
        LinesFixture f(crlf(QStringLiteral("|  |")));
        f.start(99, f.file());
        QCOMPARE(f.hint(), QStringLiteral("нажмите_ENTER"));
        // Exercises 99 and 100 are asked for their last file by number, and the full path is kept,
        // not the bare name.
        QCOMPARE(part<LineExercise>(f.w).lastFile(99), f.file());
    }

    // The open dialog cancelled: the exercise that ran before is still the running one.
    void cancelledDialogOf99()
    {
        LinesFixture f(crlf(QStringLiteral("один")));
        // Set by hand, without starting exercise 5: the number is all that is needed to see
        // whether the cancelled start of 99 took its place.
        part<ExerciseRunner>(f.w).setRunningExercise(5);
        f.start(99, QVariant());
        QCOMPARE(f.prompts.records().value(0).kind, QStringLiteral("open"));
        QCOMPARE(f.prompts.records().value(0).title, QStringLiteral("Выберите текстовый файл (формат ANSI)"));
        QCOMPARE(part<ExerciseRunner>(f.w).runningExercise(), 5);
        QCOMPARE(f.hint(), QString());
        // A cancelled dialog must not count as a choice, or the next one would open at a file that
        // was not chosen.
        QVERIFY(part<LineExercise>(f.w).lastFile(99).isEmpty());
    }

    void exercise98ShowsAPhrase()
    {
        LinesFixture f;
        // Both files are written when the window is already open, so the exercise has to read them
        // at its start.
        f.folder.write(
            QStringLiteral("Sys/upr98.up"), cp1251::encode(u"Текст в файле: phrases.up Цель: фразы"));
        f.folder.write(QStringLiteral("Sys/phrases.up"), crlf(QStringLiteral("«Первая» фраза|Вторая фраза")));
        // The answer pushed by start() is not used: exercise 98 takes its file from its
        // description and opens no dialog, as the empty records below confirm.
        f.start(98, QVariant());
        QCOMPARE(part<ExerciseRunner>(f.w).runningExercise(), 98);
        const QString shown = f.hint();
        // Either phrase may be shown, so both are accepted. In the first the angle quotes have
        // become straight ones.
        QVERIFY2(shown == QStringLiteral("\"Первая\" фраза") || shown == QStringLiteral("Вторая фраза"),
            qPrintable(shown));
        QCOMPARE(
            f.w->statusText(), QStringLiteral("Файл: ") + f.folder.path(QStringLiteral("Sys/phrases.up")));
        QVERIFY(f.prompts.records().isEmpty());
    }

    void unreadableFileIsReported()
    {
        LinesFixture f;
        f.start(100, f.folder.path(QStringLiteral("Txt/нет.txt")));
        // Record 0 is the open dialog that gave the path; the error message comes after it.
        QCOMPARE(f.prompts.records().value(1).title, QStringLiteral("Внимание!!!"));
        QCOMPARE(f.prompts.records().value(1).text, QStringLiteral("Ошибка загрузки файла"));
        QCOMPARE(f.hint(), QString());
    }

    // Finished at line 17, the same file offers line 17 again; the dialog shows it as number 18.
    void remembersWhereExercise100Stopped()
    {
        QStringList lines;
        // The names count from 1 and the indexes from 0, so index 17 holds «строка18».
        for (int i = 1; i <= 30; ++i)
            lines.append(QStringLiteral("строка%1").arg(i));
        LinesFixture f(crlf(lines.join(QLatin1Char('|'))));
        f.start(100, f.file());
        // Jumps straight to the line instead of typing seventeen lines; finishing then remembers
        // the index as it stands.
        part<LineExercise>(f.w).setIndex(17);
        f.w->findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
        QCOMPARE(part<LineExercise>(f.w).remembered(), QStringList { QStringLiteral("t.txt=17") });

        f.prompts.clear();
        // The steps of start() are done by hand, because it pushes its answer last: the file has
        // to come before the "yes" to the question about the remembered line.
        f.prompts.push(f.file());
        f.prompts.push(true);
        exercisePageOf(f.w)->setSelectedIndex(99);
        f.w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        QCOMPARE(f.prompts.records().value(1).text,
            QStringLiteral("Перейти на ранее запомненную строку?\nПотом можно нажав Ctrl+G перейти на любую "
                           "другую строку."));
        QCOMPARE(f.hint(), QStringLiteral("строка18"));

        QString number;
        // trigger() does not return while the dialog is open, so the timer is set first and fires
        // inside the dialog's event loop. It reads the number and closes the dialog; without
        // reject() the test would hang.
        QTimer::singleShot(0, f.w, [&] {
            auto *dialog = f.w->findChild<GoToLineDialog *>();
            number = dialog->findChild<QLineEdit *>(QStringLiteral("EditNumber"))->text();
            dialog->reject();
        });
        f.action("ActionGotoStr")->trigger();
        QCOMPARE(number, QStringLiteral("18"));
    }

    // Two corrected lines typed into the input window replace the current line; the file keeps its encoding.
    void replacesTheCurrentLineInTheFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The same change in both encodings: «двс» gives way to two lines. Encoding and line
        // endings are compared byte by byte, so a file rewritten as Windows-1251 or with CRLF
        // would fail the second row.
        QTest::newRow("Windows-1251")
            << crlf(QStringLiteral("один|двс|три")) << crlf(QStringLiteral("один|два|два с половиной|три"));
        QTest::newRow("UTF-8 with LF")
            << QByteArray("один\nдвс\nтри\n") << QByteArray("один\nдва\nдва с половиной\nтри\n");
    }
    void replacesTheCurrentLineInTheFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        LinesFixture f(before);
        f.start(100, f.file());
        // Brings the walk to index 1, the line with the mistake; the replacing works on the line
        // now shown.
        f.type(QStringLiteral("один\r"));
        QCOMPARE(f.hint(), QStringLiteral("двс"));
        // Sets the text at once instead of typing it, as Enter typed here would be taken as the
        // end of the line and not as a line break.
        f.input()->setPlainText(QStringLiteral("два\nдва с половиной"));
        f.action("NReplaceCurrentLine")->trigger();
        QCOMPARE(f.folder.read(QStringLiteral("Txt/t.txt")), after);
        QCOMPARE(f.hint(), QStringLiteral("два"));
        QCOMPARE(f.w->statusText(), QStringLiteral("СТРОКА ЗАМЕНЕНА!"));
    }

    // The paragraph options for exercise 100: Enter waits for the whole line; a blank after the last
    // word goes on by itself.
    void paragraphOptions_data()
    {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("autoAdvance");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        const QString first = QStringLiteral("мама мыла раму");
        const QString second = QStringLiteral("вторая строка");
        QTest::newRow("whole line: Enter in the middle does nothing") << true << false << "мама\r" << first;
        QTest::newRow("whole line: Enter after the last word goes on")
            << true << false << "мама мыла раму\r" << second;
        // The blank after «раму» takes the walk past the last word, so this Enter is not the one
        // that ends the line.
        QTest::newRow("whole line: a blank and Enter after the last word does nothing")
            << true << false << "мама мыла раму \r" << first;
        // With both options off one right word is enough: «мама» and Enter leave «мыла раму»
        // untyped and the second line comes.
        QTest::newRow("without it Enter in the middle goes on") << false << false << "мама\r" << second;
        QTest::newRow("auto-advance: a blank after the last word goes on")
            << false << true << "мама мыла раму " << second;
        // After «мыла» one word is still to come, so this blank only parts words.
        QTest::newRow("auto-advance: a blank in the middle does not")
            << false << true << "мама мыла " << first;
    }
    void paragraphOptions()
    {
        QFETCH(bool, whole);
        QFETCH(bool, autoAdvance);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        LinesFixture f(crlf(QStringLiteral("мама мыла раму|вторая строка")));
        // Both options are set in every row, so no row depends on what the program starts with.
        part<TextOptions>(f.w).wholeParagraphAction()->setChecked(whole);
        part<TextOptions>(f.w).autoAdvanceAction()->setChecked(autoAdvance);
        f.start(100, f.file());
        f.type(keys);
        QCOMPARE(f.hint(), shown);
    }

    // The last file in short form, the line reached and the remembered lines survive a restart; the
    // first Enter after it reads the file again and goes on after the saved line.
    void survivesARestart()
    {
        LinesFixture f(crlf(QStringLiteral("один|два|три|четыре")));
        f.start(100, f.file());
        f.type(QStringLiteral("один\r"));
        QCOMPARE(f.hint(), QStringLiteral("два"));
        // Replaces the whole list with an entry for another file, so that what is read back must
        // come from this list.
        part<LineExercise>(f.w).setRemembered({ QStringLiteral("old.txt=4") });
        // Exercise 100 is still running, so closing the window asks first; without this answer it
        // could not be relied on to close.
        f.prompts.pushConfirm(Prompts::Confirm::Yes);
        QVERIFY(f.window->close());
        IniFile ini(f.folder.path(QStringLiteral("Sys/sys.ini")));
        ini.load();
        // The three dots stand for the program folder. Read back after the restart, the path is
        // whole again, as lastFile(100) shows.
        QCOMPARE(ini.value(u"UPR", u"VYP100"), QStringLiteral("...Txt/t.txt"));
        // The index of «два», counted from 0: one line was typed.
        QCOMPARE(ini.value(u"UPR", u"pozfilename"), QStringLiteral("1"));
        // Closing does not finish the exercise, so no t.txt=1 is added to the remembered lines;
        // the line reached is kept in sys.ini instead.
        QCOMPARE(f.folder.read(QStringLiteral("Sys/FilePoz.rh")), QByteArray("old.txt=4\r\n"));

        f.prompts.clear();
        // The fixture's pointer is moved to the new window as well, since hint() and type() work
        // through it.
        MainWindow *w = f.w = f.open();
        QCOMPARE(part<LineExercise>(w).lastFile(100), f.file());
        QCOMPARE(part<LineExercise>(w).remembered(), QStringList { QStringLiteral("old.txt=4") });
        QCOMPARE(part<ExerciseRunner>(w).runningExercise(), 100);
        QCOMPARE(f.hint(), QStringLiteral("два"));
        f.type(QStringLiteral("два\r"));
        QCOMPARE(f.hint(), QStringLiteral("три"));
    }

    // "Открыть файл (упр. 100)" finishes the running exercise when the pupil agrees and starts 100.
    void openFile100FinishesFirst()
    {
        LinesFixture f(crlf(QStringLiteral("один|два")));
        f.start(99, f.file());
        // Removes the record of the open dialog from starting 99, so that record 0 below is the
        // question about finishing.
        f.prompts.clear();
        // First the agreement to finish, then the file: the order in which the two prompts appear.
        f.prompts.push(true);
        f.prompts.push(f.file());
        f.action("NOpenFile100")->trigger();
        QCOMPARE(
            f.prompts.records().value(0).text, QStringLiteral("Завершить упражнение и потом открыть файл?"));
        QCOMPARE(part<ExerciseRunner>(f.w).runningExercise(), 100);
        QCOMPARE(exercisePageOf(f.w)->selectedIndex(), 99);
        QCOMPARE(f.hint(), QStringLiteral("один"));
    }

    // The focused window's text into a file: a new file is Windows-1251; appending keeps a UTF-8 file UTF-8.
    void savesAndAppendsWindowText()
    {
        LinesFixture f(QByteArray("начало\n"));
        f.start(100, f.file());
        f.input()->setPlainText(QStringLiteral("первая\nвторая"));
        // The action takes the text of the window that has the focus, and Qt reports a focus
        // widget only while the application's window is active. Activation arrives from the system
        // later, hence the wait before setFocus().
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w));
        f.input()->setFocus();
        QCOMPARE(QApplication::focusWidget(), f.input());
        f.prompts.clear();
        f.prompts.push(f.folder.path(QStringLiteral("Txt/new.txt")));
        f.action("NSaveWindowText")->trigger();
        QCOMPARE(f.prompts.records().value(0).title,
            QStringLiteral("Сохранить текст из окна ввода в текстовый файл (формат ANSI)"));
        // The name is new, so there is no encoding to keep and the text goes out as Windows-1251
        // with CRLF.
        QCOMPARE(f.folder.read(QStringLiteral("Txt/new.txt")), crlf(QStringLiteral("первая|вторая")));

        f.prompts.push(f.file());
        f.action("NAppendWindowText")->trigger();
        QCOMPARE(f.folder.read(QStringLiteral("Txt/t.txt")), QByteArray("начало\nпервая\nвторая\n"));

        // Saving over an existing file asks first; Cancel keeps it.
        f.prompts.push(f.file());
        f.prompts.push(false);
        f.action("NSaveWindowText")->trigger();
        QCOMPARE(f.prompts.records().last().text, QStringLiteral("Такой файл существует. Заменить?"));
        QCOMPARE(f.folder.read(QStringLiteral("Txt/t.txt")), QByteArray("начало\nпервая\nвторая\n"));
    }

    // The open dialog starts in Txt, then where the last file was chosen, with the exercise's last file
    // preselected.
    void openDialogFoldersAndFilter()
    {
        // The plain AppFixture is used and its open() is not called: the recording prompts have to
        // be among the services before the window is built.
        AppFixture f;
        f.folder.write(QStringLiteral("Texts/a.txt"), crlf(QStringLiteral("один")));
        // Declared before the window, which holds a pointer to it through the services and so has
        // to be destroyed first.
        FolderPrompts prompts;
        AppServices services = f.services();
        services.prompts = &prompts;
        MainWindow w(services);
        const QString chosen = f.folder.path(QStringLiteral("Texts/a.txt"));
        auto start = [&](int number, const QVariant &choice) {
            prompts.script.push(choice);
            exercisePageOf(&w)->setSelectedIndex(number - 1);
            w.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        };
        start(99, chosen);
        // Cancelled, and yet useful: the dialog is opened a second time just to record where it
        // starts.
        start(99, QVariant());
        start(100, QVariant());
        // The first dialog starts in Txt, as nothing was chosen before. The second is for 99 again
        // and gets the chosen file itself. The third is for 100, which has no last file, so it
        // gets just the folder, Texts. The text lies outside Txt so that these can be told apart.
        QCOMPARE(prompts.folders,
            QStringList(
                { f.folder.path(QStringLiteral("Txt")), chosen, f.folder.path(QStringLiteral("Texts")) }));
        QCOMPARE(prompts.filters.value(0), QStringLiteral("Файлы TXT (формат ANSI) | *.txt"));
    }

    // The go-to-line dialog: a search that finds nothing changes neither the selection nor the box.
    void searchThatFindsNothing()
    {
        ScriptedPrompts prompts;
        // The "yes" to searching again from the top. The second pass finds nothing either and must
        // end there, without asking once more.
        prompts.push(true);
        GoToLineDialog dialog(&prompts);
        dialog.setLines({ QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три") }, 1);
        dialog.findChild<QLineEdit *>(QStringLiteral("EditFind"))->setText(QStringLiteral("пять"));
        dialog.find();
        QCOMPARE(prompts.records().value(0).text,
            QStringLiteral("Достигнут конец файла.\nНачать поиск с начала?"));
        QCOMPARE(dialog.selectedIndex(), 1);
        QCOMPARE(
            dialog.findChild<QLineEdit *>(QStringLiteral("EditSelectedLine"))->text(), QStringLiteral("два"));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("EditNumber"))->text(), QStringLiteral("2"));

        // «один» lies above the selected line, so the search meets the end of the file first and
        // needs a second "yes". Capitals match because the case box is off.
        dialog.findChild<QLineEdit *>(QStringLiteral("EditFind"))->setText(QStringLiteral("ОДИН"));
        dialog.findChild<QCheckBox *>(QStringLiteral("CheckBoxCase"))->setChecked(false);
        prompts.push(true);
        dialog.find();
        QCOMPARE(dialog.selectedIndex(), 0);
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("EditNumber"))->text(), QStringLiteral("1"));
    }

    // A number beyond the file selects the last line and is corrected; an empty line cannot be chosen.
    void numberFieldAndOk()
    {
        ScriptedPrompts prompts;
        GoToLineDialog dialog(&prompts);
        dialog.setLines({ QStringLiteral("один"), QString(), QStringLiteral("три") }, 0);
        auto *number = dialog.findChild<QLineEdit *>(QStringLiteral("EditNumber"));
        number->clear();
        // Keys are clicked in because QLineEdit emits textEdited() for typing and not for
        // setText(). Of three lines the ninth is asked for, so the field is corrected to 3 and
        // index 2 is selected.
        QTest::keyClicks(number, QStringLiteral("9"));
        QCOMPARE(number->text(), QStringLiteral("3"));
        QCOMPARE(dialog.selectedIndex(), 2);
        number->clear();
        QTest::keyClicks(number, QStringLiteral("2"));
        QCOMPARE(dialog.selectedIndex(), 1);
        dialog.pressOk();
        // A QDialog has the result Rejected until it is accepted, so this shows that OK on the
        // empty line did nothing.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The other direction: choosing a row in the list writes its number, index plus one, into
        // the field.
        dialog.findChild<QListWidget *>()->setCurrentRow(2);
        QCOMPARE(number->text(), QStringLiteral("3"));
        dialog.pressOk();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestLinesModule)
#include "test_lines_module.moc"
