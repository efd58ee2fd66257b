/*
 * Checks the rules of the game with no window and no real waiting: the level table, the points,
 * the choice of words, and whole games played frame by frame. The game reads its time from a
 * hand-driven clock, so time passes only when a test moves that clock and then calls advance().
 * Keys go in as characters between frames, and the tests look at the field, the counters and the
 * emitted signals afterwards. Tests that need a falling word first shoot their way through the two
 * levels of letters. Table-driven tests pair a function with its _data function, which supplies
 * the rows.
 */
#include "platform/Clock.h"
#include "tirogon/LevelRules.h"
#include "tirogon/TirogonGame.h"
#include "tirogon/WordPool.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

using Target = TirogonGame::Target;

// A game over a small pool with the clock in the test's hand.
struct Rig
{
    // The default letters cover each default word and leave out "х", so a test can type "х" as a
    // key that no target begins with.
    explicit Rig(const QStringList &words = { "дом", "лес", "кот", "ум", "сад" },
        const QString &letters = "домлескутсаяв")
        : game(clock, WordPool(words, letters), 42)
    { }

    // Runs the game for ms in frames of 16 ms, as the window does.
    void run(qint64 ms)
    {
        // The last frame is cut to what is left, so game time grows by exactly ms: run(1000) makes
        // 62 frames of 16 ms and one of 8. Frames this short also stay below the game's limit on a
        // single step.
        for (qint64 done = 0; done < ms; done += 16) {
            clock.advance(std::min<qint64>(16, ms - done));
            game.advance();
        }
    }
    // Goes straight to the game, so "\b", blanks and "\r" arrive as characters too. No time passes
    // between the keys.
    void type(const QString &text)
    {
        for (const QChar c : text)
            game.type(c);
    }
    // Plays through the levels of single letters until the field holds one word alone.
    void reachWords()
    {
        // Levels 1 and 2 drop letters, so one key shoots a target. The frame after each shot lets
        // the game refill an emptied field.
        while (game.level() < 3) {
            shootOne();
            run(16);
        }
        // Letters dropped before level 3 may still be falling among the words. The list is
        // searched anew on every pass, because typing and advancing both change it.
        for (;;) {
            const auto letter = std::find_if(game.targets().cbegin(), game.targets().cend(),
                [](const Target &t) { return t.word.size() == 1; });
            if (letter == game.targets().cend())
                break;
            type(letter->word);
            run(16);
        }
        // An empty field gets its word within a frame or so. The loop also stops if a target is
        // already active.
        while (game.targets().size() != 1 && !game.active())
            run(16);
    }
    // Shoots whatever is lowest on the field.
    void shootOne()
    {
        while (game.targets().isEmpty())
            run(16);
        // A copy, since the shot takes the target off the game's list while its word is still
        // needed. A larger y is lower on the field.
        Target lowest = game.targets().first();
        for (const Target &t : game.targets())
            if (t.y > lowest.y)
                lowest = t;
        type(lowest.word);
    }

    // Must stay declared before the game: members are built in this order, and the game's
    // constructor is handed the clock.
    ManualClock clock { 5000 };
    TirogonGame game;
};

} // namespace

