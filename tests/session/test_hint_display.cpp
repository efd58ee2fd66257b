/*
 * Runs HintDisplay on a bare QTextDocument, with no editor around it. Options are set first, then
 * highlightNextWord() looks for a word from a position, returns its range and keeps a mark that
 * can be read back as a start, an end and a character format. The returned range and the kept mark
 * are checked separately, since a word can be found without being marked. Choosing a readable text
 * colour and counting the words before a position are tested on their own.
 */
#include "session/HintDisplay.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

class TestHintDisplay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The saved colour gives way only when it equals the background. A black background then gets
    // white text and a white one black, in either scheme. The scheme decides for other colours:
    // grey in light gives black, blue in dark gives white.
    void shownTextColour_data()
    {
        QTest::addColumn<QColor>("saved");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("shown");
        const QColor black(Qt::black), white(Qt::white), grey(Qt::gray), blue(Qt::blue), red(Qt::red);
        QTest::newRow("light: saved colour kept") << red << white << false << red;
        QTest::newRow("dark: saved colour kept") << red << black << true << red;
        QTest::newRow("light: saved equals a black background") << black << black << false << white;
        QTest::newRow("light: saved equals a white background") << white << white << false << black;
        QTest::newRow("light: saved equals a grey background") << grey << grey << false << black;
        QTest::newRow("dark: saved equals a white background") << white << white << true << black;
        QTest::newRow("dark: saved equals a black background") << black << black << true << white;
        QTest::newRow("dark: saved equals a blue background") << blue << blue << true << white;
        // Colours that suit the other scheme are kept as well: only equality with the background
        // matters, not the scheme.
        QTest::newRow("light: white text on black is kept") << white << black << false << white;
        QTest::newRow("dark: black text on white is kept") << black << white << true << black;
        // One step of blue away from black is already a different colour, so the text stays as
        // saved, however hard it is to see.
        QTest::newRow("near the background is not the background")
            << QColor(0, 0, 1) << black << false << QColor(0, 0, 1);
    }
    void shownTextColour()
    {
        QFETCH(QColor, saved);
        QFETCH(QColor, background);
        QFETCH(bool, dark);
        QFETCH(QColor, shown);
        QCOMPARE(HintDisplay::shownTextColour(saved, background, dark), shown);
    }

    void findsTheNextWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("punctuation");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("word");
        QTest::newRow("first word") << "мама мыла" << 0 << true << false << 0 << "мама";
        // Position 4 is the blank right after "мама", so the search moves on to 5 and does not
        // return the word just finished.
        QTest::newRow("from the end of a word") << "мама мыла" << 4 << true << false << 5 << "мыла";
        QTest::newRow("blanks, line breaks and tabs before a word")
            << " \n\t мама" << 0 << true << false << 4 << "мама";
        // A tab is passed over before a word but does not end one: the word found is all five
        // characters, 0 to 5.
        QTest::newRow("a tab inside a word belongs to it")
            << "ма\tма мыла" << 0 << true << false << 0 << "ма\tма";
        // Position 9 is the end of the text, so the search starts over from the beginning.
        QTest::newRow("after the last word the first again")
            << "мама мыла" << 9 << true << false << 0 << "мама";
        QTest::newRow("trailing blanks wrap too") << "мама мыла  \n" << 9 << true << false << 0 << "мама";
        QTest::newRow("punctuation on: a dash is a word") << "мама - мыла" << 4 << true << false << 5 << "-";
        // With punctuation off, a word made of punctuation alone does not count, so the dash at 5
        // is passed over and "мыла" at 7 is found.
        QTest::newRow("punctuation off: a dash is passed over")
            << "мама - мыла" << 4 << false << false << 7 << "мыла";
        QTest::newRow("punctuation off: a full stop stays on its word")
            << "Он пришёл. Всё" << 2 << false << false << 3 << "пришёл.";
        QTest::newRow("brackets skipped") << "Он (не) пришёл." << 2 << false << true << 8 << "пришёл.";
        // Brackets are counted by depth. Stopping at the first closing one, at 7, would give "г)"
        // at 9; the group really ends at 10 and the next word is at 12.
        QTest::newRow("nested brackets skipped as one") << "а (б (в) г) д" << 1 << true << true << 12 << "д";
        QTest::newRow("brackets kept when not skipped")
            << "Он (не) пришёл." << 2 << true << false << 3 << "(не)";
        // Wrapping round finds nothing either, so the search ends with start and end both at the
        // text's length, here 5.
        QTest::newRow("no countable word: an empty range at the end")
            << ". , !" << 0 << false << false << 5 << "";
        QTest::newRow("only a bracketed group: an empty range at the end")
            << "(не)" << 0 << true << true << 4 << "";
    }
    void findsTheNextWord()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(bool, punctuation);
        QFETCH(bool, skip);
        QFETCH(int, start);
        QFETCH(QString, word);
        QTextDocument doc;
        doc.setPlainText(text);
        HintDisplay d(&doc);
        HintDisplay::Options o;
        // Needed for the mark check below: with word order off no mark is set, whatever word is
        // found.
        o.wordOrder = true;
        o.punctuationCounted = punctuation;
        o.skipBrackets = skip;
        d.setOptions(o);
        const HintDisplay::Highlight h = d.highlightNextWord(from);
        QCOMPARE(h.start, start);
        QCOMPARE(h.word, word);
        // The end is exclusive. For an empty word it equals the start, which gives the empty
        // range.
        QCOMPARE(h.end, start + int(word.size()));
        // An empty range still has a position in the result but leaves no mark, so the mark's
        // start is -1.
        QCOMPARE(d.markStart(), word.isEmpty() ? -1 : start);
        QVERIFY(!d.guarded());
    }

    void emptyTextHasNoWord()
    {
        QTextDocument doc;
        HintDisplay d(&doc);
        QSignalSpy marks(&d, &HintDisplay::markChanged);
        // An empty document gives -1 for both ends, unlike a text without countable words, which
        // gives an empty range at its end. No change of mark may be signalled either.
        const HintDisplay::Highlight h = d.highlightNextWord(0);
        QCOMPARE(h.end, -1);
        QCOMPARE(h.start, -1);
        QCOMPARE(d.markStart(), -1);
        QCOMPARE(marks.size(), 0);
    }

    // How the current word is marked: underline unless switched off, the scheme's colour
    // unless the text is hidden, nothing at all with word order off.
    void markLook_data()
    {
        QTest::addColumn<bool>("wordOrder");
        QTest::addColumn<bool>("noUnderline");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("order on") << true << false << false << true << true << true;
        QTest::newRow("no underline") << true << true << false << true << false << true;
        // A coloured mark would show a word that is meant to be hidden, so only the underline is
        // left.
        QTest::newRow("hidden text keeps the underline only")
            << true << false << true << true << true << false;
        QTest::newRow("order off: no mark") << false << false << false << false << false << false;
    }
    void markLook()
    {
        QFETCH(bool, wordOrder);
        QFETCH(bool, noUnderline);
        QFETCH(bool, hidden);
        QFETCH(bool, marked);
        QFETCH(bool, underline);
        QFETCH(bool, coloured);
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("мама мыла"));
        HintDisplay d(&doc);
        HintDisplay::Options o;
        o.wordOrder = wordOrder;
        o.noUnderline = noUnderline;
        o.hidden = hidden;
        o.highlight = QColor(255, 0, 255);
        d.setOptions(o);
        // Checked in all rows, the one with word order off included: the word is found there too,
        // only the mark is missing.
        QCOMPARE(d.highlightNextWord(0).word, QStringLiteral("мама"));
        QCOMPARE(d.markStart(), marked ? 0 : -1);
        QCOMPARE(d.markEnd(), marked ? 4 : -1);
        QCOMPARE(d.markFormat().fontUnderline(), underline);
        // Asks whether a colour was set at all. foreground() returns a default brush when none
        // was, so comparing colours could not tell the difference.
        QCOMPARE(d.markFormat().hasProperty(QTextFormat::ForegroundBrush), coloured);
        if (coloured)
            QCOMPARE(d.markFormat().foreground().color(), QColor(255, 0, 255));
    }

    void wordAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("wordsBefore");
        QTest::addColumn<int>("start");
        QTest::newRow("start of the text") << "один два три четыре" << 0 << 0 << 0;
        QTest::newRow("inside the third word") << "один два три четыре" << 10 << 2 << 9;
        // Position 12 is the blank after "три" (9 to 11). A position touching the end of a word
        // still belongs to it, so two words come before it and not three.
        QTest::newRow("right after the third word") << "один два три четыре" << 12 << 2 << 9;
        // The empty line between the two breaks is not counted as a word: only "один" and "два"
        // come before position 10.
        QTest::newRow("over lines") << "один\nдва\n\nтри" << 10 << 2 << 10;
        // Here a blank separates the position from "два", so it belongs to no word: both words are
        // counted and the start is -1.
        QTest::newRow("past the last word") << "один два " << 9 << 2 << -1;
    }
    void wordAt()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(int, wordsBefore);
        QFETCH(int, start);
        QTextDocument doc;
        doc.setPlainText(text);
        HintDisplay d(&doc);
        const HintDisplay::WordAt w = d.wordAt(pos);
        QCOMPARE(w.wordsBefore, wordsBefore);
        QCOMPARE(w.start, start);
    }
};

// A QTextDocument works with fonts, which need a GUI application, so the variant without one would
// not do here.
QTEST_MAIN(TestHintDisplay)
#include "test_hint_display.moc"
