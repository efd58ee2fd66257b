#include "keystats/KeyStats.h"
#include "platform/Clock.h"
#include "session/TypingSession.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The session over bare documents with the statistics listening, keys 200 ms apart, each
// inserted into the input unless the session swallows it.
struct CountingRig
{
    QTextDocument hint;
    QTextDocument input;
    ManualClock clock;
    TypingSession session { &hint, &input, nullptr };
    KeyStats stats { &clock };
    QTextCursor caret { &input };

    CountingRig(const QString &text, bool wordOrder, KeyStats::Language language)
    {
        hint.documentLayout();
        input.documentLayout();
        TypingSession::Options o;
        o.wordOrder = wordOrder;
        session.setOptions(o);
        stats.setLanguage(language);
        QObject::connect(&input, &QTextDocument::contentsChanged, &session, &TypingSession::onInputChanged);
        QObject::connect(&session, &TypingSession::keyTyped, &stats, &KeyStats::keyTyped);
        {
            HintDisplay::Guard g(session.display());
            hint.setPlainText(text);
        }
        session.buildWordList();
        session.highlightNextWord(false, true);
    }

    // '\r' is Enter, '\b' Backspace.
    void type(const QString &keys)
    {
        for (QChar k : keys) {
            const QChar key = k == u'\r' ? TypingSession::Enter : k == u'\b' ? TypingSession::Backspace : k;
            clock.advance(200);
            if (session.onInputKey(key, caret.position(), caret.hasSelection()))
                continue;
            if (key == TypingSession::Backspace)
                caret.deletePreviousChar();
            else if (key == TypingSession::Enter)
                caret.insertBlock();
            else
                caret.insertText(QString(key));
        }
    }
};

} // namespace

