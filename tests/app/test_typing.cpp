/*
 * Opens the real main window on a test folder, types into the input pane and checks how the
 * session judges it. Most tests go through Typing, whose constructor sets the options, puts the
 * text into the hint pane and restarts the session at the first word; the chord test opens
 * exercise 1 instead. The outcome is read back from the session's counters and word lists, from
 * the colour of the typed characters and from the highlighted word. The blank after a word gets
 * that word judged, which is why the typed strings mostly end in one.
 */
#include "AppFixture.h"
#include "TypingHelpers.h"

#include "exercises/TextOptions.h"
#include "session/TypingSession.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/TypingEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>

namespace {

struct Typing
{
    AppFixture f;
    MainWindow *w;
    TypingSession *session;
    TextOptions *options;
    TypingEdit *hint;
    TypingEdit *input;

    Typing(const QString &text, bool wordOrder, bool punctuation = true)
    {
        w = f.open();
        session = (&part<TypingSession>(w));
        options = (&part<TextOptions>(w));
        hint = executionPageOf(w)->hintEdit();
        input = executionPageOf(w)->inputEdit();
        // Both options are set before the text goes in and the session restarts, so the restart
        // already runs under the options of the case.
        options->punctuationAction()->setChecked(punctuation);
        options->wordOrderAction()->setChecked(wordOrder);
        w->showPage(Page::Execution);
        hint->setPlainText(text);  // free mode: the user's own text
        session->restartAtFirstWord(false);
    }

    // QTextCursor::charFormat describes the character before the cursor, so the cursor goes to pos
    // + 1: colourAt(0) reads the first character. The typed text must be longer than pos.
    QColor colourAt(int pos) const
    {
        QTextCursor c(input->document());
        c.setPosition(pos + 1);
        return c.charFormat().foreground().color();
    }
    QString highlighted() const { return session->currentWord; }
};

} // namespace

