/*
 * Checks the functions that work on word lists, where an entry is one string: a word or phrase,
 * blanks and a number. Most tests pass plain string lists to a single function and compare the
 * result, so spacing is part of the expected values: counts follow two blanks, typing speeds one.
 * Random draws use fixed seeds, which keeps them repeatable. The last test covers the models and
 * how one of them stays in step with the shared lists behind it.
 */
#include "stats/WordLists.h"
#include "wordlists/WordListModel.h"
#include "wordlists/WordListOps.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QTest>

using namespace wordlists;

// Lets the two enums be used as test columns. The macro has to stand outside any namespace and
// before the first use of the types in addColumn or QFETCH.
Q_DECLARE_METATYPE(wordlists::SortKey)
Q_DECLARE_METATYPE(wordlists::NumberAt)

class TestWordListOps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A wrong choice adds 2 to the weight and a right one takes off 1, never going below 0. A
    // wrong choice starts a missing word at 5 and lifts a weight of 0 to 3. So three choices,
    // wrong, wrong, right, on an empty list give 5, 7 and then 6.
    void translationWeights_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QList<bool>>("choices");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("new word 5, wrong again 7, right 6")
            << QStringList() << QList<bool> { false, false, true } << QStringList { "кот  6" };
        QTest::newRow("weight 0: wrong makes 3")
            << QStringList { "кот  0" } << QList<bool> { false } << QStringList { "кот  3" };
        QTest::newRow("weight 0: right stays 0")
            << QStringList { "кот  0" } << QList<bool> { true } << QStringList { "кот  0" };
        QTest::newRow("weight 0: wrong then right gives 2")
            << QStringList { "кот  0" } << QList<bool> { false, true } << QStringList { "кот  2" };
        QTest::newRow("a right choice for an unknown word changes nothing")
            << QStringList { "дом  4" } << QList<bool> { true } << QStringList { "дом  4" };
        // The entry "кот 4" has one blank but is still recognised, and it is written back with
        // two. Both entries of the word go up by 2, from 1 to 3 and from 4 to 6, while дом is left
        // alone.
        QTest::newRow("every matching entry changes") << QStringList { "кот  1", "дом  1",
            "кот 4" } << QList<bool> { false } << QStringList { "кот  3", "дом  1", "кот  6" };
        QTest::newRow("a negative weight becomes 0 on a right choice")
            << QStringList { "кот  -3" } << QList<bool> { true } << QStringList { "кот  0" };
    }
    void translationWeights()
    {
        QFETCH(QStringList, list);
        QFETCH(QList<bool>, choices);
        QFETCH(QStringList, expected);
        // The choices work on the same list one after another, so each starts from the weight the
        // previous one left.
        for (bool correct : choices)
            recordTranslationResult(list, QStringLiteral("кот"), correct);
        QCOMPARE(list, expected);
    }

    // A wrong choice also sets the word's typing speed to 1, in its first line only; a second line
    // such as "кот 90" keeps its value. A word without a line gets one at the end, and a right
    // choice changes nothing.
    void wrongTranslationIsTypedAtTheLowestSpeed_data()
    {
        QTest::addColumn<QStringList>("speeds");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first line of the word rewritten") << QStringList { "дом 120", "кот 200",
            "кот 90" } << false << QStringList { "дом 120", "кот 1", "кот 90" };
        QTest::newRow("appended when missing")
            << QStringList { "дом 120" } << false << QStringList { "дом 120", "кот 1" };
        QTest::newRow("a right choice leaves the speeds")
            << QStringList { "кот 200" } << true << QStringList { "кот 200" };
    }
    void wrongTranslationIsTypedAtTheLowestSpeed()
    {
        QFETCH(QStringList, speeds);
        QFETCH(bool, correct);
        QFETCH(QStringList, expected);
        QStringList errors;
        // The blanks around the word must be trimmed, or it would not match the line "кот 200".
        // The speeds are an optional argument, which translationWeights leaves out.
        recordTranslationResult(errors, QStringLiteral(" кот "), correct, &speeds);
        QCOMPARE(speeds, expected);
    }

    // Entries are compared by their word alone, so "кот  3" counts as present beside "кот  1".
    // Without repeat a chosen entry is checked against the list as it was before the call, which
    // is why two дом entries picked together both get in.
    void selecting_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QStringList>("expected");
        const QStringList kot { "кот  1" };
        QTest::newRow("word already there, no repeat: nothing added")
            << kot << QStringList { "кот  3" } << false << kot;
        QTest::newRow("word already there, repeat: added")
            << kot << QStringList { "кот  3" } << true << QStringList { "кот  1", "кот  3" };
        QTest::newRow("two entries of one word picked together are both added")
            << QStringList() << QStringList { "дом  2", "дом 80" } << false
            << QStringList { "дом  2", "дом 80" };
        QTest::newRow("words compared exactly") << kot << QStringList { "Кот  3", "коты  1" } << false
                                                << QStringList { "кот  1", "Кот  3", "коты  1" };
    }
    void selecting()
    {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, chosen);
        QFETCH(bool, repeat);
        QFETCH(QStringList, expected);
        QCOMPARE(selectInto(selected, chosen, repeat), expected);
    }

    // Guards the upper bound of the draw: an index that stops one short would never return the
    // last word. With 2237 words and 100000 even draws, each word comes up about 45 times, so a
    // missing one points to the range and not to chance.
    void randomChoiceReachesTheLastFrequentWord()
    {
        const QStringList frequent = builtInFrequentWords();
        QCOMPARE(frequent.size(), 2237);
        QRandomGenerator random(1);
        const QStringList drawn = randomChoice({}, frequent, 100000, true, random);
        QVERIFY(drawn.contains(frequent.constLast()));
        QVERIFY(drawn.contains(frequent.constFirst()));
    }

    // Five draws from a one-entry list must all hit that entry. Without repeat the result is a
    // single entry, shorter than asked for; drawing again until five were found would never end
    // here.
    void randomChoiceDropsRepeatsWithoutRedrawing_data()
    {
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<int>("expected");
        QTest::newRow("no repeat: one entry only, the other draws dropped") << false << 1;
        QTest::newRow("repeat: every draw kept") << true << 5;
    }
    void randomChoiceDropsRepeatsWithoutRedrawing()
    {
        QFETCH(bool, repeat);
        QFETCH(int, expected);
        QRandomGenerator random(7);
        QCOMPARE(randomChoice({}, { QStringLiteral("и  1791") }, 5, repeat, random).size(), expected);
    }

    // Numbers are limited to 1 to 100 and empty text counts as 1. Text that is not a number gives
    // no value at all, shown here as -1, which cannot be mistaken for a valid count.
    void choiceCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // -1: not a number
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("negative") << "-4" << 1;
        QTest::newRow("in range") << "37" << 37;
        QTest::newRow("above") << "250" << 100;
        QTest::newRow("not a number") << "12a" << -1;
    }
    void choiceCount()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        // The namespace is needed: inside the class the plain name would find this test slot, not
        // the function.
        QCOMPARE(wordlists::choiceCount(text).value_or(-1), count);
    }

    // Numbers are compared by value, so 75 comes before 250 and 1200, which text order would not
    // give. One entry without a valid number makes the sort return false and leaves the whole list
    // in its old order.
    void sorting_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<wordlists::SortKey>("key");
        QTest::addColumn<wordlists::NumberAt>("at");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("sorted");
        const auto first = NumberAt::FirstBlank;
        QTest::newRow("by count, ties alphabetical")
            << QStringList { "a  2", "b  10", "c  2" } << SortKey::NumberHighest << first
            << QStringList { "b  10", "a  2", "c  2" } << true;
        QTest::newRow("by speed, slowest first")
            << QStringList { "x 250", "y 75", "z 1200" } << SortKey::SpeedLowest << first
            << QStringList { "y 75", "x 250", "z 1200" } << true;
        QTest::newRow("by words: Russian order, case ignored")
            << QStringList { "яма  1", "Борт  1", "арка  1", "вол  1" } << SortKey::Words << first
            << QStringList { "арка  1", "Борт  1", "вол  1", "яма  1" } << true;
        // In code point order ё comes after я. Treated as е, it puts ёж before ель, because ж
        // precedes л.
        QTest::newRow("by words: ё sorted as е")
            << QStringList { "жук  1", "ёж  1", "ель  1", "ещё  1", "дом  1" } << SortKey::Words << first
            << QStringList { "дом  1", "ёж  1", "ель  1", "ещё  1", "жук  1" } << true;
        // A sound error entry can have blanks inside its text. Read from the first blank, "мир дом
        // 2" would yield "дом  2", which is not a number; the last blank yields 2.
        QTest::newRow("sound errors: number from the last blank")
            << QStringList { "мир дом  2", "сад  7" } << SortKey::NumberHighest << NumberAt::LastBlank
            << QStringList { "сад  7", "мир дом  2" } << true;
        QTest::newRow("a count that is not a number leaves the list")
            << QStringList { "b  1", "a  x", "c  5" } << SortKey::NumberHighest << first
            << QStringList { "b  1", "a  x", "c  5" } << false;
        QTest::newRow("a speed that is not a number leaves the list")
            << QStringList { "b 1", "a" } << SortKey::SpeedLowest << first << QStringList { "b 1", "a" }
            << false;
    }
    void sorting()
    {
        QFETCH(QStringList, list);
        QFETCH(wordlists::SortKey, key);
        QFETCH(wordlists::NumberAt, at);
        QFETCH(QStringList, expected);
        QFETCH(bool, sorted);
        QCOMPARE(sortEntries(list, key, at), sorted);
        QCOMPARE(list, expected);
    }

    // Entries are joined with line breaks, without one at the end. For words only, each entry is
    // trimmed and cut at its last blank, so "мир дом" survives whole, and an entry with no blank
    // still takes up a line, though an empty one.
    void copying_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("wordsOnly");
        QTest::addColumn<QString>("text");
        const QStringList ab { "a  1", "b  2" };
        QTest::newRow("whole entries") << ab << false << "a  1\nb  2";
        QTest::newRow("words only") << ab << true << "a\nb";
        QTest::newRow("words only: cut before the last blank")
            << QStringList { " мир дом  2 " } << true << "мир дом";
        QTest::newRow("words only: no blank gives an empty line")
            << QStringList { "a", "b 3" } << true << "\nb";
    }
    void copying()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, wordsOnly);
        QFETCH(QString, text);
        QCOMPARE(copyText(entries, wordsOnly), text);
    }

    void removingRows()
    {
        const QStringList list { "a  1", "b  1", "c  1", "d  1" };
        // Row numbers may come unsorted and more than once. Rows 3 and 0 refer to the original
        // list, so d and a go, and the second 3 must not remove another entry.
        QCOMPARE(withoutRows(list, { 3, 0, 3 }), (QStringList { "b  1", "c  1" }));
    }

    // One or two blanks before the number make no difference, and a blank follows each word,
    // including the last. Unlike in copyText, an entry without a number keeps its word.
    void selectedWordsBecomeText()
    {
        QCOMPARE(selectedWordsText({ "кот  3", "дом 120", "лес" }), QStringLiteral("кот дом лес "));
    }

    // A model built on WordLists passes edits through to the shared list and follows changes made
    // there. One built from a plain string list keeps its own entries.
    void modelsPassTheTester()
    {
        WordLists lists;
        lists.setList(WordLists::ProblemWords, { "a  1", "b  2" });
        WordListModel kept(&lists, WordLists::ProblemWords);
        // Attached before the changes below, so the tester also checks the signals that the model
        // sends while its rows change.
        QAbstractItemModelTester keptTester(&kept, QAbstractItemModelTester::FailureReportingMode::QtTest);
        WordListModel own(QStringList { "и  1791" });
        QAbstractItemModelTester ownTester(&own, QAbstractItemModelTester::FailureReportingMode::QtTest);

        kept.setEntries({ "c  3" });
        QCOMPARE(lists.list(WordLists::ProblemWords), QStringList { "c  3" });
        // c is already in the list and d is new, so the count adds one row, "d  1". The model has
        // to notice this although the change did not go through it.
        lists.countProblemWords({ "c", "d" });
        QCOMPARE(kept.rowCount(), 2);
        QCOMPARE(kept.index(1).data().toString(), QStringLiteral("d  1"));
        // A change to a different list must leave this model's rows as they are.
        lists.setList(WordLists::SelectedWords, { "x" });
        QCOMPARE(kept.rowCount(), 2);
        own.setEntries({});
        QCOMPARE(own.rowCount(), 0);
    }
};

// Nothing here needs a window system, so a core application without a GUI is enough for the models
// and their testers.
QTEST_GUILESS_MAIN(TestWordListOps)
#include "test_word_list_ops.moc"
