/*
 * Checks what the program keeps from one run to the next. A test changes the main window or writes
 * settings files by hand, closes the window or saves directly, then looks at the files on disk or
 * at a window opened again on the same data folder. The fixture ties these steps together: it
 * holds the folder, the clock and a queue of prepared prompt answers, so an answer has to be
 * pushed before the call that asks for it. Opening again replaces the window, so pointers to its
 * widgets and parts are fetched anew afterwards.
 */
#include "AppFixture.h"
#include "TypingHelpers.h"
#include "frame/widgets/ActionRegistry.h"
#include "exercises/TextOptions.h"
#include "exercises/widgets/ExercisePage.h"
#include "settings/SaveOrder.h"
#include "session/widgets/TextOptionsBar.h"
#include "platform/IniFile.h"
#include "platform/TextFiles.h"
#include "session/TypingSession.h"
#include "session/TypingTimer.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/TypingEdit.h"
#include "stats/SlowWords.h"
#include "stats/StatsTable.h"
#include "stats/WordLists.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Gives the text colour of the character at position. QTextCursor::charFormat() describes the
// character before the cursor, hence the step of one: for position 4 the cursor goes to 5 and
// reads character 4. The position has to lie inside a line, because at the start of a line the
// cursor reports the character after it instead.
QColor colourAt(const QTextDocument *doc, int position)
{
    // QTextCursor takes only a non-const document; this cursor does nothing but read.
    QTextCursor c(const_cast<QTextDocument *>(doc));
    c.setPosition(position + 1);
    return c.charFormat().foreground().color();
}

// Reads the file from disk at each call, so it shows what was last saved and not what the window
// holds. The default path is the file used while no student is named; a student's own file is
// asked for by its path.
IniFile settingsOf(const AppFixture &f, const QString &relative = QStringLiteral("Sys/sys.ini"))
{
    IniFile ini(f.folder.path(relative));
    ini.load();
    return ini;
}

// The Yes is queued first because close() asks the exit question while it runs. The result is
// false when the window stays open, for example after a failed save, so callers check it.
bool closeWithYes(AppFixture &f)
{
    f.prompts.pushConfirm(Prompts::Confirm::Yes);
    return f.window->close();
}

} // namespace

