/*
 * Checks the rules that update two word lists, one pairing a word with a typing speed and the
 * other with an error count. Most cases are table rows: a _data method gives the starting list,
 * the input and the expected list, and the method of the same name applies one function to a local
 * copy and compares. The last test runs the same updates through a WordLists object and records
 * its listChanged signals. Entries are plain strings, so the number of blanks between word and
 * number is part of what is compared.
 */
#include "stats/WordListRules.h"
#include "stats/WordLists.h"

#include <QSignalSpy>
#include <QTest>

class TestWordListRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mergesWordSpeeds_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("session");
        QTest::addColumn<QStringList>("merged");
        // Shared starting list for most rows. A row that expects dom again states that the input
        // leaves the list untouched.
        const QStringList dom { "дом 100" };
        // A slower result pulls the stored speed down by half the difference: 100 - (100 - 80) / 2
        // = 90.
        QTest::newRow("slower moves half-way") << dom << QStringList { "дом 80" } << QStringList { "дом 90" };
        // The difference is 19 and its half 9.5; only 9 is taken off, which gives 91 and not 90.
        QTest::newRow("half of an odd difference rounds toward the stored speed")
            << dom << QStringList { "дом 81" } << QStringList { "дом 91" };
        QTest::newRow("the same speed stays") << dom << QStringList { "дом 100" } << dom;
        QTest::newRow("faster is taken at once")
            << dom << QStringList { "дом 120" } << QStringList { "дом 120" };
        QTest::newRow("a new word is appended")
            << dom << QStringList { "кот 50" } << QStringList { "дом 100", "кот 50" };
        // Covers both paths: кот 0 must not be appended as a new word, and дом 0 must not pull the
        // stored 100 down to 50.
        QTest::newRow("speed 0 is skipped") << dom << QStringList { "кот 0", "дом 0" } << dom;
        QTest::newRow("a line without a blank is skipped") << dom << QStringList { "кот" } << dom;
        // The later дом 50 keeps its value. Problem words follow another rule, where all matching
        // entries are raised.
        QTest::newRow("only the first matching entry changes") << QStringList { "дом 100",
            "дом 50" } << QStringList { "дом 200" } << QStringList { "дом 200", "дом 50" };
        QTest::newRow("words match exactly: case")
            << dom << QStringList { "Дом 50" } << QStringList { "дом 100", "Дом 50" };
        QTest::newRow("words match exactly: no prefix")
            << QStringList { "домик 100" } << QStringList { "дом 50" }
            << QStringList { "домик 100", "дом 50" };
        QTest::newRow("an entry without a speed takes the new one")
            << QStringList { "дом" } << QStringList { "дом 50" } << QStringList { "дом 50" };
        // The first line appends кот 100 to the empty list, and the second then finds that entry:
        // 100 - 40 / 2 = 80.
        QTest::newRow("a word twice in the session merges with its own new entry")
            << QStringList() << QStringList { "кот 100", "кот 60" } << QStringList { "кот 80" };
        // Order matters: 60 brings 100 down to 80, then 90 is faster than 80 and is taken whole.
        // In the reverse order the steps would be 95 and then 78.
        QTest::newRow("lines in order: slower, then faster")
            << dom << QStringList { "дом 60", "дом 90" } << QStringList { "дом 90" };
        QTest::newRow("nothing typed") << dom << QStringList() << dom;
    }
    void mergesWordSpeeds()
    {
        QFETCH(QStringList, list);
        QFETCH(QStringList, session);
        QFETCH(QStringList, merged);
        mergeWordSpeeds(list, session);
        QCOMPARE(list, merged);
    }

    void countsProblemWords_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QStringList>("counted");
        // Errors arrive as bare words, one per mistake, so мама listed twice goes from 2 to 4. New
        // words are appended after the existing entries with a count of 1. These entries carry two
        // blanks before the number, word speeds one.
        QTest::newRow("raised and appended in order")
            << QStringList { "мама  2" } << QStringList { "мама", "папа", "мама" }
            << QStringList { "мама  4", "папа  1" };
        QTest::newRow("a new word twice counts 2")
            << QStringList { "дом  1" } << QStringList { "лес", "лес" } << QStringList { "дом  1", "лес  2" };
        QTest::newRow("every matching entry is raised") << QStringList { "дом  1", "кот  1",
            "дом  5" } << QStringList { "дом" } << QStringList { "дом  2", "кот  1", "дом  6" };
        QTest::newRow("an entry with one blank is rewritten with two")
            << QStringList { "дом 3" } << QStringList { "дом" } << QStringList { "дом  4" };
        QTest::newRow("words match exactly: case")
            << QStringList { "дом  1" } << QStringList { "Дом" } << QStringList { "дом  1", "Дом  1" };
        QTest::newRow("words match exactly: no prefix")
            << QStringList { "домик  3" } << QStringList { "дом" } << QStringList { "домик  3", "дом  1" };
        // With an empty word the entry is just the two blanks and the count, so it must be matched
        // by an empty word and not be taken for a malformed line.
        QTest::newRow("the empty word of a text without words counts too")
            << QStringList { "  1" } << QStringList { "" } << QStringList { "  2" };
        QTest::newRow("no errors") << QStringList { "дом  1" } << QStringList() << QStringList { "дом  1" };
    }
    void countsProblemWords()
    {
        QFETCH(QStringList, list);
        QFETCH(QStringList, errors);
        QFETCH(QStringList, counted);
        countIntoProblemWords(list, errors);
        QCOMPARE(list, counted);
    }

    void entryWordIsTheTextBeforeTheFirstBlank_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("word");
        QTest::newRow("one blank") << "дом 100"
                                   << "дом";
        QTest::newRow("two blanks") << "дом  3"
                                    << "дом";
        QTest::newRow("no blank") << "дом"
                                  << "дом";
        // The cut is at the very first blank, with no trimming beforehand, so this entry has an
        // empty word.
        QTest::newRow("leading blank") << " дом 3"
                                       << "";
    }
    void entryWordIsTheTextBeforeTheFirstBlank()
    {
        QFETCH(QString, entry);
        QFETCH(QString, word);
        QCOMPARE(entryWord(entry), word);
    }

    // The lists tell their windows about a change only when there was something to add.
    void listsAnnounceOnlyRealUpdates_data()
    {
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QStringList>("speeds");
        QTest::addColumn<QList<int>>("changed");
        // The expected signals stand in the order of the calls in the test: speeds are merged
        // first, problem words counted second.
        QTest::newRow("both") << QStringList { "дом" } << QStringList { "кот 90" }
                              << QList<int> { WordLists::WordSpeeds, WordLists::ProblemWords };
        QTest::newRow("errors only") << QStringList { "дом" } << QStringList()
                                     << QList<int> { WordLists::ProblemWords };
        QTest::newRow("speeds only") << QStringList() << QStringList { "кот 90" }
                                     << QList<int> { WordLists::WordSpeeds };
        QTest::newRow("nothing") << QStringList() << QStringList() << QList<int>();
    }
    void listsAnnounceOnlyRealUpdates()
    {
        QFETCH(QStringList, errors);
        QFETCH(QStringList, speeds);
        QFETCH(QList<int>, changed);
        WordLists lists;
        // Filled before the spy is attached, so a signal from this call cannot end up among the
        // recorded ones.
        lists.setList(WordLists::ProblemWords, { QStringLiteral("дом  1") });
        QSignalSpy spy(&lists, &WordLists::listChanged);
        lists.mergeSessionWordSpeeds(speeds);
        lists.countProblemWords(errors);
        QList<int> seen;
        for (const QList<QVariant> &args : spy)
            seen.append(int(args.at(0).value<WordLists::List>()));
        QCOMPARE(seen, changed);
        // дом starts at 1: one error makes it 2, and an empty error list must leave it at 1.
        QCOMPARE(lists.list(WordLists::ProblemWords).first(),
            errors.isEmpty() ? QStringLiteral("дом  1") : QStringLiteral("дом  2"));
        // No speeds were set beforehand, so after the merge the list must equal the session's own
        // lines.
        QCOMPARE(lists.list(WordLists::WordSpeeds), speeds);
    }
};

QTEST_MAIN(TestWordListRules)
#include "test_word_list_rules.moc"
