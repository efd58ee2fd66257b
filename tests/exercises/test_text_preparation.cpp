/*
 * Checks the plain functions that get a text ready for typing: repairing look-alike letters and
 * typographic marks, cutting it into items for shuffling, removing punctuation, and choosing the
 * colours of the option labels. Everything runs on values alone, without widgets. Random order is
 * tested with generators of fixed seed, handed in by the caller, so the results are the same on
 * each run. Shuffled text must keep to the same bracket rule as the splitting, and is joined again
 * with single blanks.
 */
#include "exercises/TextPreparation.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

class TestTextPreparation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void normaliseLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Latin c and o inside Russian words")
            << QStringLiteral("Это слoво, а это cлово в длинном тексте")
            << QStringLiteral("Это слово, а это слово в длинном тексте");
        QTest::newRow("upper-case Latin E between Cyrillic letters") << QStringLiteral(
            "ДEЛО СДЕЛАНО ХОРОШО И ВОВРЕМЯ") << QStringLiteral("ДЕЛО СДЕЛАНО ХОРОШО И ВОВРЕМЯ");
        QTest::newRow("single-letter words, k only in the single-letter table")
            << QStringLiteral("Дом c садом, a рядом k реке и ещё длинное предложение здесь")
            << QStringLiteral("Дом с садом, а рядом к реке и ещё длинное предложение здесь");
        QTest::newRow("Latin line left alone")
            << QStringLiteral("Hello World") << QStringLiteral("Hello World");
        // One Latin letter against 20 Cyrillic ones is 5%, so the line is repaired; in the next
        // row one against 10 is 10%, and it is left alone. The limit lies somewhere between the
        // two.
        QTest::newRow("5% Latin counts as Russian")
            << QStringLiteral("o ") + QString(20, u'ж') << QStringLiteral("о ") + QString(20, u'ж');
        QTest::newRow("10% Latin does not")
            << QStringLiteral("o ") + QString(10, u'ж') << QStringLiteral("o ") + QString(10, u'ж');
        QTest::newRow("ellipsis becomes three full stops")
            << QStringLiteral("Ну… и что") << QStringLiteral("Ну... и что");
        QTest::newRow("typographic quotes become straight ones")
            << QStringLiteral("„Да“ и «нет» и ‘так’") << QStringLiteral("\"Да\" и \"нет\" и 'так'");
        QTest::newRow("en and em dash become hyphen-minus")
            << QStringLiteral("Москва – столица — да") << QStringLiteral("Москва - столица - да");
        // Letters in this line stay Latin, but the marks are replaced whatever the share of Latin
        // letters.
        QTest::newRow("punctuation table in a Latin line too")
            << QStringLiteral("Hello – «World»…") << QStringLiteral("Hello - \"World\"...");
    }
    void normaliseLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        // The leading :: is needed, since the test slot of the same name hides the free function
        // inside the class.
        QCOMPARE(::normaliseLine(line), expected);
    }

    void splitShuffleItems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("skipBrackets");
        QTest::addColumn<QStringList>("items");
        // The blank before the bracket doesn't separate, so a comment moves together with the word
        // in front of it.
        QTest::newRow("bracket skipping keeps a word with its comment")
            << QStringLiteral("a (b c) d") << true << QStringList { "a (b c)", "d" };
        QTest::newRow("without skipping every word is an item")
            << QStringLiteral("a (b c) d") << false << QStringList { "a", "(b", "c)", "d" };
        // The ")" after "w" closes only the inner bracket; the blank before "v" still lies inside
        // the outer one.
        QTest::newRow("nested brackets stay whole")
            << QStringLiteral("x (y (z w) v) u") << true << QStringList { "x (y (z w) v)", "u" };
        QTest::newRow("CR dropped, TAB, LF and blanks separate")
            << QStringLiteral("a\r\nb\tc  d\r") << false << QStringList { "a", "b", "c", "d" };
        QTest::newRow("the window's paragraph and line separators separate")
            << QStringLiteral("a\u2029b\u2028c") << false << QStringList { "a", "b", "c" };
        QTest::newRow("line breaks inside brackets dropped")
            << QStringLiteral("a (b\r\nc) d") << true << QStringList { "a (bc)", "d" };
        QTest::newRow("no words") << QStringLiteral(" \r\n\t ") << true << QStringList {};
    }
    void splitShuffleItems()
    {
        QFETCH(QString, text);
        QFETCH(bool, skipBrackets);
        QFETCH(QStringList, items);
        QCOMPARE(::splitShuffleItems(text, skipBrackets), items);
    }

    void shuffledTextKeepsBracketedItemsTogether()
    {
        QSet<QString> seen;
        // Two items have two orders, and the 40 seeds must show both and nothing else. A bracket
        // torn apart or a line break kept would add a third text to the set.
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QRandomGenerator random(seed);
            seen.insert(shuffledText(QStringLiteral("a (b c)\r\nd"), true, random));
        }
        QCOMPARE(seen, (QSet<QString> { QStringLiteral("a (b c) d"), QStringLiteral("d a (b c)") }));
    }
    void shuffleItemsIsAPermutation()
    {
        const QStringList items { "1", "2", "3", "4", "5", "6", "7" };
        QRandomGenerator random(7);
        QStringList shuffled = shuffleItems(items, random);
        // Holds because the seed is fixed; with a free one, 1 run in 5040 on average could leave
        // seven items in place.
        QVERIFY(shuffled != items);
        shuffled.sort();
        QCOMPARE(shuffled, items);
        QCOMPARE(shuffledText(QStringLiteral("  \r\n"), false, random), QString());
    }

    void stripPunctuation()
    {
        // The ellipsis and the angle quotes stay. They go only if normaliseLine() has turned them
        // into full stops and straight quotes first.
        QCOMPARE(::stripPunctuation(u"a.b,c:d;e!f?g\"h-i'j(k)l…«»"), QStringLiteral("abcdefghijkl…«»"));
    }

    void optionColours_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("wordOrder");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        // Passed as int so the enum needs no registration with the meta-type system; the cast back
        // is at the call.
        const int wordOrder = int(TextOptionColour::WordOrder);
        const int punctuation = int(TextOptionColour::Punctuation);
        const int caseOption = int(TextOptionColour::Case);
        const int shuffle = int(TextOptionColour::AutoShuffle);
        const int repetition = int(TextOptionColour::Repetition);
        // A default QColor is invalid and here means that the option sets no background of its
        // own.
        const QColor gray(128, 128, 128), none;
        QTest::newRow("word order on, light")
            << wordOrder << true << true << false << QColor(0, 0, 255) << none;
        QTest::newRow("word order on, dark")
            << wordOrder << true << true << true << QColor(128, 128, 255) << none;
        QTest::newRow("word order off, dark") << wordOrder << false << false << true << gray << none;
        // Punctuation and case are coloured without word order, auto shuffle and repetition only
        // with it.
        QTest::newRow("punctuation on, light")
            << punctuation << true << false << false << QColor(128, 0, 0) << none;
        QTest::newRow("punctuation on, dark")
            << punctuation << true << false << true << QColor(255, 64, 64) << none;
        QTest::newRow("case on, light") << caseOption << true << false << false << QColor(128, 0, 0) << none;
        QTest::newRow("case on, dark") << caseOption << true << true << true << QColor(255, 64, 64) << none;
        QTest::newRow("case off") << caseOption << false << true << false << gray << none;
        QTest::newRow("punctuation off, dark") << punctuation << false << true << true << gray << none;
        QTest::newRow("auto shuffle with word order, light")
            << shuffle << true << true << false << QColor(0, 0, 255) << none;
        QTest::newRow("auto shuffle with word order, dark")
            << shuffle << true << true << true << QColor(128, 128, 255) << none;
        QTest::newRow("auto shuffle without word order") << shuffle << true << false << false << gray << none;
        QTest::newRow("auto shuffle off") << shuffle << false << true << false << gray << none;
        // Repetition is the one option with a background: the scheme's white or black while
        // active, the same light grey in both schemes otherwise.
        QTest::newRow("repetition on, light")
            << repetition << true << true << false << QColor(0, 0, 255) << QColor(255, 255, 255);
        QTest::newRow("repetition on, dark")
            << repetition << true << true << true << QColor(128, 128, 255) << QColor(0, 0, 0);
        QTest::newRow("repetition off, light")
            << repetition << false << true << false << gray << QColor(192, 192, 192);
        QTest::newRow("repetition without word order, dark")
            << repetition << true << false << true << gray << QColor(192, 192, 192);
    }
    void optionColours()
    {
        QFETCH(int, option);
        QFETCH(bool, on);
        QFETCH(bool, wordOrder);
        QFETCH(bool, dark);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        const OptionColours c = ::optionColours(TextOptionColour(option), on, wordOrder, dark);
        QCOMPARE(c.text, text);
        QCOMPARE(c.background, background);
    }
};

// No widget or window is needed, so the tests run without a GUI application; QColor works without
// one.
QTEST_GUILESS_MAIN(TestTextPreparation)
#include "test_text_preparation.moc"
