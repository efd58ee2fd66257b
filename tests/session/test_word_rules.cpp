/*
 * Checks where a text is cut into words: which characters end a word, whether the separate ways of
 * cutting agree, and which word a click picks out. Qt Test runs each _data slot first, then the
 * slot of the same name once for each row, and a failed compare ends just that row. Rows share no
 * state, as lists and documents are built anew in each run.
 */
#include "platform/TextBreaks.h"
#include "session/HintDisplay.h"
#include "session/TypingTimer.h"
#include "session/WordRules.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

class TestWordRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void separators_data()
    {
        // Column names and types must match the QFETCH lines in separators(); a mismatch shows up
        // only at run time.
        QTest::addColumn<QChar>("c");
        QTest::addColumn<bool>("endsWord");
        QTest::addColumn<bool>("passedBeforeWord");
        QTest::newRow("blank") << QChar(u' ') << true << true;
        QTest::newRow("CR") << QChar(u'\r') << true << true;
        QTest::newRow("LF") << QChar(u'\n') << true << true;
        QTest::newRow("paragraph separator") << QChar(QChar::ParagraphSeparator) << true << true;
        QTest::newRow("line separator") << QChar(QChar::LineSeparator) << true << true;
        // The one character here on which the two rules differ: a tab before a word is skipped,
        // but a tab after its first letter stays part of it.
        QTest::newRow("tab") << QChar(u'\t') << false << true;
        QTest::newRow("no-break space") << QChar(QChar::Nbsp) << false << false;
        QTest::newRow("letter") << QChar(u'ж') << false << false;
        QTest::newRow("hyphen") << QChar(u'-') << false << false;
        QTest::newRow("bracket") << QChar(u'(') << false << false;
    }
    void separators()
    {
        QFETCH(QChar, c);
        QFETCH(bool, endsWord);
        QFETCH(bool, passedBeforeWord);
        QCOMPARE(isWordSeparator(c), endsWord);
        QCOMPARE(isSpaceBeforeWord(c), passedBeforeWord);
    }

    // The word list, the typed word, the word counter and the hint's current word all cut a
    // text at the same places: a word ended by a line break of any form counts as one ended
    // by a blank, and a tab inside a word keeps it one word everywhere.
    void everyRuleCutsTheSameWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words"); // as compared: trimmed, lower-cased
        const QStringList two { QStringLiteral("мама"), QStringLiteral("мыла") };
        QTest::newRow("blank") << QStringLiteral("Мама мыла") << two;
        QTest::newRow("CR LF") << QStringLiteral("Мама\r\nмыла") << two;
        QTest::newRow("paragraph separator") << QStringLiteral("Мама\u2029мыла") << two;
        QTest::newRow("line separator") << QStringLiteral("Мама\u2028мыла") << two;
        // Only the blank cuts here. The tabs touch the ends of the words, so they must be gone
        // from the compared form.
        QTest::newRow("tab and blank") << QStringLiteral("Мама\t мыла\t") << two;
        QTest::newRow("line separator at the end") << QStringLiteral("Мама мыла\u2028") << two;
        QTest::newRow("tab inside a word")
            << QStringLiteral("Мама\tмыла") << QStringList { QStringLiteral("мама\tмыла") };
    }
    void everyRuleCutsTheSameWords()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        const WordRuleOptions rules;

        QStringList listed = buildWordList(text, rules);
        // The list carries an empty entry after its last word; it is checked and taken off here so
        // that the rest matches the expected words one to one.
        QCOMPARE(listed.takeLast(), QString());
        for (QString &w : listed)
            w = comparableWord(w, rules);
        QCOMPARE(listed, words);

        // The typed word is the last one in the text, even when a tab or a line separator follows
        // it.
        QCOMPARE(comparableWord(extractTypedWord(text, 0), rules), words.last());
        QCOMPARE(countWords(text), words.size());

        QTextDocument doc;
        // Inserting turns CR LF and U+2029 into a new text block, so the hint meets a block
        // boundary where the string rules above met the characters themselves.
        QTextCursor(&doc).insertText(text);
        HintDisplay hint(&doc);
        int from = 0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const HintDisplay::Highlight h = hint.highlightNextWord(from);
            QCOMPARE(comparableWord(h.word, rules), words[i]);
            // The count of words before the highlighted one equals its index: 0 for «Мама», 1 for
            // «мыла».
            QCOMPARE(hint.wordAt(h.start).wordsBefore, int(i));
            from = h.end;
        }
        QCOMPARE(hint.highlightNextWord(from).start, 0); // after the last word comes the first
    }

    // What a double click selects: the line, where it clicks (the first character of `at`), the
    // hyphenated words that have a recording or a card, and the word selected.
    void clickedWord_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<QString>("word");
        QTest::newRow("apostrophe inside") << "it isn't so" << "sn" << QStringList {} << "isn't";
        QTest::newRow("after the apostrophe") << "They'll go" << "ll" << QStringList {} << "They'll";
        QTest::newRow("typographic apostrophe") << "don\u2019t" << "t" << QStringList {} << "don\u2019t";
        QTest::newRow("marks around") << "(isn't)," << "is" << QStringList {} << "isn't";
        QTest::newRow("quotes around") << "«дом», кот" << "ом" << QStringList {} << "дом";
        // The click falls on position 13, yet the span runs from 3 to 16 because the whole
        // hyphenated form is known. In the next row it is not, so only the clicked part, 10 to 12,
        // is taken.
        QTest::newRow("hyphenated, known") << "my mother-in-law" << "law" << QStringList { "mother-in-law" }
                                           << "mother-in-law";
        QTest::newRow("hyphenated, unknown") << "my mother-in-law" << "in-" << QStringList {} << "in";
        QTest::newRow("on the hyphen") << "well-known" << "-" << QStringList {} << "well";
        QTest::newRow("another mark parts it") << "да,нет" << "нет" << QStringList {} << "нет";
        // Position 3 is just behind "cat", and the word that ends there is taken.
        QTest::newRow("past the word's end") << "cat dog" << " " << QStringList {} << "cat";
        QTest::newRow("no letter") << "a — b" << "—" << QStringList {} << "";
    }
    void clickedWord()
    {
        QFETCH(QString, line);
        QFETCH(QString, at);
        QFETCH(QStringList, known);
        QFETCH(QString, word);
        const qsizetype position = line.indexOf(at);
        // Guards against a row whose `at` does not occur in its line.
        QVERIFY(position >= 0);
        // The leading :: is needed, since the slot of the same name hides the free function inside
        // the class.
        const WordSpan span
            = ::clickedWord(line, position, [&known](const QString &w) { return known.contains(w); });
        // An empty span gives an empty string, which is what the row without a letter expects.
        QCOMPARE(line.mid(span.start, span.end - span.start), word);
    }
};

QTEST_MAIN(TestWordRules)
#include "test_word_rules.moc"