class TestKeyCounting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Lines as the statistics file keeps them: layout, key, Shift, presses, errors, time, timed
    // presses. The first key has no time; every other one took 200 ms.
    void totalsOfTypedKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wordOrder");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("totals");

        QTest::newRow("typed right") << "фыва олдж" << true << false << "фыва "
                                     << QStringList { "ru AC01 0 1 0 0 0", "ru AC02 0 1 0 200 1",
                                            "ru AC03 0 1 0 200 1", "ru AC04 0 1 0 200 1",
                                            "ru SPCE 0 1 0 200 1" };
        QTest::newRow("wrong в") << "фыва олдж" << true << false << "фыуа "
                                 << QStringList { "ru AC01 0 1 0 0 0", "ru AC02 0 1 0 200 1",
                                        "ru AC03 0 1 1 200 1", "ru AC04 0 1 0 200 1", "ru SPCE 0 1 0 200 1" };
        // The wrong key is erased and typed again: one error, two presses.
        QTest::newRow("corrected error") << "фыва" << true << false << "фыу\bва"
                                         << QStringList { "ru AC01 0 1 0 0 0", "ru AC02 0 1 0 200 1",
                                                "ru AC03 0 2 1 400 2", "ru AC04 0 1 0 200 1" };
        // Erasing a key typed right still counts as a correction of it.
        QTest::newRow("right key erased") << "фыва" << true << false << "фыв\bва"
                                          << QStringList { "ru AC01 0 1 0 0 0", "ru AC02 0 1 0 200 1",
                                                 "ru AC03 0 2 1 400 2", "ru AC04 0 1 0 200 1" };
        QTest::newRow("two wrong keys erased") << "фыва" << true << false << "фыав\b\bва"
                                               << QStringList { "ru AC01 0 1 0 0 0", "ru AC02 0 1 0 200 1",
                                                      "ru AC03 0 2 1 400 2", "ru AC04 0 2 1 400 2" };
        // A capital of the left hand is typed with the right Shift.
        QTest::newRow("Shift") << "Фыва" << true << false << "Фы"
                               << QStringList { "ru AC01 1 1 0 0 0", "ru AC02 0 1 0 200 1",
                                      "ru RTSH 0 1 0 0 0" };
        QTest::newRow("Shift missed")
            << "Фыва" << true << false << "фы"
            << QStringList { "ru AC01 1 1 1 0 0", "ru AC02 0 1 0 200 1", "ru RTSH 0 1 1 0 0" };
        // The ЙЦУКЕН comma is Shift with the key right of «ю»; the left Shift goes with it.
        QTest::newRow("Russian comma")
            << "да, нет" << true << false << "да, "
            << QStringList { "ru AC04 0 1 0 200 1", "ru AC09 0 1 0 0 0", "ru LFSH 0 1 0 0 0",
                   "ru AB10 1 1 0 200 1", "ru SPCE 0 1 0 200 1" };
        QTest::newRow("English exercise")
            << "dog, cat" << true << true << "dog, "
            << QStringList { "en AD09 0 1 0 200 1", "en AC03 0 1 0 0 0", "en AC05 0 1 0 200 1",
                   "en AB08 0 1 0 200 1", "en SPCE 0 1 0 200 1" };
        // A Latin letter is counted on the US layout even while Russian is active.
        QTest::newRow("letter chooses its layout")
            << "ok" << true << false << "ok" << QStringList { "en AD09 0 1 0 0 0", "en AC08 0 1 0 200 1" };
        QTest::newRow("line end is Enter")
            << "фы\nва" << true << false << "фы\r"
            << QStringList { "ru AC01 0 1 0 0 0", "ru AC02 0 1 0 200 1", "ru RTRN 0 1 0 200 1" };
        // Past the word's end one separator is expected; further keys are nobody's.
        QTest::newRow("keys past the word")
            << "фы ва" << true << false << "фыыы "
            << QStringList { "ru AC01 0 1 0 0 0", "ru AC02 0 1 0 200 1", "ru SPCE 0 1 1 200 1" };
        // Without word order no word is expected, so nothing is put on a key.
        QTest::newRow("word order off") << "фыва" << false << false << "фыва " << QStringList {};
    }
    void totalsOfTypedKeys()
    {
        QFETCH(QString, text);
        QFETCH(bool, wordOrder);
        QFETCH(bool, english);
        QFETCH(QString, typed);
        QFETCH(QStringList, totals);
        CountingRig rig(text, wordOrder, english ? KeyStats::Language::English : KeyStats::Language::Russian);
        rig.type(typed);
        QCOMPARE(rig.stats.toLines(), totals);
    }

    // An erased character is a correction of the key it was typed on, also when Backspace goes back
    // past the word's start into the word before ("key presses errors" on ЙЦУКЕН).
    void erasedKeysAreTheirOwn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("back into the word before")
            << "рук бог ней чём" << "рук бог \b\b\b\bней чём "
            << QStringList { "AD07 1 1", "AC07 1 1", "AB08 1 1", "AD06 1 0", "AD05 1 0", "AD01 1 0", "SPCE 3 1" };
        QTest::newRow("within the word") << "рук бог" << "рук бо\bог "
                                         << QStringList { "AC07 2 1", "AB08 1 0", "AD07 1 0" };
        QTest::newRow("a wrong key erased counts once") << "рук бог" << "рук бш\bог "
                                                        << QStringList { "AC07 2 1", "AB08 1 0", "AD07 1 0" };
    }
    void erasedKeysAreTheirOwn()
    {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        CountingRig rig(text, true, KeyStats::Language::Russian);
        rig.type(typed);
        for (const QString &expected : keys) {
            const QStringList parts = expected.split(QLatin1Char(' '));
            const KeyTotals t = rig.stats.keyTotals(KeyStats::Language::Russian, keyboard::keyNamed(parts[0]));
            QCOMPARE(QStringLiteral("%1 %2 %3").arg(parts[0]).arg(t.presses).arg(t.errors), expected);
        }
    }

    // After a right word the next word is expected from its first letter; a pause is no key's time.
    void nextWordAndPause()
    {
        CountingRig rig(QStringLiteral("аа ов"), true, KeyStats::Language::Russian);
        rig.type(QStringLiteral("аа "));
        rig.clock.advance(KeyStats::PauseMs);
        rig.type(QStringLiteral("о"));
        QCOMPARE(rig.stats.totals(KeyStats::Language::Russian, keyboard::keyNamed(u"AC07"), false),
            (KeyTotals { 1, 0, 0, 0 }));
        rig.type(QStringLiteral("в"));
        QCOMPARE(rig.stats.totals(KeyStats::Language::Russian, keyboard::keyNamed(u"AC03"), false),
            (KeyTotals { 1, 0, 200, 1 }));
    }

    // Weakest first: the highest error share among well-tried keys, the slower of equals; a key
    // tried fewer times than asked comes after them.
    void weakestKeys()
    {
        KeyStats stats(nullptr);
        QCOMPARE(stats.addLines({ "ru AC01 0 10 1 2000 10", "ru AC02 0 10 3 2000 10",
                     "ru AC03 0 10 1 3000 10", "ru AC04 0 2 2 400 2", "ru SPCE 0 50 20 1000 50" }),
            0);
        const auto letters
            = [](int key) { return keyboard::keyCharacter(key, KeyStats::Language::Russian).isLetter(); };
        QList<int> expected;
        for (const char *name : { "AC02", "AC03", "AC01", "AC04" })
            expected.append(keyboard::keyNamed(QLatin1StringView(name)));
        QCOMPARE(stats.weakestKeys(KeyStats::Language::Russian, 5, letters), expected);
        expected.resize(2);
        QCOMPARE(stats.weakestKeys(KeyStats::Language::Russian, 2, letters), expected);
    }
};

QTEST_MAIN(TestKeyCounting)
#include "test_key_counting.moc"