// Each private slot without the _data ending is run by Qt Test as a test of its own. The rigs are
// local to the tests, so no game state passes from one to the next.
class TestTirogonRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void levels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("minLength");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("spawnMs");
        QTest::addColumn<int>("fallOfLongest");
        QTest::newRow("1: letters at a beginner's pace") << 1 << 1 << 1 << 30 << 2000 << 8000;
        QTest::newRow("2: letters, faster") << 2 << 1 << 1 << 45 << 1333 << 5999;
        // The pause between targets is the time for one character times the middle length: 60 a
        // minute is 1000 ms each, times 2.5 gives 2500.
        QTest::newRow("3: short words") << 3 << 2 << 3 << 60 << 2500 << 10000;
        QTest::newRow("9") << 9 << 6 << 9 << 150 << 3000 << 11600;
        // Whole milliseconds are used: 60000 / 225 is cut to 266, and 266 times the middle length
        // 9 gives 2394.
        QTest::newRow("past the table") << 14 << 6 << 12 << 225 << 2394 << 9980;
        // The speed grows by 15 a level in the rows above, which would make 615 at level 40
        // without the cap.
        QTest::newRow("speed stops at 300") << 40 << 6 << 12 << 300 << 1800 << 8000;
    }
    void levels()
    {
        QFETCH(int, level);
        QFETCH(int, minLength);
        QFETCH(int, maxLength);
        QFETCH(int, speed);
        QFETCH(int, spawnMs);
        QFETCH(int, fallOfLongest);
        const LevelRules r = levelRules(level);
        QCOMPARE(r.minLength, minLength);
        QCOMPARE(r.maxLength, maxLength);
        QCOMPARE(r.charactersPerMinute, speed);
        QCOMPARE(r.spawnMs, spawnMs);
        QCOMPARE(r.fallMs(maxLength), fallOfLongest);
        // At the level's own speed a target is typed long before it lands.
        QVERIFY(r.fallMs(maxLength) > 2 * maxLength * r.msPerCharacter());
        QVERIFY(r.maxTargets >= 3 && r.maxTargets <= 6);
    }

    void scoring_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("points");
        // The rows follow 10 × level × length: three letters at level 3 give 10 × 3 × 3 = 90.
        QTest::newRow("a letter at level 1") << 1 << 1 << 10;
        QTest::newRow("a letter at level 2") << 2 << 1 << 20;
        QTest::newRow("three letters at level 3") << 3 << 3 << 90;
        QTest::newRow("ten letters at level 10") << 10 << 10 << 1000;
    }
    void scoring()
    {
        QFETCH(int, level);
        QFETCH(int, length);
        QFETCH(int, points);
        QCOMPARE(pointsFor(level, length), points);
    }

    // The first levels drop single letters, of the learnt ones only, and no two alike at once.
    void spawning()
    {
        Rig rig;
        QCOMPARE(rig.game.state(), TirogonGame::State::Ready);
        rig.game.start();
        QCOMPARE(rig.game.targets().size(), 1);
        const LevelRules rules = rig.game.rules();
        // The first target comes with start() and the second exactly one interval later. With 2000
        // ms that means still one target at 1984 and two at 2000.
        rig.run(rules.spawnMs - 16);
        QCOMPARE(rig.game.targets().size(), 1);
        rig.run(16);
        QCOMPARE(rig.game.targets().size(), 2);
        rig.run(rules.spawnMs * 10);
        QVERIFY(rig.game.targets().size() <= rules.maxTargets);
        // Collects the first letters seen so far. A key picks its target by the first letter, so
        // two targets beginning alike would leave the choice unclear.
        QString firsts;
        for (const Target &t : rig.game.targets()) {
            QCOMPARE(t.word.size(), 1);
            QVERIFY(rig.game.words().letters().contains(t.word));
            QVERIFY2(!firsts.contains(t.word.at(0)), qPrintable(firsts));
            firsts += t.word.at(0);
            QVERIFY(t.x >= 0.1 && t.x <= 0.9);
            QVERIFY(t.y >= 0 && t.y < 1);
        }
    }

    // Shooting the only target leaves the field empty for no longer than a frame.
    void anEmptyFieldGetsATargetAtOnce()
    {
        Rig rig;
        rig.game.start();
        rig.shootOne();
        // Typing only removes the target; the new one comes from the next advance(). That is why
        // the helpers run a frame after a shot.
        QVERIFY(rig.game.targets().isEmpty());
        rig.run(16);
        QCOMPARE(rig.game.targets().size(), 1);
    }

    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("shot");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        // The field holds "дом" alone.
        QTest::newRow("the word") << "дом" << true << 0 << 3 << 0;
        QTest::newRow("capitals count as the letters") << "ДОМ" << true << 0 << 3 << 0;
        QTest::newRow("half of it") << "до" << false << 2 << 2 << 0;
        // "д" is right, "х" is wrong but leaves one letter typed, and "ом" finishes the word:
        // three right, one wrong.
        QTest::newRow("a wrong key keeps what was typed") << "дхом" << true << 0 << 3 << 1;
        QTest::newRow("a key no target begins") << "х" << false << 0 << 0 << 1;
        // The backspace counts as neither right nor wrong, but the "о" typed again counts again:
        // д, о, о, м make four right keys.
        QTest::newRow("backspace takes a letter back") << "до\bом" << true << 0 << 4 << 0;
        // With no letter left typed the target is no longer active, so "х" is judged as a first
        // letter and misses.
        QTest::newRow("backspace to nothing lets it go") << "д\bх" << false << 0 << 1 << 1;
        QTest::newRow("blanks and line breaks are no keys") << " д о\rм " << true << 0 << 3 << 0;
    }
    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(bool, shot);
        QFETCH(int, typed);
        QFETCH(int, right);
        QFETCH(int, wrong);
        Rig rig({ "дом" }, "дом");
        rig.game.start();
        rig.reachWords();
        // Reaching the words already took right keys, so only the difference is compared. Wrong
        // keys are compared outright, which holds because the way there makes none.
        const int rightBefore = rig.game.rightKeys();
        QCOMPARE(rig.game.targets().size(), 1);
        QCOMPARE(rig.game.targets().first().word, "дом");
        // The spies start only now, so they count the signals of the keys under test and not those
        // of the letters shot before.
        QSignalSpy fired(&rig.game, &TirogonGame::fired);
        QSignalSpy missed(&rig.game, &TirogonGame::missed);
        QSignalSpy hit(&rig.game, &TirogonGame::hit);
        rig.type(keys);
        QCOMPARE(hit.size(), shot ? 1 : 0);
        QCOMPARE(rig.game.targets().isEmpty(), shot);
        // A shot target is gone from the list, and first() must not be called on an empty one.
        if (!shot) {
            QCOMPARE(rig.game.targets().first().typed, typed);
            QCOMPARE(rig.game.active() != nullptr, typed > 0);
        }
        QCOMPARE(rig.game.rightKeys() - rightBefore, right);
        QCOMPARE(fired.size(), right);
        QCOMPARE(rig.game.wrongKeys(), wrong);
        QCOMPARE(missed.size(), wrong);
    }

    void aLandedTargetCostsALife()
    {
        Rig rig;
        rig.game.start();
        QSignalSpy landed(&rig.game, &TirogonGame::landed);
        const Target first = rig.game.targets().first();
        // Brackets the landing by a frame on either side: for a fall of 8000 ms it looks at 7984
        // and then at 8016.
        rig.run(first.fallMs - 16);
        QCOMPARE(landed.size(), 0);
        rig.run(32);
        QCOMPARE(landed.size(), 1);
        QCOMPARE(landed.first().first().value<Target>().id, first.id);
        QCOMPARE(rig.game.lives(), TirogonGame::Lives - 1);
        QVERIFY(std::none_of(rig.game.targets().cbegin(), rig.game.targets().cend(),
            [&first](const Target &t) { return t.id == first.id; }));
    }

    void losingTheLastLifeEndsTheGame()
    {
        Rig rig;
        rig.game.start();
        QSignalSpy ended(&rig.game, &TirogonGame::ended);
        rig.run(60000);
        QCOMPARE(rig.game.state(), TirogonGame::State::Over);
        QCOMPARE(rig.game.lives(), 0);
        QCOMPARE(ended.size(), 1);
        // Once the game is over, more time neither adds nor removes targets, and a key counts as
        // neither right nor wrong.
        const int targets = int(rig.game.targets().size());
        rig.run(10000);
        QCOMPARE(rig.game.targets().size(), targets);
        rig.type("д");
        QCOMPARE(rig.game.rightKeys() + rig.game.wrongKeys(), 0);
    }

    // A target half typed when it lands takes its letters with it: the next key starts afresh.
    void aLandedActiveTargetLetsGo()
    {
        Rig rig({ "дом" }, "дом");
        rig.game.start();
        rig.reachWords();
        rig.type("д");
        QVERIFY(rig.game.active());
        // The word has already fallen for a while, so its full fall time is more than enough to
        // land it. A new target may appear by then, but none is active without a key.
        rig.run(rig.game.targets().first().fallMs);
        QVERIFY(!rig.game.active());
    }

    void levelUpAfterTheGoal()
    {
        Rig rig;
        rig.game.start();
        QSignalSpy reached(&rig.game, &TirogonGame::levelReached);
        const int goal = rig.game.rules().goal;
        int expected = 0;
        for (int i = 0; i < goal - 1; ++i) {
            rig.shootOne();
            expected += pointsFor(1, 1);
            rig.run(16);
        }
        QCOMPARE(rig.game.level(), 1);
        QCOMPARE(rig.game.shotInLevel(), goal - 1);
        rig.shootOne();
        // The shot that reaches the goal is still paid at level 1, 10 points for a letter, and the
        // bonus is that of the level reached.
        expected += pointsFor(1, 1) + levelBonus(2);
        QCOMPARE(rig.game.level(), 2);
        QCOMPARE(reached.size(), 1);
        QCOMPARE(reached.first().first().toInt(), 2);
        QCOMPARE(rig.game.shotInLevel(), 0);
        QCOMPARE(rig.game.score(), expected);
        QCOMPARE(rig.game.rules().charactersPerMinute, levelRules(2).charactersPerMinute);
        // Level 3 brings words.
        for (int i = 0; i < goal; ++i) {
            // Uses the goal read at level 1, so the test relies on level 2 asking for the same
            // number of shots.
            rig.shootOne();
            rig.run(16);
        }
        QCOMPARE(rig.game.level(), 3);
        const qint64 reachedAt = rig.game.gameMs();
        rig.run(3 * rig.game.rules().spawnMs);
        int words = 0;
        for (const Target &t : rig.game.targets()) {
            // Letters dropped before the level changed may still be falling; only targets born
            // later have to be words.
            if (t.bornMs > reachedAt) {
                QVERIFY2(t.word.size() >= 2, qPrintable(t.word));
                ++words;
            }
        }
        // Without this the loop would pass even if no new target had come.
        QVERIFY(words > 0);
    }

    // Time stops while the game is paused, and a stalled frame moves it on by a quarter second at most.
    void pauseStopsTheGamesTime()
    {
        Rig rig;
        rig.game.start();
        rig.run(1000);
        rig.game.pause();
        QCOMPARE(rig.game.state(), TirogonGame::State::Paused);
        const Target first = rig.game.targets().first();
        rig.clock.advance(600000);
        rig.game.advance();
        rig.type(first.word);
        QCOMPARE(rig.game.gameMs(), 1000);
        QCOMPARE(rig.game.targets().first().y, first.y);
        QCOMPARE(rig.game.rightKeys() + rig.game.wrongKeys(), 0);
        rig.game.resume();
        rig.clock.advance(5000);
        rig.game.advance();
        // The single frame of 5000 ms counts as MaxStepMs only, and the time spent paused adds
        // nothing.
        QCOMPARE(rig.game.gameMs(), 1000 + TirogonGame::MaxStepMs);
    }

    void speedAndAccuracy()
    {
        Rig rig;
        rig.game.start();
        // With no key pressed yet there is nothing to divide by, and the accuracy reads 100.
        QCOMPARE(rig.game.accuracy(), 100);
        for (int i = 0; i < 6; ++i) {
            rig.run(2000);
            rig.shootOne();
        }
        // Two misses on top of six hits: 6 of 8 keys is 75%. The speed counts right keys only: 6
        // in 12000 ms is 30 a minute.
        rig.type("хх");
        QCOMPARE(rig.game.gameMs(), 12000);
        QCOMPARE(rig.game.rightKeys(), 6);
        QCOMPARE(rig.game.speed(), 30);
        QCOMPARE(rig.game.accuracy(), 75);
        rig.game.finish();
        QCOMPARE(rig.game.state(), TirogonGame::State::Over);
    }

    void theWordsOfTexts()
    {
        // Drill groups come in one text only; words turn up again.
        const QStringList words
            = WordPool::wordsOfTexts({ "ффф ожвпв Дом, лес и сад.", "дом-лес; САД! ы", "cat дом" },
                u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
        // "лес" and "сад" are each in two texts, whatever the case or the punctuation around them.
        // "ффф", "ожвпв" and "и" are in one text only, and "cat" has letters outside the alphabet
        // given.
        QCOMPARE(words, (QStringList { "дом", "лес", "сад" }));
    }

    void theLetterRestriction_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QStringList>("kept");
        const QStringList all { "два", "вода", "дом", "лад", "ёлка" };
        // "дом" falls out for want of "м", "ёлка" for want of "ё" and "к".
        QTest::newRow("home row") << "фываолдж" << QStringList { "два", "вода", "лад" };
        QTest::newRow("and м") << "фываолджм" << QStringList { "два", "вода", "дом", "лад" };
        QTest::newRow("ё only when learnt") << "ёлкаабвгдежзийклмнопрстуфхцчшщъыьэюя" << all;
        // No word is left here, yet the test still expects a target at every length, so pick() has
        // to make groups out of the four letters.
        QTest::newRow("nothing fits") << "йцук" << QStringList {};
    }
    void theLetterRestriction()
    {
        QFETCH(QString, letters);
        QFETCH(QStringList, kept);
        const WordPool pool({ "два", "вода", "дом", "лад", "ёлка" }, letters);
        QCOMPARE(pool.words(), kept);
        // Every target it gives, word or made-up group, is of those letters.
        QRandomGenerator random(3);
        for (int length = 1; length <= 6; ++length) {
            const QString target = pool.pick(length, length + 1, u"", random);
            QVERIFY(!target.isEmpty());
            for (const QChar c : target)
                QVERIFY2(letters.contains(c), qPrintable(target));
        }
    }

    void picking_data()
    {
        QTest::addColumn<int>("minLength");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QStringList>("possible");
        QTest::newRow("a letter not taken") << 1 << 1 << "дм" << QStringList { "о" };
        // An empty string is the answer when no letter is free, so a caller must be ready to get
        // no target.
        QTest::newRow("every letter taken") << 1 << 1 << "дом" << QStringList { "" };
        QTest::newRow("words of the lengths") << 3 << 3 << "" << QStringList { "дом", "мод", "омд" };
        // The taken letters are compared with the beginning only: "мод" and "омд" contain "д" and
        // stay, "дом" goes.
        QTest::newRow("not beginning alike") << 3 << 4 << "д" << QStringList { "мод", "омд" };
        // No word has 7 to 9 letters, so the closest one, with 6, is given instead.
        QTest::newRow("the nearest lengths") << 7 << 9 << "" << QStringList { "доммод" };
    }
    void picking()
    {
        QFETCH(int, minLength);
        QFETCH(int, maxLength);
        QFETCH(QString, taken);
        QFETCH(QStringList, possible);
        const WordPool pool({ "дом", "мод", "омд", "доммод", "до" }, "дом");
        // The pick is random, so many seeds are tried. Each result must be among the possible
        // ones; that every possible one turns up is not checked.
        for (quint32 seed = 1; seed < 20; ++seed) {
            QRandomGenerator random(seed);
            const QString target = pool.pick(minLength, maxLength, taken, random);
            QVERIFY2(possible.contains(target), qPrintable(target));
        }
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestTirogonRules)
#include "test_tirogon_rules.moc"