// Each test makes its own AppFixture and so starts from its own data folder; nothing saved by one
// test reaches another.
class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Types one right and one wrong word, notes the state of the session, restarts, and compares
    // value by value. The last step types on, to show that the restored state also works and does
    // not merely look right.
    void sessionContinuesAfterARestart()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/upr1.up"), rtfDescription(QStringLiteral("дом кот лес сон")));
        MainWindow *w = f.open();
        part<TextOptions>(w).wordOrderAction()->setChecked(true);
        part<TextOptions>(w).caseAction()->setChecked(true);
        exercisePageOf(w)->setSelectedIndex(0);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        TypingEdit *input = executionPageOf(w)->inputEdit();
        // The clock is moved by hand after each character, so the typing takes time and the word
        // speeds, checked below to be non-empty, have something to be worked out from.
        for (QChar c : QStringLiteral("дом кит ")) {
            typeText(input, QString(c));
            f.clock.advance(200);
        }
        // The two spaces belong to the entry: the comparison after the restart is exact, so saving
        // and loading must not tidy them.
        part<WordLists>(w).setList(WordLists::ProblemWords, { QStringLiteral("лес  2") });
        TypingSession *s = (&part<TypingSession>(w));
        QCOMPARE(s->errorCount, 1);
        const QString hintText = executionPageOf(w)->hintEdit()->toPlainText();
        // Copied into locals because s points into the window that is about to be closed.
        const int lastRightWord = s->lastRightWord, rightWordsEnd = s->rightWordsEnd, characterCount = s->characterCount;
        // "дом " takes positions 0 to 3, so 4 is the first letter of the wrongly typed "кит".
        const QColor wrong = colourAt(input->document(), 4);
        const TimingTexts texts = part<TypingTimer>(w).texts();
        const QStringList wordSpeeds = part<TypingTimer>(w).wordSpeeds();
        QVERIFY(!wordSpeeds.isEmpty());
        QCOMPARE(s->sessionErrorWords, QStringList { QStringLiteral("кот") });

        QVERIFY(closeWithYes(f));
        QVERIFY(f.folder.exists(QStringLiteral("Sys/Rich0.rh")));

        w = f.open();
        s = (&part<TypingSession>(w));
        input = executionPageOf(w)->inputEdit();
        QCOMPARE(w->currentPage(), Page::Execution);
        // Exercises are numbered from 1 while the list index counts from 0: exercise 1 here is
        // index 0 below.
        QCOMPARE(part<ExerciseRunner>(w).runningExercise(), 1);
        auto *finish = w->findChild<QPushButton *>(QStringLiteral("BitBtn4"));
        QVERIFY(finish->isVisible());
        QCOMPARE(finish->text(), QStringLiteral("Закончить упражнение №1"));
        QCOMPARE(exercisePageOf(w)->selectedIndex(), 0);
        QCOMPARE(executionPageOf(w)->hintEdit()->toPlainText(), hintText);
        QCOMPARE(input->toPlainText(), QStringLiteral("дом кит "));
        QCOMPARE(colourAt(input->document(), 4), wrong);
        QCOMPARE(s->lastRightWord, lastRightWord);
        QCOMPARE(s->rightWordsEnd, rightWordsEnd);
        QCOMPARE(s->errorCount, 1);
        QCOMPARE(s->characterCount, characterCount);
        QCOMPARE(part<TypingTimer>(w).texts().wordCount, texts.wordCount);
        QCOMPARE(part<TypingTimer>(w).texts().averageSpeed, texts.averageSpeed);
        QCOMPARE(part<TypingTimer>(w).wordSpeeds(), wordSpeeds);
        QCOMPARE(s->sessionErrorWords, QStringList { QStringLiteral("кот") });
        QCOMPARE(
            part<WordLists>(w).list(WordLists::ProblemWords), QStringList { QStringLiteral("лес  2") });
        QVERIFY(part<TextOptions>(w).caseCounted());
        QVERIFY(part<TextOptions>(w).wordOrder());
        // The word typed wrong is still the one to type. Writing "кот " next must move on to "лес"
        // and leave the error count at 1.
        QCOMPARE(s->currentWord, QStringLiteral("кот"));

        // Typing goes on where it stopped.
        typeText(input, QStringLiteral("кот "));
        QCOMPARE(s->errorCount, 1);
        QCOMPARE(s->currentWord, QStringLiteral("лес"));
    }

    // Text is hidden by giving it the colour of the hint's background, so the test compares
    // colours. The colour seen before hiding is kept, since switching the action off after the
    // restart has to bring back that one.
    void hiddenTextAndWindowSizesSurviveARestart()
    {
        AppFixture f;
        MainWindow *w = f.open();
        w->showPage(Page::Execution);
        TypingEdit *hint = executionPageOf(w)->hintEdit();
        hint->setPlainText(QStringLiteral("мама мыла раму"));
        const QColor shown = colourAt(hint->document(), 0);
        QSplitter *split = executionPageOf(w)->splitter();
        // The hint gets 90 and the input window the rest. Keeping the total unchanged leaves the
        // splitter no surplus to share out.
        split->setSizes({ 90, split->sizes().value(0) + split->sizes().value(1) - 90 });
        // Read back instead of taken as 90, because a splitter may adjust a size to the limits of
        // its widgets.
        const int hintHeight = split->sizes().value(0);
        w->actions()->action(QStringLiteral("N188"))->setChecked(true);
        QCOMPARE(colourAt(hint->document(), 0), part<HintStyle>(w).hintBackground());
        QVERIFY(closeWithYes(f));

        w = f.open();
        hint = executionPageOf(w)->hintEdit();
        QCOMPARE(executionPageOf(w)->splitter()->sizes().value(0), hintHeight);
        QVERIFY(w->actions()->action(QStringLiteral("N188"))->isChecked());
        QCOMPARE(colourAt(hint->document(), 0), part<HintStyle>(w).hintBackground());
        w->actions()->action(QStringLiteral("N188"))->setChecked(false);
        QCOMPARE(colourAt(hint->document(), 0), shown);
    }

    // Start-up must get through unreadable files, and the next close must write a usable settings
    // file over them.
    void damagedFilesAreSurvived()
    {
        AppFixture f;
        QByteArray binary;
        // 151 is odd, so each run of 256 steps gives every byte value once, zeros and line breaks
        // included: 7, 158, 53 and so on. The 4096 bytes are 16 such rounds, the same in each test
        // run.
        for (int i = 0; i < 4096; ++i)
            binary.append(char((i * 151 + 7) % 256));
        // The damage comes in different shapes: after a valid section and key, after a valid RTF
        // opening, and from the first byte on.
        f.folder.write(QStringLiteral("Sys/sys.ini"), "[UPR]\r\nVYBR=0\r\n" + binary);
        f.folder.write(QStringLiteral("Sys/Rich0.rh"), "{\\rtf1 " + binary);
        f.folder.write(QStringLiteral("Sys/Rich1.rh"), binary);
        f.folder.write(QStringLiteral("Sys/LBox1.rh"), binary);
        MainWindow *w = f.open();
        QVERIFY(executionPageOf(w)->inputEdit()->toPlainText().isEmpty());
        QVERIFY(executionPageOf(w)->hintEdit()->toPlainText().isEmpty());
        QVERIFY(!part<WordLists>(w).list(WordLists::ProblemWords).isEmpty());
        QVERIFY(closeWithYes(f));
        // The file written above has only VYBR as a proper key, so finding pindx shows that
        // closing really saved.
        QVERIFY(settingsOf(f).contains(u"UPR", u"pindx"));
    }

    // The folder has no sys.ini at first, so the order of the sections comes from saving alone.
    // The whole list is compared: an extra, missing or moved section fails the test.
    void freshFileHasItsSectionsInOrder()
    {
        AppFixture f;
        f.open();
        QVERIFY(closeWithYes(f));
        const QStringList sections = settingsOf(f).sections();
        // The literals are joined before the split, so each but the last needs its closing space;
        // without it two section names would run together.
        const QStringList expected = QStringLiteral("UPR SAPI APP FORM SOUND TRANSL KLAV SELPER RICHEDIT GIMPAL USER UPR_FONT "
                                                    "EDITPER00 EDITPER FORMPANELREP LISTBOXDIC2 LISTBOXPER SIMPLPER "
                                                    "SIMPLPER00 MEMO CHART STAT")
                                         .split(QLatin1Char(' '));
        QCOMPARE(sections, expected);
        // Without a student the program-wide flag shares the one file.
        QVERIFY(settingsOf(f).contains(u"UPR", u"sd"));
        QVERIFY(settingsOf(f).contains(u"UPR", u"VYBR"));
    }

    // Saving into a file that exists must leave a section and a key the program does not know, and
    // their places. VYBR and later stay the first two keys of UPR, with the program's further keys
    // behind them.
    void existingFileKeepsWhatItHas()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/sys.ini"), "[OWN]\r\nmine=1\r\n[UPR]\r\nVYBR=3\r\nlater=x\r\n");
        f.open();
        QVERIFY(closeWithYes(f));
        const IniFile ini = settingsOf(f);
        QCOMPARE(ini.sections().first(), QStringLiteral("OWN"));
        QCOMPARE(ini.value(u"OWN", u"mine"), QStringLiteral("1"));
        QCOMPARE(
            ini.keys(u"UPR").mid(0, 2), (QStringList { QStringLiteral("VYBR"), QStringLiteral("later") }));
        QCOMPARE(ini.value(u"UPR", u"VYBR"), QStringLiteral("3"));
    }

    // Each row pairs the text of a settings file with the name of a check. The test picks its
    // branch by that name, so a new name needs a branch there as well.
    void storedValuesAreApplied_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("check");
        QTest::newRow("maximized, width not read")
            << QByteArray("[FORM]\r\nSTATE=2\r\nWIDTH=3000\r\n") << "maximized";
        QTest::newRow("width capped at the screen")
            << QByteArray("[FORM]\r\nSTATE=0\r\nWIDTH=3000\r\n") << "screen width";
        QTest::newRow("ACTIVEPAGE 2 opens Упражнение")
            << QByteArray("[FORM]\r\nACTIVEPAGE=2\r\n") << "exercise page";
        QTest::newRow("ACTIVEPAGE 1 opens Выполнение")
            << QByteArray("[FORM]\r\nACTIVEPAGE=1\r\n") << "execution page";
        QTest::newRow("any text but 0 sets a style") << QByteArray("[MEMO]\r\nFONTBOLD=yes\r\n") << "bold";
        // 16711680 is 0xFF0000. Read as 0x00BBGGRR that is blue 255, green 0 and red 0, while the
        // usual RGB order would make it red.
        QTest::newRow("colour 0x00BBGGRR") << QByteArray("[MEMO]\r\nCOLOREDIT0=16711680\r\n") << "blue input";
        QTest::newRow("error sound, form B")
            << QByteArray("[UPR]\r\nSOUNDFILE=.../Sys/my.wav\r\n") << "sound under the folder";
        QTest::newRow("PANEL1_HEIGHT 0") << QByteArray("[FORM]\r\nPANEL1_HEIGHT=0\r\n[KLAV]\r\nSHOW=0\r\n")
                                         << "lower panel 0";
        QTest::newRow("PANEL1_HEIGHT 120")
            << QByteArray("[FORM]\r\nPANEL1_HEIGHT=120\r\n") << "lower panel 120";
        QTest::newRow("slow-word repeat settings")
            << QByteArray("[CHART]\r\nSWRepWord=1\r\nSWBRDWord=200\r\nSWBRDCopyWord=3\r\n") << "slow words";
        QTest::newRow("SOUND flag") << QByteArray("[UPR]\r\nSOUND=1\r\nUSMP=0\r\n")
                                    << "sound on, punctuation off";
    }
    // The file is written before the window opens, so start-up itself applies the values. Two
    // branches load a second time, because the state they look for is also the one start-up shows
    // without the setting.
    void storedValuesAreApplied()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, check);
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/sys.ini"), ini);
        MainWindow *w = f.open();
        if (check == QLatin1String("maximized")) {
            QVERIFY(w->windowState() & Qt::WindowMaximized);
        } else if (check == QLatin1String("screen width")) {
            // Must hold first: a maximized window would fill the width anyway and prove nothing
            // about the cap.
            QVERIFY(!(w->windowState() & Qt::WindowMaximized));
            // Relies on a screen narrower than the 3000 in the file; on a wider one there would be
            // nothing to cap.
            QCOMPARE(w->width(), w->screen()->availableGeometry().width());
        } else if (check == QLatin1String("exercise page")) {
            // Start-up shows that page anyway: load again over another page.
            w->showPage(Page::Execution);
            w->loadSettings();
            QCOMPARE(w->currentPage(), Page::Exercise);
        } else if (check == QLatin1String("execution page")) {
            QCOMPARE(w->currentPage(), Page::Execution);
        } else if (check == QLatin1String("bold")) {
            QVERIFY(executionPageOf(w)->inputEdit()->font().bold());
        } else if (check == QLatin1String("blue input")) {
            QCOMPARE(executionPageOf(w)->inputEdit()->palette().color(QPalette::Base), QColor(Qt::blue));
        } else if (check == QLatin1String("sound under the folder")) {
            // The leading "..." stands for the data folder, so ".../Sys/my.wav" has to come back
            // as the folder's root followed by "/Sys/my.wav".
            QCOMPARE(part<ErrorSound>(w).chosenFile(), f.folder.root() + QStringLiteral("/Sys/my.wav"));
        } else if (check.startsWith(QLatin1String("lower panel"))) {
            // Parts are counted from 0: "lower panel 120" gives "lower", "panel" and "120", so
            // part 2 is the expected height.
            const int expected = check.section(QLatin1Char(' '), 2).toInt();
            if (expected == 0) {
                // The panel starts closed: open it, then load again.
                w->showPage(Page::Execution);
                auto *split = w->findChild<QSplitter *>(QStringLiteral("Splitter1"));
                const int total = split->sizes().value(0) + split->sizes().value(1);
                split->setSizes({ total - 100, 100 });
                // Shows that the panel is open now, so a height of 0 at the end can only come from
                // loading.
                QVERIFY(w->lowerPanel()->height() > 0);
                w->showPage(Page::Exercise);
                w->loadSettings();
            }
            w->showPage(Page::Execution);
            QCOMPARE(w->lowerPanel()->height(), expected);
        } else if (check == QLatin1String("slow words")) {
            const SlowWordSettings *slow = (&part<SlowWordSettings>(w));
            QVERIFY(slow->repeatTyping());
            QCOMPARE(slow->threshold(), 200);
            QCOMPARE(slow->repeatCount(), 3);
        } else if (check == QLatin1String("sound on, punctuation off")) {
            // The search starts at PanelSt, so a box with the same name elsewhere in the window
            // cannot be found instead.
            QVERIFY(w->findChild<QWidget *>(QStringLiteral("PanelSt"))
                        ->findChild<QCheckBox *>(QStringLiteral("CheckBox3"))
                        ->isChecked());
            QVERIFY(!part<TextOptions>(w).punctuationCounted());
        } else {
            // Without this a misspelt name in a row would pass with nothing checked.
            QFAIL(qPrintable(QStringLiteral("unknown check ") + check));
        }
    }

    void pathsAreStoredShortUnderTheProgramFolder_data()
    {
        QTest::addColumn<bool>("inside");
        QTest::newRow("under the program folder") << true;
        QTest::newRow("elsewhere") << false;
    }
    // Sends a path through saving and loading. Under the data folder it is written as
    // ".../Sys/my.wav", elsewhere in full, and both ways the reopened program has the full path
    // again. No such sound file is created: only the text of the path counts.
    void pathsAreStoredShortUnderTheProgramFolder()
    {
        QFETCH(bool, inside);
        AppFixture f;
        MainWindow *w = f.open();
        const QString file
            = inside ? f.folder.root() + QStringLiteral("/Sys/my.wav") : QStringLiteral("/elsewhere/my.wav");
        part<ErrorSound>(w).setChosenFile(file);
        QVERIFY(closeWithYes(f));
        QCOMPARE(settingsOf(f).value(u"UPR", u"SOUNDFILE"), inside ? QStringLiteral(".../Sys/my.wav") : file);
        w = f.open();
        QCOMPARE(part<ErrorSound>(w).chosenFile(), file);
    }

    // Values are read in order up to the first that is not a number. VYBR=2 is applied, kolsec=1x
    // is reported with its text, and kolerr=5 behind it is never reached, so the error count stays
    // 0.
    void notANumberStopsLoadingThere()
    {
        AppFixture f;
        f.folder.write(
            QStringLiteral("Sys/sys.ini"), "[UPR]\r\nVYBR=2\r\nVYP=0\r\nkolsec=1x\r\nkolerr=5\r\n");
        MainWindow *w = f.open();
        QCOMPARE(f.prompts.records().last().kind, QStringLiteral("error"));
        QVERIFY(f.prompts.records().last().text.contains(QStringLiteral("1x")));
        QCOMPARE(exercisePageOf(w)->selectedIndex(), 2); // read before the bad value
        QCOMPARE(part<TypingSession>(w).errorCount, 0); // after it: not read
    }

    // No at the exit question means staying: close() returns false. Opening the program writes
    // neither file, so their absence shows that the refused exit saved nothing.
    void answeringNoWritesNothing()
    {
        AppFixture f;
        MainWindow *w = f.open();
        f.prompts.pushConfirm(Prompts::Confirm::No);
        QVERIFY(!w->close());
        QVERIFY(!f.folder.exists(QStringLiteral("Sys/sys.ini")));
        QVERIFY(!f.folder.exists(QStringLiteral("Sys/Rich0.rh")));
    }

    // Changes the student in a running program. The order matters: save for the previous one, set
    // the name, then load, which empties the texts and lists the new student has no files for.
    // Options without a stored value keep their present state.
    void newStudentStartsWithEmptyLists()
    {
        AppFixture f;
        MainWindow *w = f.open();
        executionPageOf(w)->hintEdit()->setPlainText(QStringLiteral("мама мыла раму"));
        part<WordLists>(w).setList(WordLists::WordSpeeds, { QStringLiteral("дом 100") });
        part<TextOptions>(w).caseAction()->setChecked(true);
        QVERIFY(w->saveSettings());

        w->setStudentName(QStringLiteral("Петя"));
        w->loadSettings();
        QVERIFY(executionPageOf(w)->hintEdit()->toPlainText().isEmpty());
        QVERIFY(part<WordLists>(w).list(WordLists::WordSpeeds).isEmpty());
        QCOMPARE(part<StatsTable>(w).rowCount(), 3);
        QVERIFY(part<TextOptions>(w).caseCounted()); // as the previous student left it

        // Saving creates the student's folder with the student's own files.
        QVERIFY(w->saveSettings());
        QVERIFY(f.folder.exists(QStringLiteral("Sys/Петя/sys.ini")));
        QVERIFY(f.folder.exists(QStringLiteral("Sys/Петя/LBox4.rh")));
        // The program-wide flag stays in the common file even while a student is named, and must
        // not be copied into the student's own.
        QVERIFY(settingsOf(f).contains(u"UPR", u"sd"));
        QVERIFY(!settingsOf(f, QStringLiteral("Sys/Петя/sys.ini")).contains(u"UPR", u"sd"));
    }

    // The word lists are read when first needed; a list never read is saved as its file holds it,
    // and one changed before it was read keeps what it held.
    void wordListsAreReadWhenNeeded()
    {
        AppFixture f;
        QVERIFY(f.open()->saveSettings()); // not a first run: the lists are read from their files
        const QByteArray problems = QByteArray("\xea\xee\xf2  3\n\xeb\xe5\xf1  1"); // "кот  3", "лес  1"; LF, no last break
        const QByteArray speeds = QByteArray("\xe4\xee\xec 100\n");
        f.folder.write(QStringLiteral("Sys/LBox1.rh"), problems);
        f.folder.write(QStringLiteral("Sys/LBox4.rh"), speeds);
        MainWindow *w = f.open();

        // Nothing has asked for this list since the window opened, so the new word arrives before
        // the file is read. The two stored entries must be joined to it, which makes the three
        // lines expected below.
        part<WordLists>(w).countProblemWords({ QStringLiteral("сон") });
        QVERIFY(w->saveSettings());
        const QStringList saved = textfiles::readLines(f.folder.path(QStringLiteral("Sys/LBox1.rh"))).lines;
        QCOMPARE(saved.size(), 3);
        // Exactly one match for each word: neither lost nor entered twice. The order of the
        // entries is left open.
        QVERIFY(saved.filter(QStringLiteral("кот")).size() == 1 && saved.filter(QStringLiteral("сон")).size() == 1);
        QCOMPARE(f.folder.read(QStringLiteral("Sys/LBox4.rh")), speeds); // never read: not rewritten

        // Another pupil's lists are their own; the first pupil's unread list stays as it was.
        w->setStudentName(QStringLiteral("Петя"));
        w->loadSettings();
        QVERIFY(part<WordLists>(w).list(WordLists::WordSpeeds).isEmpty());
        QCOMPARE(f.folder.read(QStringLiteral("Sys/LBox4.rh")), speeds);
    }

    // A save at the exit that fails keeps the program open: Esc stays, "Повторить" tries again (and
    // closes once the cause is gone), "Выйти без сохранения" closes; nothing on disk is touched.
    void failedSaveAtExitOffersRetry_data()
    {
        // The blocker is written as a file. "Sys/Петя" takes the place of the student's folder,
        // while "Sys/Петя/Rich0.rh/x" turns Rich0.rh into a folder. The second column tells
        // whether the obstacle is removed before the last attempt.
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<bool>("mend");
        QTest::newRow("data folder cannot be made, retried") << QStringLiteral("Sys/Петя") << true;
        QTest::newRow("a list file cannot be written, retried") << QStringLiteral("Sys/Петя/Rich0.rh/x") << true;
        QTest::newRow("a list file cannot be written, left") << QStringLiteral("Sys/Петя/Rich0.rh/x") << false;
    }
    // Tries to close three times: with Esc, with one retry and then Esc, and last with the
    // obstacle removed or the exit without saving. The running total of failure questions tells
    // the paths apart: 1, then 3, then still 3 when mended or 4 when left.
    void failedSaveAtExitOffersRetry()
    {
        QFETCH(QString, blocker);
        QFETCH(bool, mend);
        AppFixture f;
        // A file where a folder is needed (or a folder where a file is): writing fails even for root.
        f.folder.write(blocker, "x");
        // "Sys/Петя" has one slash and "Sys/Петя/Rich0.rh/x" has three, so this is true for the
        // rows where the student's folder can exist.
        const bool folderExists = blocker.count(QLatin1Char('/')) > 1;
        // Gives the failed save something it could spoil: only Rich0.rh is blocked, yet this file
        // must keep its exact bytes too.
        if (folderExists)
            f.folder.write(QStringLiteral("Sys/Петя/sys.ini"), "[UPR]\r\nVYBR=4\r\n");
        MainWindow *w = f.open();
        w->setStudentName(QStringLiteral("Петя"));
        // Counts all failure questions since the fixture was made, not those of the latest
        // attempt, so the expected numbers below add up.
        const auto choices = [&f] {
            int n = 0;
            for (const auto &r : f.prompts.records())
                n += r.kind == QStringLiteral("choice") && r.text.startsWith(QStringLiteral("Настройки не сохранены: "));
            return n;
        };

        // Only the exit question gets an answer; the choice that follows finds the queue empty,
        // which counts as Esc.
        f.prompts.pushConfirm(Prompts::Confirm::Yes); // Esc on the choice
        QVERIFY(!w->close());
        QCOMPARE(choices(), 1);
        f.prompts.pushConfirm(Prompts::Confirm::Yes);
        // 0 picks the first choice. The retry fails and asks again with the queue empty, so this
        // attempt adds two questions: 1 + 2 = 3.
        f.prompts.push(0); // "Повторить", which fails again, then Esc
        QVERIFY(!w->close());
        QCOMPARE(choices(), 3);
        // An override cursor covers the whole program, so a save that fails has to take back the
        // one it set just as a successful save does.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        if (folderExists)
            QCOMPARE(f.folder.read(QStringLiteral("Sys/Петя/sys.ini")), QByteArray("[UPR]\r\nVYBR=4\r\n"));

        f.prompts.pushConfirm(Prompts::Confirm::Yes);
        if (mend) {
            // Takes away whichever obstacle the row made. The blocked Rich0.rh is a folder with a
            // file in it, so it needs a recursive removal.
            if (folderExists)
                QVERIFY(QDir(f.folder.path(QStringLiteral("Sys/Петя/Rich0.rh"))).removeRecursively());
            else
                QVERIFY(QFile::remove(f.folder.path(QStringLiteral("Sys/Петя"))));
            QVERIFY(w->close());
            // Still 3: a save that succeeds asks nothing beyond the exit question.
            QCOMPARE(choices(), 3);
            // The hand-written file had no kolsim, so the key proves that this save went through.
            QVERIFY(settingsOf(f, QStringLiteral("Sys/Петя/sys.ini")).contains(u"UPR", u"kolsim"));
        } else {
            f.prompts.push(1); // "Выйти без сохранения"
            QVERIFY(w->close());
            QCOMPARE(choices(), 4);
            // Relies on the sys.ini written at the start, so a row that is not mended has to be
            // one where the student's folder exists.
            QCOMPARE(f.folder.read(QStringLiteral("Sys/Петя/sys.ini")), QByteArray("[UPR]\r\nVYBR=4\r\n"));
        }
    }

    // The typing time goes on from the stored time after a restart.
    void typingTimeContinuesAfterARestart()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("дом кот лес сон"));
        // Four characters, 1000 of the clock apart, span three full steps, hence the lower limit
        // of 3 seconds below.
        f.typeTimed(QStringLiteral("дом "), 1000);
        // Called by hand, so the result does not hang on when a real timer would fire.
        part<TypingTimer>(w).onClockTick();
        const float before = part<TypingTimer>(w).typingSeconds();
        QVERIFY(before >= 3);
        const QString shown = part<TypingTimer>(w).texts().time;
        QVERIFY(closeWithYes(f));
        QCOMPARE(settingsOf(f).value(u"UPR", u"Vr"), shown);
        // Only whole seconds are stored: 3.9 would be saved as 3. That is why the reopened timer
        // is compared with the truncated value and not with the one before closing.
        QCOMPARE(settingsOf(f).value(u"UPR", u"kolsec"), QString::number(int(before)));

        w = f.open();
        TypingTimer &timer = part<TypingTimer>(w);
        QCOMPARE(timer.texts().time, shown);
        QCOMPARE(timer.typingSeconds(), float(int(before)));
        f.typeTimed(QStringLiteral("кот "), 1000);
        timer.onClockTick();
        // Four more characters add at least three seconds to the stored time, and two more are
        // allowed as slack: from 3 the total has to land between 6 and 8. A timer starting again
        // from zero would stay below that.
        QVERIFY(timer.typingSeconds() >= int(before) + 3);
        QVERIFY(timer.typingSeconds() <= int(before) + 5);
        QCOMPARE(timer.texts().time, formatDuration(timer.typingSeconds()));
    }

    // The load order comes from the window and the save order from a separate function, so a
    // change to the settings table has to be matched in both. An empty list of mismatches means
    // that they agree with the table.
    void everyBlockHasOnePlaceInEachOrder()
    {
        AppFixture f;
        MainWindow *w = f.open();
        QCOMPARE(w->settingsTable().mismatches(w->settingsLoadOrder()), QStringList());
        QCOMPARE(w->settingsTable().mismatches(settingsSaveOrder()), QStringList());
    }

    // What loading relies on: a handler reads values loaded before it.
    void loadOrderKeepsWhatHandlersRead_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("then");
        QTest::newRow("word order before the word said before typing")
            << "exercises.paragraphs" << "speech.sound";
        QTest::newRow("the page before the hint's height") << "shell.page" << "session.hintHeight";
        QTest::newRow("the window texts before their carets") << "session.windowTexts" << "session.carets";
        QTest::newRow("the translated words before their repair") << "translation.lists" << "translation.repair";
        QTest::newRow("the hint's font before hiding its text") << "session.hintFont" << "session.hiddenText";
        QTest::newRow("the colour scheme before the fonts") << "appearance.colours" << "session.hintFont";
        QTest::newRow("the rows before the column widths") << "stats.rows" << "stats.columns";
    }
    void loadOrderKeepsWhatHandlersRead()
    {
        QFETCH(QString, first);
        QFETCH(QString, then);
        AppFixture f;
        MainWindow *w = f.open();
        const QStringList &order = w->settingsLoadOrder();
        // indexOf() gives -1 for a name that is not there, and -1 is below any real index, so a
        // renamed block would pass the comparison below unless its presence is checked first.
        QVERIFY(order.contains(first) && order.contains(then));
        QVERIFY(order.indexOf(first) < order.indexOf(then));
    }

    // The hint window keeps the height it had, whichever page the program closed on.
    void hintHeightSurvivesARestartOntoEachPage_data()
    {
        QTest::addColumn<int>("closedOn");
        QTest::newRow("Упражнение") << int(Page::Exercise);
        QTest::newRow("Выполнение") << int(Page::Execution);
        QTest::newRow("Статистика") << int(Page::Statistics);
    }
    void hintHeightSurvivesARestartOntoEachPage()
    {
        QFETCH(int, closedOn);
        AppFixture f;
        MainWindow *w = f.open();
        w->showPage(Page::Execution);
        QSplitter *split = executionPageOf(w)->splitter();
        split->setSizes({ 150, split->sizes().value(0) + split->sizes().value(1) - 150 });
        QCOMPARE(split->sizes().value(0), 150);
        // For two of the three rows the splitter is out of sight when the settings are saved, and
        // the height written must still be 150.
        w->showPage(Page(closedOn));
        QVERIFY(closeWithYes(f));
        QCOMPARE(settingsOf(f).value(u"FORM", u"RICHEDIT1_HEIGHT"), QStringLiteral("150"));

        // Twice: a height that drifts shows only after the second restart.
        int inputHeight = -1;
        for (int run = 0; run < 2; ++run) {
            w = f.open();
            // A splitter has its real sizes only after the window has been laid out and shown, so
            // the heights are read after this wait.
            QVERIFY(QTest::qWaitForWindowExposed(w));
            w->showPage(Page::Execution);
            QCOMPARE(executionPageOf(w)->splitter()->sizes().value(0), 150);
            const int input = executionPageOf(w)->splitter()->sizes().value(1);
            // The hint must not keep its height at the cost of the input window.
            QVERIFY(input > 200);
            // In the first run inputHeight is still -1 and there is nothing to compare; the second
            // run has to repeat the first one's height.
            QVERIFY(inputHeight < 0 || input == inputHeight);
            inputHeight = input;
            w->showPage(Page(closedOn));
            QVERIFY(closeWithYes(f));
            QCOMPARE(settingsOf(f).value(u"FORM", u"RICHEDIT1_HEIGHT"), QStringLiteral("150"));
        }
    }

    // A new pupil types in the designed fonts, not in the toolkit's default.
    void firstRunUsesTheDefaultFontGroups()
    {
        AppFixture f;
        MainWindow *w = f.open();
        for (const char *name : { "JvRichEdit0", "JvRichEdit1", "JvRichEditUp1" }) {
            const QWidget *window = w->findChild<QWidget *>(QLatin1String(name));
            // font() names the font that was asked for, even where it is not installed; QFontInfo
            // below tells which one is really drawn.
            QCOMPARE(window->font().family(), QStringLiteral("Times New Roman"));
            QCOMPARE(window->font().pointSize(), 12);
            // Where the named font is missing, its metric twin draws it.
            if (!QFontDatabase::hasFamily(QStringLiteral("Times New Roman")))
                QCOMPARE(QFontInfo(window->font()).family(), QStringLiteral("Liberation Serif"));
        }
        QVERIFY(closeWithYes(f));
        // The three windows keep their fonts in separate sections, and all of them have to be
        // written on the first close.
        for (const char *section : { "MEMO", "RICHEDIT", "UPR_FONT" }) {
            QCOMPARE(settingsOf(f).value(QString::fromLatin1(section), u"FONTNAME"), QStringLiteral("Times New Roman"));
            QCOMPARE(settingsOf(f).value(QString::fromLatin1(section), u"FONTSIZE"), QStringLiteral("12"));
        }
    }

    // The dark scheme is one flag: the option labels of the information panel follow it.
    void restoredDarkSchemeReachesTheOptionLabels()
    {
        AppFixture f;
        // Only the flag is stored, with no colours, so all that is checked below has to follow
        // from it alone.
        f.folder.write(QStringLiteral("Sys/sys.ini"), "[FORM]\r\nCOLORSHEMEBLACK=1\r\n");
        MainWindow *w = f.open();
        QVERIFY(part<Appearance>(w).dark());
        QVERIFY(w->findChild<TextOptionsBar *>()->darkScheme());
        QVERIFY(part<TypingSession>(w).options().darkScheme);
        // 65280 is 0x00FF00, pure green: the middle byte is green whichever end the red is on.
        QCOMPARE(part<HintStyle>(w).highlightColour(), StoredColour::toColour(65280));
        QVERIFY(closeWithYes(f));
        QCOMPARE(settingsOf(f).value(u"FORM", u"COLORSHEMEBLACK"), QStringLiteral("1"));
    }

    // Changes the colour through the menu action, which needs the input window to have the
    // keyboard focus. The new colour has to reach the window, the current scheme and, after
    // closing, two keys in the file.
    void backgroundColourOfTheInputWindowBecomesTheSchemes()
    {
        AppFixture f;
        MainWindow *w = f.open();
        w->showPage(Page::Execution);
        w->activateWindow();
        executionPageOf(w)->inputEdit()->setFocus();
        QApplication::setActiveWindow(w);
        // Some platforms give a test window no focus; the action would then have no input window
        // to work on, so the test is skipped and not failed.
        if (QApplication::focusWidget() != executionPageOf(w)->inputEdit())
            QSKIP("no keyboard focus on this platform");
        f.prompts.push(QColor(Qt::yellow));
        w->actions()->action(QStringLiteral("ActionColorEdit"))->trigger();
        QCOMPARE(executionPageOf(w)->inputEdit()->palette().color(QPalette::Base), QColor(Qt::yellow));
        QCOMPARE(part<Appearance>(w).schemes().inputBackground[0], QColor(Qt::yellow));
        QVERIFY(closeWithYes(f));
        // Yellow is red 255, green 255 and blue 0, which is 0x00FFFF in the stored 0x00BBGGRR
        // order, written in decimal as 65535. Scheme 0 of the array has the number 1 in its key.
        QCOMPARE(settingsOf(f).value(u"FORM", u"ColorScheme1Color_2"), QString::number(0x00ffff));
        QCOMPARE(settingsOf(f).value(u"MEMO", u"COLOREDIT0"), QString::number(0x00ffff));
    }
};

// Makes the QApplication that the widgets need and runs the slots. The class with Q_OBJECT sits in
// a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestSettings)
#include "test_settings.moc"
