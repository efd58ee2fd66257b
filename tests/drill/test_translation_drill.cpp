/*
 * Tests the grid in which the pupil picks the right translation of a word among ten numbered rows.
 * DrillFixture joins a drill to a small dictionary, the word lists and the translated words, and
 * supplies its random numbers, so a test can place the right answer. The usual course is to fill
 * the grid for a word, pick a row or say "don't know", and then check the rows, the error list or
 * the speeds. Tests about random choice repeat the fill many times instead of scripting it.
 */
#include "dictionary/ShortDictionary.h"
#include "drill/TranslationDrill.h"
#include "platform/Clock.h"
#include "session/TypingTimer.h"
#include "stats/WordLists.h"
#include "translation/TranslatedWords.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <deque>
#include <random>

namespace {

// Takes what stands before the first =; a line without one, such as "note", is kept whole. The
// result therefore has as many entries as the lines, in the same order.
QStringList wordsOf(const QStringList &lines)
{
    QStringList words;
    for (const QString &line : lines)
        words.append(line.section(QLatin1Char('='), 0, 0));
    return words;
}

// Besides plain pairs the list holds the awkward cases: notes in brackets after the translation,
// three words that share "кошка", and a line with no translation. Twelve different translations
// remain, enough to fill ten rows without a repeat.
QStringList animals()
{
    return { QStringLiteral("cat=кошка [*] мурлычет"), QStringLiteral("cow=корова"),
        QStringLiteral("dog=собака"), QStringLiteral("pig=свинья"), QStringLiteral("hen=курица"),
        QStringLiteral("fox=лиса"), QStringLiteral("owl=сова"), QStringLiteral("rat=крыса"),
        QStringLiteral("bee=пчела"), QStringLiteral("ant=муравей"), QStringLiteral("elk=лось"),
        QStringLiteral("puss=кошка"), QStringLiteral("kitty=кошка [] ласково"), QStringLiteral("note"),
        QStringLiteral("yak=як") };
}

// A drill over a small dictionary whose random numbers are scripted first, then seeded.
struct DrillFixture
{
    // The order matters: the drill receives the addresses of the dictionary and the lists, so they
    // are built before it and destroyed after it.
    ShortDictionary dictionary;
    WordLists lists;
    TranslatedWords translated;
    TranslationDrill drill { &dictionary, &lists };
    std::deque<int> script;
    // The fixed seed gives the unscripted draws the same sequence on each run with a given
    // standard library.
    std::mt19937 engine { 7 };

    explicit DrillFixture(const QStringList &lines = animals())
    {
        dictionary.setLists(wordsOf(lines), lines);
        drill.setTranslatedWords(&translated);
        // Returns a number from 0 to bound - 1, the scripted ones first: with bound 10, a scripted
        // 4 stays 4 and 12 would become 2. The function keeps a pointer to the fixture, so the
        // fixture must stay where it was built.
        drill.setRandom([this](int bound) {
            if (!script.empty()) {
                const int n = script.front();
                script.pop_front();
                return n % bound;
            }
            return int(std::uniform_int_distribution<int>(0, bound - 1)(engine));
        });
        // The grid starts out shown; tests about a hidden grid switch it off themselves.
        drill.setShown(true);
    }
    // The grid filled for word with the right translation at position correct.
    void fillWithRightAt(const QString &word, int correct)
    {
        // This works because the first random number fillFor draws is the row of the right
        // translation. A draw placed before it would use up the scripted number and shift the
        // right row in many tests. The wrong rows then come from the seeded engine.
        script = { correct };
        drill.fillFor(word);
    }
    QStringList errors() const { return lists.list(WordLists::TranslationErrors); }
};

} // namespace

class TestTranslationDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An entry is the word, two blanks and its weight. A right pick lowers a listed weight by one
    // and stops at 0, without removing the entry; a wrong pick takes 0 to 3 and 3 to 5, and enters
    // a new word at 5.
    void aPickWeighsTheWordIntoTranslationErrors_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("pick"); // right, wrong or dontKnow
        QTest::addColumn<QStringList>("after");
        const QString cow = QStringLiteral("cow");
        QTest::newRow("right 4 -> 3")
            << QStringList { cow + "  4" } << "right" << QStringList { cow + "  3" };
        QTest::newRow("right 0 stays 0")
            << QStringList { cow + "  0" } << "right" << QStringList { cow + "  0" };
        // A right pick does not enter a word that is not yet listed, and the entries of other
        // words stay as they are.
        QTest::newRow("right, not listed") << QStringList { "dog  2" } << "right" << QStringList { "dog  2" };
        QTest::newRow("wrong, new -> 5") << QStringList {} << "wrong" << QStringList { cow + "  5" };
        QTest::newRow("wrong 0 -> 3")
            << QStringList { cow + "  0" } << "wrong" << QStringList { cow + "  3" };
        QTest::newRow("wrong 3 -> 5")
            << QStringList { cow + "  3" } << "wrong" << QStringList { cow + "  5" };
        QTest::newRow("don't know counts wrong")
            << QStringList { cow + "  0" } << "dontKnow" << QStringList { cow + "  3" };
    }
    void aPickWeighsTheWordIntoTranslationErrors()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, pick);
        QFETCH(QStringList, after);
        DrillFixture f;
        f.lists.setList(WordLists::TranslationErrors, before);
        // With the right translation in row 4, choosing 4 is right and 5 is wrong.
        f.fillWithRightAt(QStringLiteral("cow"), 4);
        if (pick == u"dontKnow")
            f.drill.dontKnow();
        else
            f.drill.choose(pick == u"right" ? 4 : 5);
        QCOMPARE(f.errors(), after);
        QVERIFY(f.drill.choiceMade());
    }

    // The row picked for "don't know" must differ from the right one, or the answer would count as
    // right. Row 0 serves unless it is the right one; then the last row, 9, is taken.
    void dontKnowPicksARowThatIsNotRight_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("picked");
        QTest::newRow("right at 0") << 0 << 9;
        QTest::newRow("right at 4") << 4 << 0;
        QTest::newRow("right at 9") << 9 << 0;
    }
    void dontKnowPicksARowThatIsNotRight()
    {
        QFETCH(int, correct);
        QFETCH(int, picked);
        DrillFixture f;
        f.fillWithRightAt(QStringLiteral("dog"), correct);
        f.drill.dontKnow();
        QCOMPARE(f.drill.choice(), picked);
        // The word was not listed before, so it enters with 5, as after an ordinary wrong pick.
        QCOMPARE(f.errors(), QStringList { "dog  5" });
    }

    // The first pick settles the answer. Later picks leave the choice and the error list alone and
    // emit rowWordRequested with the word of the row picked.
    void aSecondPickTranslatesItsRowInsteadOfRecording()
    {
        DrillFixture f;
        f.fillWithRightAt(QStringLiteral("cow"), 2);
        f.drill.choose(2);
        QCOMPARE(f.errors(), QStringList {});
        // The spy is attached after the first pick, so the two signals it counts come from the
        // later ones.
        QSignalSpy translate(&f.drill, &TranslationDrill::rowWordRequested);
        f.drill.choose(6);
        f.drill.choose(2);
        QCOMPARE(f.drill.choice(), 2);
        QCOMPARE(f.errors(), QStringList {});
        QCOMPARE(translate.size(), 2);
        QCOMPARE(translate.at(0).at(0).toString(), f.drill.rowWord(6));
        QCOMPARE(translate.at(1).at(0).toString(), QStringLiteral("cow"));
    }

    // Before the answer a row shows its number and translation; after it the word is put in
    // between, in the wrong rows as well.
    void anAnswerNamesEveryRowsWord()
    {
        DrillFixture f;
        // The dictionary has "cat", so the lookup ignores case, but the row and the error list
        // keep the word as it was given.
        f.fillWithRightAt(QStringLiteral("CAT"), 3);
        // The right row: the text after "=" up to "[", its blank kept.
        QCOMPARE(f.drill.rowText(3), QStringLiteral("3. кошка "));
        QVERIFY(!f.drill.revealed());
        f.drill.choose(5);
        QVERIFY(f.drill.revealed());
        QCOMPARE(f.drill.rowText(3), QStringLiteral("3. CAT=кошка "));
        for (int p = 0; p < TranslationDrill::Positions; ++p) {
            QVERIFY(f.drill.rowText(p).startsWith(QString::number(p) + ". " + f.drill.rowWord(p) + "="));
            QVERIFY(!f.drill.rowWord(p).isEmpty());
        }
        QCOMPARE(f.errors(), QStringList { "CAT  5" });
    }

    // With no right translation correctRow() is -1 and the rows stay empty, whether the word is
    // foreign to the dictionary, not Latin or empty.
    void aWordTheDictionaryLacksShowsOnlyTheHeading_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("no Latin letter") << QStringLiteral("кошка");
        QTest::newRow("not in the dictionary") << QStringLiteral("zebra");
        QTest::newRow("empty") << QString();
    }
    void aWordTheDictionaryLacksShowsOnlyTheHeading()
    {
        QFETCH(QString, word);
        DrillFixture f;
        f.drill.fillFor(word);
        QCOMPARE(f.drill.correctRow(), -1);
        for (int p = 0; p < TranslationDrill::Positions; ++p)
            QVERIFY(f.drill.rowText(p).isEmpty());
        // No row can match -1, so the pick counts as wrong and the word is listed with 5; for the
        // empty word the entry is just two blanks and the 5. There is nothing to reveal
        // afterwards.
        f.drill.choose(0);
        QCOMPARE(f.errors(), QStringList { word + "  5" });
        QVERIFY(!f.drill.revealed());
    }

    // Lines of the short dictionary without a translation ("we=", "us= [] ..."): such a word gets only
    // the heading, as a word the dictionary lacks, and no row ever offers a blank translation.
    void blankTranslationsAreNeverOffered_data()
    {
        QTest::addColumn<bool>("fromTranslated");
        QTest::newRow("dictionary") << false;
        QTest::newRow("translated words too") << true;
    }
    void blankTranslationsAreNeverOffered()
    {
        QFETCH(bool, fromTranslated);
        // The four lines cover nothing after =, blanks alone, and blanks before a bracket with and
        // without a text behind it. For "us" the part up to "[" is one blank, so the note after it
        // does not count as a translation.
        const QStringList blanks { "we=", "they=  ", "us= [] мы с тобой", "our= [*]" };
        // Repeating the blank lines three times makes 12 of the 27 dictionary lines blank, so that
        // a random draw meets them often.
        DrillFixture f(animals() + blanks + blanks + blanks);
        f.translated.setLists(
            { "we", "they", "us", "dog" }, { "we=", "they=  ", "us= [] мы с тобой", "dog=собака" });
        f.drill.setOn(TranslationDrill::FromTranslatedWords, fromTranslated);
        for (const QString &word : { QStringLiteral("we"), QStringLiteral("us") }) {
            f.drill.fillFor(word);
            QCOMPARE(f.drill.correctRow(), -1);
            for (int p = 0; p < TranslationDrill::Positions; ++p)
                QVERIFY(f.drill.rowText(p).isEmpty());
        }
        // The script is empty here, so the rows come from the seeded engine and one fill would
        // prove little.
        for (int i = 0; i < 300; ++i) {
            f.drill.fillFor(i % 2 ? QStringLiteral("dog") : QStringLiteral("cat"));
            QVERIFY(f.drill.correctRow() >= 0);
            // Dropping three characters removes the number, the dot and the blank of a row such as
            // "4. сова"; trimming then makes a translation of blanks count as empty.
            for (int p = 0; p < TranslationDrill::Positions; ++p)
                QVERIFY2(!f.drill.rowText(p).mid(3).trimmed().isEmpty(), qPrintable(f.drill.rowText(p)));
        }
    }

    void theHeadingHidesTheWordInHiddenTextMode_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("heading");
        QTest::newRow("shown") << false << QStringLiteral(" « dog » - выбрать перевод: (Ctrl+№)");
        QTest::newRow("hidden") << true << QStringLiteral(" « ? » - выбрать перевод: (Ctrl+№)");
    }
    void theHeadingHidesTheWordInHiddenTextMode()
    {
        QFETCH(bool, hidden);
        QFETCH(QString, heading);
        DrillFixture f;
        // The mode is set before the fill, and the heading read after it has "?" in place of the
        // word.
        f.drill.setHiddenText(hidden);
        f.drill.fillFor(QStringLiteral("dog"));
        QCOMPARE(f.drill.heading(), heading);
    }

    // The translated words serve as a source when the option is on, there are at least three of
    // them, and their lines are equal in number and contain =. Otherwise the wrong rows come from
    // the dictionary alone.
    void wrongTranslationsComeFromTheTranslatedWordsOnlyWhenUsable_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("fromTranslated");
        const QStringList three { "zebra", "lynx", "mole" };
        const QStringList threeLines { "zebra=зебра", "lynx=рысь", "mole=крот" };
        QTest::newRow("three, option on") << three << threeLines << true << true;
        QTest::newRow("three, option off") << three << threeLines << false << false;
        QTest::newRow("two only") << three.mid(0, 2) << threeLines.mid(0, 2) << true << false;
        // Here four lines stand against three words, so a word and its line can no longer be
        // paired by index.
        QTest::newRow("twin of another length")
            << three << threeLines.mid(0, 2) + QStringList { "x=y", "w=v" } << true << false;
        QTest::newRow("twin without '='")
            << three << QStringList { "zebra", "lynx", "mole" } << true << false;
    }
    void wrongTranslationsComeFromTheTranslatedWordsOnlyWhenUsable()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, lines);
        QFETCH(bool, option);
        QFETCH(bool, fromTranslated);
        DrillFixture f;
        f.translated.setLists(words, lines);
        f.drill.setOn(TranslationDrill::FromTranslatedWords, option);
        bool seen = false;
        // None of these three words is in the dictionary, so a single sighting proves where a row
        // came from. Fifty fills give the random draw room to show one, and when the source is
        // unusable none may appear in any of them.
        for (int i = 0; i < 50; ++i) {
            f.drill.fillFor(QStringLiteral("cow"));
            for (int p = 0; p < TranslationDrill::Positions; ++p)
                seen = seen || QStringList { "zebra", "lynx", "mole" }.contains(f.drill.rowWord(p));
        }
        QCOMPARE(seen, fromTranslated);
    }

    void noTwoRowsAreAlike_data()
    {
        QTest::addColumn<bool>("fromTranslated");
        QTest::newRow("dictionary") << false;
        QTest::newRow("translated words too") << true;
    }
    void noTwoRowsAreAlike()
    {
        QFETCH(bool, fromTranslated);
        DrillFixture f;
        // The translations repeat those of the dictionary under other words, so both sources can
        // offer the same text for one grid.
        f.translated.setLists(
            { "a", "b", "c", "d" }, { "cat=кошка", "puss=кошка", "dog=собака", "fox=лиса" });
        f.drill.setOn(TranslationDrill::FromTranslatedWords, fromTranslated);
        const QStringList words { "cat", "kitty", "yak", "owl", "puss" };
        // The five words take turns, 200 fills each. Three of them have "кошка" as the right
        // answer, which makes another word with the same translation a likely clash.
        for (int i = 0; i < 1000; ++i) {
            f.drill.fillFor(words.at(i % words.size()));
            QSet<QString> seen;
            for (int p = 0; p < TranslationDrill::Positions; ++p) {
                const QString text = f.drill.rowText(p).mid(3);
                // Empty rows fail as well, since the dictionary has more different translations
                // than the grid has rows.
                QVERIFY2(!text.isEmpty(), qPrintable(QString::number(p)));
                QVERIFY2(!seen.contains(text), qPrintable(text));
                seen.insert(text);
            }
        }
    }

    void aDictionaryWithFewTranslationsLeavesTheRestEmpty()
    {
        // Five lines give four different translations because "кошка" occurs twice. With "dog" as
        // the word, four rows are filled and six stay empty.
        DrillFixture f({ "cat=кошка", "puss=кошка", "dog=собака", "fox=лиса", "hen=курица" });
        f.fillWithRightAt(QStringLiteral("dog"), 0);
        QCOMPARE(f.drill.correctRow(), 0);
        QStringList filled;
        for (int p = 0; p < TranslationDrill::Positions; ++p) {
            if (!f.drill.rowText(p).isEmpty())
                filled.append(f.drill.rowText(p).mid(3));
            else
                QVERIFY(f.drill.rowWord(p).isEmpty());
        }
        // The wrong translations land in random rows, so they are sorted before the comparison.
        filled.sort();
        QCOMPARE(filled, (QStringList { "кошка", "курица", "лиса", "собака" }));
    }

    // The speed of "cow" drops from 55 to 1 when three things meet: the grid is shown, the option
    // is on and the pick is wrong. The other rows each change one of them and leave the speed
    // alone.
    void aWrongPickWhileShownCountsAsTheSlowestSpeed_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QStringList>("speeds");
        QTest::newRow("wrong") << true << true << false << QStringList { "dog 40", "cow 1" };
        QTest::newRow("right") << true << true << true << QStringList { "dog 40", "cow 55" };
        QTest::newRow("option off") << true << false << false << QStringList { "dog 40", "cow 55" };
        QTest::newRow("grid hidden") << false << true << false << QStringList { "dog 40", "cow 55" };
    }
    void aWrongPickWhileShownCountsAsTheSlowestSpeed()
    {
        QFETCH(bool, shown);
        QFETCH(bool, option);
        QFETCH(bool, right);
        QFETCH(QStringList, speeds);
        DrillFixture f;
        // The timer holds a pointer to the clock, so the clock is declared first and outlives it.
        ManualClock clock { 0 };
        TypingTimer timer(&clock);
        timer.setWordSpeeds({ "dog 40", "cow 55" });
        f.drill.setTimer(&timer);
        f.drill.setOn(TranslationDrill::ErrorsAsSlowest, option);
        f.fillWithRightAt(QStringLiteral("cow"), 1);
        // The grid is hidden after the fill, so the pick still has a right row to be compared with
        // and only the visibility differs.
        f.drill.setShown(shown);
        f.drill.choose(right ? 1 : 2);
        QCOMPARE(timer.wordSpeeds(), speeds);
    }

    // F12 switches on first what the grid needs: the word to choose for is heard before it is typed,
    // and a right pick is said.
    void openingSwitchesOnWhatTheGridNeeds_data()
    {
        // Speaking before typing is set outside the drill and passed in, while speaking on a pick
        // is the drill's own option. Each need is the opposite of its own setting and does not
        // depend on the other.
        QTest::addColumn<bool>("speaksBefore");
        QTest::addColumn<bool>("speakOnPick");
        QTest::addColumn<bool>("needsBefore");
        QTest::addColumn<bool>("needsPick");
        QTest::newRow("both off") << false << false << true << true;
        QTest::newRow("speaking before typing on") << true << false << false << true;
        QTest::newRow("speaking on pick on") << false << true << true << false;
        QTest::newRow("both on") << true << true << false << false;
    }
    void openingSwitchesOnWhatTheGridNeeds()
    {
        QFETCH(bool, speaksBefore);
        QFETCH(bool, speakOnPick);
        QFETCH(bool, needsBefore);
        QFETCH(bool, needsPick);
        DrillFixture f;
        f.drill.setOn(TranslationDrill::SpeakOnPick, speakOnPick);
        const TranslationDrill::OpeningNeeds needs = f.drill.openingNeeds(speaksBefore);
        QCOMPARE(needs.speakBeforeTyping, needsBefore);
        QCOMPARE(needs.speakOnPick, needsPick);
    }

    // Then the grid shows (it takes its place beside the input window) and fills for the word about
    // to be typed, its heading naming the word unless the text is hidden.
    void openingFillsTheShownGridForTheWordToType_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("heading");
        QTest::newRow("text shown") << false << QStringLiteral(" « cow » - выбрать перевод: (Ctrl+№)");
        QTest::newRow("text hidden") << true << QStringLiteral(" « ? » - выбрать перевод: (Ctrl+№)");
    }
    void openingFillsTheShownGridForTheWordToType()
    {
        QFETCH(bool, hidden);
        QFETCH(QString, heading);
        DrillFixture f;
        // The fixture has already shown the grid; hiding it first makes open() a real change that
        // emits shownChanged.
        f.drill.setShown(false);
        QStringList order;
        // Both signals write into one list at the moment they are emitted, so the list keeps their
        // order across the two.
        connect(&f.drill, &TranslationDrill::shownChanged, this, [&order] { order << QStringLiteral("shown"); });
        connect(&f.drill, &TranslationDrill::rowsChanged, this, [&order] { order << QStringLiteral("rows"); });
        f.script = { 2 };
        f.drill.open(QStringLiteral("cow"), hidden);
        QVERIFY(f.drill.choiceShown());
        QVERIFY(!order.isEmpty());
        // Just the first entry is fixed: the grid shows before its rows change, however many times
        // the rows are then signalled.
        QCOMPARE(order.first(), QStringLiteral("shown"));
        QCOMPARE(f.drill.drillWord(), QStringLiteral("cow"));
        QCOMPARE(f.drill.correctRow(), 2);
        QCOMPARE(f.drill.rowText(2), QStringLiteral("2. корова"));
        QCOMPARE(f.drill.heading(), heading);
        QVERIFY(!f.drill.choiceMade());
    }

    // A width of -1 means there is nothing to keep, and the default stays in place instead of
    // being overwritten.
    void closingKeepsTheWidthTheGridHadOnScreen_data()
    {
        QTest::addColumn<int>("onScreen"); // -1: the grid was not on screen
        QTest::addColumn<int>("width");
        QTest::newRow("dragged to 300") << 300 << 300;
        QTest::newRow("not on screen") << -1 << int(TranslationDrill::DefaultWidth);
    }
    void closingKeepsTheWidthTheGridHadOnScreen()
    {
        QFETCH(int, onScreen);
        QFETCH(int, width);
        DrillFixture f;
        f.drill.close(onScreen);
        QVERIFY(!f.drill.choiceShown());
        QCOMPARE(f.drill.width(), width);
    }

    // The drill belongs to the pupil's own files (exercises 99 and 100).
    void anOrdinaryExerciseClosesTheGrid_data()
    {
        // The boundary lies between 98 and 99. closesFor is static and depends on the exercise
        // number alone, so no fixture is built.
        QTest::addColumn<int>("exercise");
        QTest::addColumn<bool>("closes");
        QTest::newRow("exercise 1") << 1 << true;
        QTest::newRow("exercise 98") << 98 << true;
        QTest::newRow("exercise 99, a file of the pupil") << 99 << false;
        QTest::newRow("exercise 100") << 100 << false;
    }
    void anOrdinaryExerciseClosesTheGrid()
    {
        QFETCH(int, exercise);
        QFETCH(bool, closes);
        QCOMPARE(TranslationDrill::closesFor(exercise), closes);
    }

    // Clearing takes back the answer as well as the rows. Although the pick before it was right,
    // the drill does not allow speaking afterwards.
    void emptyingTheInputLeavesTheGridUnanswered()
    {
        DrillFixture f;
        f.fillWithRightAt(QStringLiteral("cow"), 1);
        f.drill.choose(1);
        f.drill.clearRows();
        QVERIFY(!f.drill.choiceMade());
        QVERIFY(f.drill.allowsSpeaking() == false);
        for (int p = 0; p < TranslationDrill::Positions; ++p)
            QVERIFY(f.drill.rowText(p).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTranslationDrill)
#include "test_translation_drill.moc"