class TestTyping : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void judgesWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wordOrder");
        QTest::addColumn<bool>("punctuation");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QStringList>("errorWords");

        const QString mama = QStringLiteral("мама мыла раму");
        QTest::newRow("order on, right words") << mama << true << true << QStringLiteral("мама мыла ") << 0 << QStringList();
        // «раму» does stand in the text, only later, so the error counts but no error word is
        // recorded.
        QTest::newRow("order on, word out of place") << mama << true << true << QStringLiteral("мама раму ") << 1 << QStringList();
        // «рама» stands nowhere in the text. What is recorded is «мыла», the word due at that
        // place, not the word typed.
        QTest::newRow("order on, wrong word records the expected one")
            << mama << true << true << QStringLiteral("мама рама ") << 1 << QStringList{QStringLiteral("мыла")};
        QTest::newRow("order off, any order") << mama << false << true << QStringLiteral("раму мама ") << 0 << QStringList();
        // Without an order no single word is due, so the nearest one is recorded: «раму» is one
        // letter away from «рамы».
        QTest::newRow("order off, records the most similar")
            << mama << false << true << QStringLiteral("рамы ") << 1 << QStringList{QStringLiteral("раму")};
        // The second blank ends no word. Were it judged, an empty word would be held against
        // «мыла» and count as an error.
        QTest::newRow("two blanks judge once") << mama << true << true << QStringLiteral("мама  мыла ") << 0 << QStringList();
        QTest::newRow("punctuation off ignores the full stop")
            << QStringLiteral("мама мыла раму.") << true << false << QStringLiteral("мама мыла раму ") << 0 << QStringList();
        QTest::newRow("punctuation on wants the full stop")
            << QStringLiteral("мама мыла раму.") << true << true << QStringLiteral("мама мыла раму ") << 1
            << QStringList{QStringLiteral("раму.")};
        // The line break typed after the hyphen drops out and the halves make «пере-нос», with the
        // hyphen kept.
        QTest::newRow("hyphenated line break is one word")
            << QStringLiteral("пере-нос дом") << true << true << QStringLiteral("пере-\rнос дом ") << 0 << QStringList();
        // With punctuation off this text has no word to type, yet «кот» still counts as an error.
        // The list then holds one empty string, which is not equal to an empty list.
        QTest::newRow("no countable word records the empty word")
            << QStringLiteral("... , !") << true << false << QStringLiteral("кот ") << 1 << QStringList{QString()};
    }
    void judgesWords()
    {
        QFETCH(QString, text);
        QFETCH(bool, wordOrder);
        QFETCH(bool, punctuation);
        QFETCH(QString, typed);
        QFETCH(int, errors);
        QFETCH(QStringList, errorWords);
        Typing t(text, wordOrder, punctuation);
        typeText(t.input, typed);
        QCOMPARE(t.session->errorCount, errors);
        QCOMPARE(t.session->sessionErrorWords, errorWords);
    }

    // An Alt chord that is no command where it is pressed types nothing and counts nothing: a stray
    // letter would be a wrong word in the statistics.
    void chordsThatAreNoCommandTypeNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("morseFolder");
        QTest::newRow("Shift+Alt+S outside exercises 99 and 100")
            << int(Qt::Key_S) << int(Qt::ShiftModifier | Qt::AltModifier) << true;
        QTest::newRow("Alt+Q") << int(Qt::Key_Q) << int(Qt::AltModifier) << true;
        QTest::newRow("Alt+M without the Morse folder") << int(Qt::Key_M) << int(Qt::AltModifier) << false;
        QTest::newRow("Ctrl+Alt+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::AltModifier) << true;
    }
    void chordsThatAreNoCommandTypeNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, morseFolder);
        AppFixture f;
        // The folder has to go before the window opens, so that the program starts without it.
        if (!morseFolder)
            QVERIFY(QDir(f.folder.path(QStringLiteral("Morse"))).removeRecursively());
        MainWindow *w = f.openExercise1(QStringLiteral("мама мыла раму"));
        auto *input = executionPageOf(w)->inputEdit();
        // Qt matches shortcuts against the active window, so the chord is pressed only once the
        // window is active and the input has the focus.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        input->setFocus();
        TypingSession &session = part<TypingSession>(w);
        typeText(input, QStringLiteral("мама "));
        const int characters = session.characterCount;
        const QString lastWord = session.lastTypedWord;
        QTest::keyClick(input, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(input->toPlainText(), QStringLiteral("мама "));
        QCOMPARE(session.characterCount, characters);
        QCOMPARE(session.lastTypedWord, lastWord);
        QCOMPARE(session.errorCount, 0);
        // A stray letter left over from the chord would spoil this word, so «мыла» judged right
        // confirms that nothing slipped in.
        typeText(input, QStringLiteral("мыла "));
        QCOMPARE(session.errorCount, 0);
    }

    void wrongWordsAreRedMisplacedBlue()
    {
        Typing t(QStringLiteral("мама мыла раму"), true);
        // «мама» takes positions 0 to 3, «раму» starts at 5 and «рама» at 10. «раму» is in the
        // text but not due yet, hence blue; «рама» is not in it at all, hence red.
        typeText(t.input, QStringLiteral("мама раму рама "));
        QCOMPARE(t.colourAt(0), t.input->defaultTextColor());
        QCOMPARE(t.colourAt(5), QColor(0, 0, 255));
        QCOMPARE(t.colourAt(10), QColor(255, 0, 0));
    }

    void errorSoundOnlyWhenTheBoxIsTicked()
    {
        Typing t(QStringLiteral("мама мыла раму"), true);
        QSignalSpy sound(t.session, &TypingSession::errorSound);
        typeText(t.input, QStringLiteral("рама "));
        QCOMPARE(sound.size(), 0);
        t.w->findChild<QCheckBox *>(QStringLiteral("CheckBox3"))->setChecked(true);
        typeText(t.input, QStringLiteral("рама "));
        // The spy counts over the whole test, so 1 means that the first wrong word, typed with the
        // box unticked, gave no signal.
        QCOMPARE(sound.size(), 1);
    }

    void backspacesCountErrorsAndTurnTypingGreen()
    {
        Typing t(QStringLiteral("мама мыла раму"), true);
        // Four backspaces take the x's away again, so «абвгд» lands on positions 4 to 8. The
        // errors come from the backspaces, as no word is ended by a blank here: four of them make
        // 2.
        typeText(t.input, QStringLiteral("мамаxxxx\b\b\b\bабвгд"));
        QCOMPARE(t.session->errorCount, 2);
        // "мама" then four green characters, then the default colour again.
        for (int i = 4; i < 8; ++i)
            QCOMPARE(t.colourAt(i), QColor(0, 128, 0));
        QCOMPARE(t.colourAt(8), t.input->defaultTextColor());
    }

    void highlightWrapsAfterTheLastWord()
    {
        Typing t(QStringLiteral("мама мыла раму"), true);
        QCOMPARE(t.highlighted(), QStringLiteral("мама"));
        typeText(t.input, QStringLiteral("мама мыла "));
        QCOMPARE(t.highlighted(), QStringLiteral("раму"));
        typeText(t.input, QStringLiteral("раму "));
        QCOMPARE(t.highlighted(), QStringLiteral("мама"));
        // lastRightWord counts the words of the text from 1, so the third word gives 3 and the
        // first word of the next round gives 1 again.
        QCOMPARE(t.session->lastRightWord, 3);
        typeText(t.input, QStringLiteral("мама "));
        QCOMPARE(t.session->errorCount, 0);
        QCOMPARE(t.session->lastRightWord, 1);
    }

    void repetitionNeedsThreeRightWords()
    {
        Typing t(QStringLiteral("мама мыла раму"), true);
        t.options->setRepeatTarget(3);
        typeText(t.input, QStringLiteral("мама мама "));
        QCOMPARE(t.highlighted(), QStringLiteral("мама"));
        typeText(t.input, QStringLiteral("рама "));  // a wrong try does not reset the count
        QCOMPARE(t.session->errorCount, 1);
        // This is the third right «мама», with the wrong try in between. Had «рама» reset the
        // count, «мама» would still be highlighted.
        typeText(t.input, QStringLiteral("мама "));
        QCOMPARE(t.highlighted(), QStringLiteral("мыла"));
        QCOMPARE(t.session->lastRightWord, 1);
    }

    void emptyingTheInputResetsAndCountsProblemWords()
    {
        Typing t(QStringLiteral("мама мыла раму"), true);
        typeText(t.input, QStringLiteral("мама рама "));
        QCOMPARE(t.session->errorCount, 1);
        // With everything selected, one backspace empties the input at once. The reset wins over
        // the error count: it ends at 0.
        t.input->selectAll();
        typeText(t.input, QStringLiteral("\b"));
        QCOMPARE(t.session->errorCount, 0);
        // -1 stands for no right word yet, as word numbers start at 1.
        QCOMPARE(t.session->lastRightWord, -1);
        QCOMPARE(t.highlighted(), QStringLiteral("мама"));
        QVERIFY(t.session->sessionErrorWords.isEmpty());
        // «рама» was typed where «мыла» was due, so «мыла» moves from the session's error words to
        // the problem words, followed by two blanks and its count.
        QCOMPARE(part<WordLists>(t.w).list(WordLists::ProblemWords), QStringList{QStringLiteral("мыла  1")});
    }
};

QTEST_MAIN(TestTyping)
#include "test_typing.moc"
