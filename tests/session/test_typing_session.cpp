#include "platform/Clock.h"
#include "session/TypingSession.h"
#include "session/TypingTimer.h"
#include "stats/WordListRules.h"
#include "stats/WordLists.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

QString times(const QString &s, int n)
{
    QString out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The hint and input windows as bare documents, driven as the input window drives
// the session: every key reaches onInputKey first and is inserted unless swallowed,
// every change of the input reaches onInputChanged, and a change of the hint not
// made under the session's guard counts as the pupil's edit. Keys come 200 ms apart.
struct SessionRig
{
    // The order of the members matters: the timer takes the clock's address and the session those
    // of the documents and the lists, so these are built earlier and outlive them. The connections
    // have the session as their context and end with it, before the documents go.
    QTextDocument hint;
    QTextDocument input;
    ManualClock clock;
    TypingTimer timer { &clock };
    WordLists lists;
    TypingSession session { &hint, &input, &lists };
    // One cursor serves as the caret for the whole test. It stays where the last edit left it, so
    // successive calls of type() continue each other.
    QTextCursor caret { &input };
    QStringList hiddenRequests;

    explicit SessionRig(const TypingSession::Options &options)
    {
        // A document reports where it changed only once it has a layout, as it has in
        // a window; the hint display relies on that report to read the text anew.
        hint.documentLayout();
        input.documentLayout();
        session.setTimer(&timer);
        session.setOptions(options);
        QObject::connect(&input, &QTextDocument::contentsChanged, &session, &TypingSession::onInputChanged);
        QObject::connect(&hint, &QTextDocument::contentsChanged, &session, [this] {
            // Hint changes made under a guard are the session's own. Passing them on would make
            // placing a text look like an edit by the pupil.
            if (!session.display().guarded())
                session.onHintChangedByUser();
        });
        // The session only asks for the text to be hidden or shown; the option changes here.
        // setOptions takes a whole set, so the current options are copied and one field is
        // changed, which keeps the test's other choices.
        QObject::connect(&session, &TypingSession::setHiddenRequested, &session, [this](bool hide) {
            hiddenRequests.append(hide ? QStringLiteral("hide") : QStringLiteral("show"));
            TypingSession::Options o = session.options();
            o.hidden = hide;
            session.setOptions(o);
        });
        // The injected Enter takes the same way as a typed one: it advances the clock, is offered
        // to onInputKey and may end in the input document.
        QObject::connect(&session, &TypingSession::enterInjectionRequested, &session,
            [this] { key(TypingSession::Enter); });
    }

    // As starting an exercise: the text goes in under the guard, then the word list,
    // the shuffle and the first highlight.
    void placeText(const QString &text)
    {
        {
            // The inner block ends the guard right after the text is set, before the word list is
            // built from it.
            HintDisplay::Guard g(session.display());
            hint.setPlainText(text);
        }
        // The list comes first because the shuffle and the highlight work on its words. With a
        // shuffle in between, the highlight starts at the first word of the new order.
        session.buildWordList();
        if (session.options().autoShuffle)
            session.shuffleWords();
        session.highlightNextWord(false, true);
    }

    // Returning early means the session has taken the key and the document stays as it is. The
    // session is given the caret as it stands before the edit.
    void key(QChar k)
    {
        // The clock moves before the session sees the key, so consecutive keys are 200 ms apart
        // when they are timed.
        clock.advance(200);
        if (session.onInputKey(k, caret.position(), caret.hasSelection()))
            return;
        if (k == TypingSession::Backspace) {
            // With a selection this removes the selected text instead of one character, which is
            // what emptyInput relies on.
            caret.deletePreviousChar();
        } else if (k == TypingSession::Enter) {
            caret.insertBlock();
        } else {
            QTextCharFormat f;
            const QColor typing = session.typingColor();
            // The colour is always set explicitly. Without a format, the new character would take
            // over that of the text before it, and a letter typed after a red word would read as
            // wrong. An invalid typing colour means the window's own, black here.
            f.setForeground(typing.isValid() ? typing : QColor(Qt::black));
            caret.insertText(QString(k), f);
        }
    }

    // '\r' is Enter, '\b' Backspace.
    void type(const QString &keys)
    {
        for (QChar k : keys)
            key(k == QLatin1Char('\r')       ? TypingSession::Enter
                    : k == QLatin1Char('\b') ? TypingSession::Backspace
                                             : k);
    }

    // Empties the input with one key and one change. Single Backspaces would each be a key for the
    // session to judge, and they can count as errors.
    void emptyInput()
    {
        caret.select(QTextCursor::Document);
        key(TypingSession::Backspace);
    }

    // One letter per character of the input from `from` on: '.' the window's colour,
    // 'r' wrong, 'b' out of place, 'g' corrected. Line breaks carry no colour and read '.'.
    QString marks(int from) const
    {
        QString out;
        // A QTextDocument always ends with a paragraph separator of its own, which characterCount
        // includes; the - 1 leaves it out.
        for (int pos = from; pos < input.characterCount() - 1; ++pos) {
            if (input.characterAt(pos) == QChar::ParagraphSeparator) {
                out += QLatin1Char('.');
                continue;
            }
            // QTextCursor takes only a non-const document; the cursor is used here for reading
            // alone.
            QTextCursor c(const_cast<QTextDocument *>(&input));
            c.setPosition(pos);
            // charFormat describes the character before the cursor's position, so the cursor has
            // to stand at pos + 1 to read the one at pos.
            c.setPosition(pos + 1, QTextCursor::KeepAnchor);
            const QColor colour = c.charFormat().foreground().color();
            // A colour that matches none of the known ones gives '?', so an unexpected colour
            // fails the comparison and does not pass as plain text.
            if (colour == session.wrongColor())
                out += QLatin1Char('r');
            else if (colour == session.misplacedColor())
                out += QLatin1Char('b');
            else if (colour == session.correctedColor())
                out += QLatin1Char('g');
            else if (colour == QColor(Qt::black))
                out += QLatin1Char('.');
            else
                out += QLatin1Char('?');
        }
        return out;
    }
};

// Sets the word order alone; the tests rely on the default options for whatever they do not set
// themselves.
TypingSession::Options orderedOptions(bool wordOrder = true)
{
    TypingSession::Options o;
    o.wordOrder = wordOrder;
    return o;
}

// Makes two texts comparable whatever their order and line breaks. Repeated words stay in the
// list, so a lost or doubled word is noticed.
QStringList sortedWords(const QString &text)
{
    QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    return words;
}

} // namespace

class TestTypingSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void judgesWordEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wordOrder");
        QTest::addColumn<bool>("caseCounted");
        QTest::addColumn<QString>("prefix"); // typed first, right throughout
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QStringList>("errorWords");
        QTest::addColumn<QString>("marks"); // over what `typed` left in the input

        const QString mama = QStringLiteral("мама мыла раму");
        const QString Mama = QStringLiteral("Мама мыла Раму");
        const QString none;
        const QString longRight = times(QStringLiteral("мама мыла раму "), 14);
        const QString longLines = times(QStringLiteral("мама\rмыла\rраму\r"), 14);
        const QString longMama = times(QStringLiteral("Мама мыла Раму "), 14);
        const QString longHyphen = times(QStringLiteral("пере-нос дом "), 17);
        const QString longWord = QStringLiteral("мама превысокомногорассмотрительствующий раму");

        QTest::newRow("blank ends a right word")
            << mama << true << false << none << "мама мыла " << 0 << QStringList() << "..........";
        QTest::newRow("blank ends a wrong word: red, the expected word recorded")
            << mama << true << false << none << "мама рама " << 1 << QStringList { "мыла" } << ".....rrrr.";
        QTest::newRow("a word out of place: blue, nothing recorded")
            << mama << true << false << none << "мама раму " << 1 << QStringList() << ".....bbbb.";
        QTest::newRow("Enter ends a word")
            << mama << true << false << none << "мама\rрама\r" << 1 << QStringList { "мыла" } << ".....rrrr.";
        QTest::newRow("a tab does not end a word")
            << mama << true << false << none << "мама\tмыла " << 1 << QStringList { "мама" } << "rrrrrrrrr.";
        QTest::newRow("a tab inside a hint word belongs to it")
            << QStringLiteral("мама\tмыла раму") << true << false << none << "мама\tмыла раму " << 0
            << QStringList() << "...............";
        QTest::newRow("a tab before the blank is trimmed off")
            << mama << true << false << none << "мама\t " << 0 << QStringList() << "......";
        QTest::newRow("two blanks judge once")
            << mama << true << false << none << "мама  мыла " << 0 << QStringList() << "...........";
        QTest::newRow("a blank before the first word judges nothing")
            << mama << true << false << none << " мама " << 0 << QStringList() << "......";
        QTest::newRow("a line break after a hyphen waits for the whole word")
            << QStringLiteral("пере-нос дом") << true << false << none << "пере-\rнос дом " << 0
            << QStringList() << "..............";
        QTest::newRow("backspaces: two count an error, corrections are green up to the word end")
            << mama << true << false << none << "маxxxx\b\b\b\bма " << 2 << QStringList() << "..gg.";
        QTest::newRow("order off: any order is right")
            << mama << false << false << none << "раму мама " << 0 << QStringList() << "..........";
        QTest::newRow("order off: a wrong word records the most similar")
            << mama << false << false << none << "рамы " << 1 << QStringList { "раму" } << "rrrr.";

        QTest::newRow("case off: any case is right")
            << Mama << true << false << none << "МАМА мыла раму " << 0 << QStringList() << "...............";
        QTest::newRow("case off: the recorded word is lower-cased")
            << Mama << true << false << none << "мама мыла рама " << 1 << QStringList { "раму" }
            << "..........rrrr.";
        QTest::newRow("case on: a lower-case word is wrong")
            << Mama << true << true << none << "мама " << 1 << QStringList { "Мама" } << "rrrr.";
        QTest::newRow("case on: the text's own case is right")
            << Mama << true << true << none << "Мама мыла Раму " << 0 << QStringList() << "...............";
        QTest::newRow("case on: the recorded word keeps its case")
            << Mama << true << true << none << "Мама мыла рама " << 1 << QStringList { "Раму" }
            << "..........rrrr.";
        QTest::newRow("case on, order off: the most similar keeps its case")
            << Mama << false << true << none << "раму " << 1 << QStringList { "Раму" } << "rrrr.";

        // Beyond the 200th character only the end of the input is read.
        QTest::newRow("past 200: a right word")
            << mama << true << false << longRight << "мама мыла " << 0 << QStringList() << "..........";
        QTest::newRow("past 200: a wrong word") << mama << true << false << longRight << "мама рама " << 1
                                                << QStringList { "мыла" } << ".....rrrr.";
        QTest::newRow("past 200: a word out of place")
            << mama << true << false << longRight << "мыла " << 1 << QStringList() << "bbbb.";
        QTest::newRow("past 200, typed in lines") << mama << true << false << longLines << "мама\rрама\r" << 1
                                                  << QStringList { "мыла" } << ".....rrrr.";
        QTest::newRow("past 200, case off")
            << Mama << true << false << longRight << "МАМА мыла " << 0 << QStringList() << "..........";
        QTest::newRow("past 200, case on: wrong case")
            << Mama << true << true << longMama << "мама " << 1 << QStringList { "Мама" } << "rrrr.";
        QTest::newRow("past 200, case on: right case")
            << Mama << true << true << longMama << "Мама мыла " << 0 << QStringList() << "..........";
        QTest::newRow("past 200: a line break after a hyphen")
            << QStringLiteral("пере-нос дом") << true << false << longHyphen << "пере-\rнос дом " << 0
            << QStringList() << "..............";
        QTest::newRow("past 200: a long word")
            << longWord << true << false << times(longWord + QLatin1Char(' '), 5)
            << "мама превысокомногорассмотрительствующий " << 0 << QStringList() << QString(41, u'.');
        QTest::newRow("past 200, order off")
            << mama << false << false << longRight << "рамы " << 1 << QStringList { "раму" } << "rrrr.";
    }
    void judgesWordEnds()
    {
        QFETCH(QString, text);
        QFETCH(bool, wordOrder);
        QFETCH(bool, caseCounted);
        QFETCH(QString, prefix);
        QFETCH(QString, typed);
        QFETCH(int, errors);
        QFETCH(QStringList, errorWords);
        QFETCH(QString, marks);

        TypingSession::Options o = orderedOptions(wordOrder);
        o.caseCounted = caseCounted;
        SessionRig rig(o);
        rig.placeText(text);
        rig.type(prefix);
        QCOMPARE(rig.session.errorCount, 0);
        if (!prefix.isEmpty())
            QVERIFY(rig.caret.position() > 200);
        const int from = rig.caret.position();

        rig.type(typed);
        QCOMPARE(rig.session.errorCount, errors);
        QCOMPARE(rig.session.sessionErrorWords, errorWords);
        QCOMPARE(rig.marks(from), marks);
    }

    // The walk through the text: which word is current after each typed part.
    // Each error is reported with the word the text wanted there, for those who hear the errors
    // rather than see their colour.
    void namesTheWordExpected_data()
    {
        QTest::addColumn<bool>("wordOrder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("wrong: the word expected here") << true << "мама рама " << QStringList { "рама>мыла" };
        QTest::newRow("out of place: the word expected here") << true << "мама раму " << QStringList { "раму>мыла" };
        QTest::newRow("order off: the most like it") << false << "рамы " << QStringList { "рамы>раму" };
        QTest::newRow("order off: none like it") << false << "кот " << QStringList { "кот>" };
        QTest::newRow("right words: none") << true << "мама мыла " << QStringList {};
    }
    void namesTheWordExpected()
    {
        QFETCH(bool, wordOrder);
        QFETCH(QString, typed);
        QFETCH(QStringList, reported);
        SessionRig rig(orderedOptions(wordOrder));
        rig.placeText(QStringLiteral("мама мыла раму"));
        QStringList got;
        connect(&rig.session, &TypingSession::wrongWordTyped, this,
            [&got](const QString &t, const QString &e) { got << t + QLatin1Char('>') + e; });
        rig.type(typed);
        QCOMPARE(got, reported);
    }

    void highlightWalk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("lastRightWord");
        QTest::newRow("start") << "мама мыла раму"
                               << ""
                               << "мама" << -1;
        QTest::newRow("after a right word") << "мама мыла раму"
                                            << "мама "
                                            << "мыла" << 1;
        QTest::newRow("a wrong word keeps the highlight") << "мама мыла раму"
                                                          << "мама рама "
                                                          << "мыла" << 1;
        QTest::newRow("after the last word the first again") << "мама мыла раму"
                                                             << "мама мыла раму "
                                                             << "мама" << 3;
        QTest::newRow("and on round the text") << "мама мыла раму"
                                               << "мама мыла раму мама "
                                               << "мыла" << 1;
        QTest::newRow("over lines") << "мама\nмыла\n\nраму"
                                    << "мама мыла "
                                    << "раму" << 2;
    }
    void highlightWalk()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QString, current);
        QFETCH(int, lastRightWord);
        SessionRig rig(orderedOptions());
        rig.placeText(text);
        rig.type(typed);
        QCOMPARE(rig.session.currentWord, current);
        QCOMPARE(rig.session.lastRightWord, lastRightWord);
        QCOMPARE(rig.session.display().text().mid(rig.session.display().markStart(),
                     rig.session.display().markEnd() - rig.session.display().markStart()),
            current);
    }

    void startFromCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("lastRightWord");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("next");
        const QString four = QStringLiteral("один два три четыре");
        QTest::newRow("in the middle of the third word") << four << 10 << "три" << 2 << 3 << "четыре";
        QTest::newRow("at the start") << four << 0 << "один" << -1 << 1 << "два";
        QTest::newRow("right after the second word") << four << 8 << "два" << 1 << 2 << "три";
        QTest::newRow("after the blank before the last word") << four << 13 << "четыре" << 3 << 4 << "один";
        QTest::newRow("beyond the text") << four << 100 << "четыре" << 3 << 4 << "один";
        QTest::newRow("at the start of a line") << "один\nдва\nтри" << 9 << "три" << 2 << 3 << "один";
    }
    void startFromCaret()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, current);
        QFETCH(int, lastRightWord);
        QFETCH(int, expected);
        QFETCH(QString, next);
        SessionRig rig(orderedOptions());
        rig.placeText(text);
        rig.type(QStringLiteral("один "));
        rig.session.startFromCaret(caret);
        QCOMPARE(rig.session.currentWord, current);
        QCOMPARE(rig.session.lastRightWord, lastRightWord);
        QCOMPARE(rig.session.expectedWord(), expected);
        rig.type(current + QLatin1Char(' '));
        QCOMPARE(rig.session.errorCount, 0);
        QCOMPARE(rig.session.lastRightWord, expected);
        QCOMPARE(rig.session.currentWord, next);
    }

    void showAtLineEnd_data()
    {
        QTest::addColumn<bool>("wordOrder");
        QTest::addColumn<bool>("showAtEnd");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("hiddenAfter");
        const QStringList none;
        QTest::newRow("the last word and a blank show the text")
            << true << true << true << "мама мыла раму " << QStringList { "show" } << false;
        // The blank has already ended "раму" and shown the text, so the Enter finds it shown and
        // hides it.
        QTest::newRow("the next Enter hides it again")
            << true << true << true << "мама мыла раму \r" << QStringList { "show", "hide" } << true;
        // Here the Enter itself ends the last word, and it brings no request at all, neither to
        // show nor to hide.
        QTest::newRow("Enter ending the last word does not show it")
            << true << true << true << "мама мыла раму\r" << none << true;
        QTest::newRow("a word before the last shows nothing")
            << true << true << true << "мама мыла " << none << true;
        QTest::newRow("a wrong last word shows nothing")
            << true << true << true << "мама мыла рама " << none << true;
        // Hiding on Enter does not need the last word: "мама" is the first of three, and it is
        // enough that the text is shown.
        QTest::newRow("Enter while shown hides")
            << true << true << false << "мама\r" << QStringList { "hide" } << true;
        QTest::newRow("option off: Enter leaves the text shown")
            << true << false << false << "мама\r" << none << false;
        QTest::newRow("option off: the last word leaves it hidden")
            << true << false << true << "мама мыла раму " << none << true;
        QTest::newRow("order off: Enter leaves the text shown")
            << false << true << false << "мама\r" << none << false;
        QTest::newRow("order off: the last word leaves it hidden")
            << false << true << true << "мама мыла раму " << none << true;
    }
    void showAtLineEnd()
    {
        QFETCH(bool, wordOrder);
        QFETCH(bool, showAtEnd);
        QFETCH(bool, hidden);
        QFETCH(QString, typed);
        QFETCH(QStringList, requests);
        QFETCH(bool, hiddenAfter);
        TypingSession::Options o = orderedOptions(wordOrder);
        o.showAtLineEnd = showAtEnd;
        o.hidden = hidden;
        SessionRig rig(o);
        rig.placeText(QStringLiteral("мама мыла раму"));
        rig.type(typed);
        // The whole list is compared, so a repeated or additional request fails the row too.
        QCOMPARE(rig.hiddenRequests, requests);
        QCOMPARE(rig.session.options().hidden, hiddenAfter);
    }

    void autoShuffleWhenTheLastWordWraps_data()
    {
        QTest::addColumn<bool>("autoShuffle");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("shuffled");
        QTest::addColumn<QString>("current"); // when not shuffled
        QTest::newRow("on: the last word shuffles the text into one line")
            << true << 0 << "один два три четыре " << true << "";
        QTest::newRow("off: the text stays and the walk starts over")
            << false << 0 << "один два три четыре " << false << "один";
        QTest::newRow("on: a word before the last does not shuffle")
            << true << 0 << "один два три " << false << "четыре";
        QTest::newRow("on: a wrong last word does not shuffle")
            << true << 0 << "один два три пять " << false << "четыре";
        QTest::newRow("on, repetition: not while the last word is still due")
            << true << 3 << "один один один два два два три три три четыре четыре " << false << "четыре";
        QTest::newRow("on, repetition: once the last word is done")
            << true << 3 << "один один один два два два три три три четыре четыре четыре " << true << "";
    }
    void autoShuffleWhenTheLastWordWraps()
    {
        QFETCH(bool, autoShuffle);
        QFETCH(int, repeat);
        QFETCH(QString, typed);
        QFETCH(bool, shuffled);
        QFETCH(QString, current);
        TypingSession::Options o = orderedOptions();
        SessionRig rig(o);
        const QString text = QStringLiteral("один два\nтри четыре");
        rig.placeText(text);
        o.autoShuffle = autoShuffle;
        rig.session.setOptions(o);
        rig.session.setRepeatTarget(repeat);
        rig.type(typed);

        const QString after = rig.session.display().text();
        QCOMPARE(sortedWords(after), sortedWords(text));
        if (!shuffled) {
            QCOMPARE(after, text);
            QCOMPARE(rig.session.currentWord, current);
            return;
        }
        // Written back as one line of single blanks; the walk starts at its first word.
        QCOMPARE(after, after.simplified());
        const QStringList words = after.split(QLatin1Char(' '));
        QCOMPARE(rig.session.currentWord, words.first());
        QCOMPARE(rig.session.rightWordsEnd, 0);
        QCOMPARE(rig.session.errorCount, 0);

        // The new order is the one judged: typed through, it wraps and shuffles again.
        rig.session.setRepeatTarget(0);
        rig.type(words.first() + QLatin1Char(' '));
        QCOMPARE(rig.session.errorCount, 0);
        QCOMPARE(rig.session.currentWord, words.at(1));
        rig.type(words.mid(1).join(QLatin1Char(' ')) + QLatin1Char(' '));
        QCOMPARE(rig.session.errorCount, 0);
        QCOMPARE(sortedWords(rig.session.display().text()), sortedWords(text));
        QCOMPARE(rig.session.currentWord, rig.session.display().text().section(QLatin1Char(' '), 0, 0));
    }

    // A line typed through with the text hidden: its last word shows the text and shuffles
    // it, Enter hides it again, and the next round runs over the new order.
    void shuffledLinesShownAtTheirEnd()
    {
        TypingSession::Options o = orderedOptions();
        o.showAtLineEnd = true;
        o.hidden = true;
        SessionRig rig(o);
        const QString text = QStringLiteral("один два\nтри четыре");
        rig.placeText(text);
        o.autoShuffle = true;
        rig.session.setOptions(o);

        for (int round = 0; round < 3; ++round) {
            const QString line = rig.session.display().text();
            rig.type(line.simplified() + QLatin1Char(' '));
            QCOMPARE(rig.session.errorCount, 0);
            QCOMPARE(rig.hiddenRequests, QStringList { "show" });
            const QString shuffled = rig.session.display().text();
            QCOMPARE(shuffled, shuffled.simplified());
            QCOMPARE(sortedWords(shuffled), sortedWords(text));
            QCOMPARE(rig.session.currentWord, shuffled.section(QLatin1Char(' '), 0, 0));

            rig.type(QStringLiteral("\r"));
            QCOMPARE(rig.hiddenRequests, (QStringList { "show", "hide" }));
            QVERIFY(rig.session.options().hidden);
            rig.hiddenRequests.clear();
        }
    }

    void tiesInSimilarity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("caseCounted");
        QTest::addColumn<bool>("punctuationCounted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("recorded");
        QTest::newRow("equal beginnings: the earlier word")
            << "рама раму" << false << true << "рамы " << QStringList { "рама" };
        QTest::newRow("equal beginnings, other order")
            << "раму рама" << false << true << "рамы " << QStringList { "раму" };
        QTest::newRow("equal both ends: the earlier word")
            << "кот кит" << false << true << "кут " << QStringList { "кот" };
        QTest::newRow("equal both ends, other order")
            << "кит кот" << false << true << "кут " << QStringList { "кит" };
        QTest::newRow("a beginning outweighs an ending of the same length")
            << "хбв абх" << false << true << "абв " << QStringList { "абх" };
        QTest::newRow("a better word later in the text wins")
            << "дом домик" << false << true << "домино " << QStringList { "домик" };
        QTest::newRow("no shared first or last letter records nothing")
            << "мама мыла" << false << true << "кот " << QStringList();
        QTest::newRow("case off: compared lower-cased, recorded as listed")
            << "Рама Раму" << false << true << "РАМЫ " << QStringList { "рама" };
        QTest::newRow("case on: a capital breaks the common beginning")
            << "Рамы рама" << true << true << "рамы " << QStringList { "рама" };
        QTest::newRow("punctuation off: compared without it, recorded with it")
            << "рама, раму." << false << false << "рамы " << QStringList { "рама," };
    }
    void tiesInSimilarity()
    {
        QFETCH(QString, text);
        QFETCH(bool, caseCounted);
        QFETCH(bool, punctuationCounted);
        QFETCH(QString, typed);
        QFETCH(QStringList, recorded);
        TypingSession::Options o = orderedOptions(false);
        o.caseCounted = caseCounted;
        o.punctuationCounted = punctuationCounted;
        SessionRig rig(o);
        rig.placeText(text);
        rig.type(typed);
        QCOMPARE(rig.session.errorCount, 1);
        QCOMPARE(rig.session.sessionErrorWords, recorded);
    }

    void bracketSkipping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("skipped");
        const QString prishel = QStringLiteral("Он (не) пришёл.");
        QTest::newRow("a bracketed word is passed over") << prishel << true << "он " << 0 << "пришёл."
                                                         << "(не)";
        QTest::newRow("typing the bracketed word is wrong") << prishel << true << "он не " << 1 << "пришёл."
                                                            << "(не)";
        QTest::newRow("without skipping it is typed") << prishel << false << "он не " << 0 << "пришёл."
                                                      << "";
        QTest::newRow("nested groups are one group") << "а (б (в) г) д" << true << "а " << 0 << "д"
                                                     << "(б (в) г)";
        QTest::newRow("a group inside a word does not split it")
            << "сло(ва)во дом" << true << "слово " << 0 << "дом"
            << "";
        QTest::newRow("a group before the first word") << "(примечание) дом кот" << true << "" << 0 << "дом"
                                                       << "(примечание)";
        QTest::newRow("the walk wraps past a group at the start")
            << "(примечание) дом кот" << true << "дом кот " << 0 << "дом"
            << "(примечание)";
    }
    void bracketSkipping()
    {
        QFETCH(QString, text);
        QFETCH(bool, skip);
        QFETCH(QString, typed);
        QFETCH(int, errors);
        QFETCH(QString, current);
        QFETCH(QString, skipped);
        TypingSession::Options o = orderedOptions();
        o.punctuationCounted = false;
        o.skipBrackets = skip;
        SessionRig rig(o);
        rig.placeText(text);
        rig.type(typed);
        QCOMPARE(rig.session.errorCount, errors);
        QCOMPARE(rig.session.currentWord, current);
        QCOMPARE(rig.session.display().skippedText(), skipped);
    }

    void emptyingTheInputEndsTheSession_data()
    {
        QTest::addColumn<bool>("wordOrder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("problemWords");
        QTest::addColumn<QStringList>("timedWords");
        QTest::newRow("order on") << true << "мама рама мыла " << QStringList { "мыла  1" }
                                  << QStringList { "мама", "мыла" };
        QTest::newRow("order off") << false << "рамы мама рамы " << QStringList { "раму  2" }
                                   << QStringList { "мама" };
        QTest::newRow("nothing wrong") << true << "мама " << QStringList() << QStringList { "мама" };
    }
    void emptyingTheInputEndsTheSession()
    {
        QFETCH(bool, wordOrder);
        QFETCH(QString, typed);
        QFETCH(QStringList, problemWords);
        QFETCH(QStringList, timedWords);
        SessionRig rig(orderedOptions(wordOrder));
        rig.placeText(QStringLiteral("мама мыла раму"));
        rig.type(typed);
        QVERIFY(rig.session.characterCount > 0);

        rig.emptyInput();
        QCOMPARE(rig.session.characterCount, 0);
        QCOMPARE(rig.session.errorCount, 0);
        QCOMPARE(rig.session.lastRightWord, -1);
        QCOMPARE(rig.session.rightWordsEnd, 0);
        QVERIFY(rig.session.sessionErrorWords.isEmpty());
        QVERIFY(rig.timer.wordSpeeds().isEmpty());
        QCOMPARE(rig.session.currentWord, QStringLiteral("мама"));
        QCOMPARE(rig.lists.list(WordLists::ProblemWords), problemWords);
        QStringList timed;
        for (const QString &entry : rig.lists.list(WordLists::WordSpeeds))
            timed.append(entryWord(entry));
        QCOMPARE(timed, timedWords);

        // Emptied again, nothing is counted twice.
        rig.type(QStringLiteral("x"));
        rig.emptyInput();
        QCOMPARE(rig.lists.list(WordLists::ProblemWords), problemWords);
    }

    // A new hint text put in by the program: its word list, then the shuffle and the first mark as
    // each kind of restart asks. The state before: "order" word order on, "auto" auto-shuffle on, "left"
    // the walk stood after the first word, "editing" the pupil edits the hint window. The restart: "first"
    // from the first word, "shuffle", "say" the marked word, "unlessEdited". The text's four lines become
    // one when shuffled; "marked" is the marked word's place in the text afterwards, -1 for none.
    void restartAfterANewText_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("restart");
        QTest::addColumn<bool>("shuffled");
        QTest::addColumn<int>("marked");
        QTest::addColumn<int>("said");
        QTest::newRow("word order off: the list only") << "auto"
                                                       << "first shuffle say" << false << -1 << 0;
        QTest::newRow("an exercise started with auto-shuffle") << "order auto"
                                                               << "shuffle say" << true << 0 << 1;
        QTest::newRow("an exercise started in order") << "order"
                                                      << "shuffle say" << false << 0 << 1;
        QTest::newRow("slow words or a restored text: marked, not said") << "order auto"
                                                                         << "" << false << 0 << 0;
        QTest::newRow("not from the first word: the walk stays") << "order left"
                                                                 << "" << false << 1 << 0;
        QTest::newRow("a next line: from the first word") << "order left"
                                                          << "first shuffle say" << false << 0 << 1;
        QTest::newRow("a next line shuffled") << "order auto left"
                                              << "first shuffle say" << true << 0 << 1;
        QTest::newRow("a chosen line is not shuffled") << "order auto left"
                                                       << "first say" << false << 0 << 1;
        QTest::newRow("a replaced line while the pupil edits the hint: no mark")
            << "order editing"
            << "first say unlessEdited" << false << -1 << 0;
        QTest::newRow("a replaced line otherwise") << "order left"
                                                   << "first say unlessEdited" << false << 0 << 1;
        QTest::newRow("other restarts mark while the pupil edits") << "order editing"
                                                                   << "say" << false << 0 << 1;
    }
    void restartAfterANewText()
    {
        QFETCH(QString, before);
        QFETCH(QString, restart);
        QFETCH(bool, shuffled);
        QFETCH(int, marked);
        QFETCH(int, said);
        const QStringList state = before.split(QLatin1Char(' '));
        const QStringList how = restart.split(QLatin1Char(' '));
        TypingSession::Options options = orderedOptions(state.contains(QStringLiteral("order")));
        options.autoShuffle = state.contains(QStringLiteral("auto"));
        SessionRig rig(options);
        if (state.contains(QStringLiteral("editing"))) {
            rig.session.onHintFocusGained();
            rig.session.onHintKey();
        }
        {
            HintDisplay::Guard g(rig.session.display());
            rig.hint.setPlainText(QStringLiteral("один\nдва\nтри\nчетыре"));
        }
        const bool left = state.contains(QStringLiteral("left"));
        if (left) {
            rig.session.lastRightWord = 1;
            rig.session.rightWordsEnd = 5;
        }
        QSignalSpy marks(&rig.session, &TypingSession::currentWordHighlighted);
        QSignalSpy spoken(&rig.session, &TypingSession::speakWordRequested);

        const bool fromFirstWord = how.contains(QStringLiteral("first"));
        rig.session.restart({ .fromFirstWord = fromFirstWord,
            .shuffle = how.contains(QStringLiteral("shuffle")),
            .announce = how.contains(QStringLiteral("say")),
            .unlessEdited = how.contains(QStringLiteral("unlessEdited")) });

        QCOMPARE(rig.hint.blockCount() == 1, shuffled);
        const QStringList words
            = rig.hint.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QCOMPARE(
            sortedWords(words.join(QLatin1Char(' '))), sortedWords(QStringLiteral("один два три четыре")));
        QCOMPARE(rig.session.wordList().mid(0, 4), words);
        QCOMPARE(rig.session.wordList().size(), 5);
        QCOMPARE(marks.isEmpty() ? -1 : int(words.indexOf(marks.last().at(0).toString())), marked);
        QCOMPARE(int(spoken.size()), said);
        if (said > 0)
            QCOMPARE(spoken.last().at(0).toString(), marks.last().at(0).toString());
        QCOMPARE(rig.session.rightWordsEnd, left && !fromFirstWord && !shuffled ? 5 : 0);
    }
};

// The .moc file is included below because a class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestTypingSession)
#include "test_typing_session.moc"
