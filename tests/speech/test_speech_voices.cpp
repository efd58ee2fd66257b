/*
 * Checks how SpeechVoices decides the language of a word, rewrites punctuation into speakable text
 * and keeps its switches consistent. Each test makes a fresh object with a null engine, so nothing
 * is spoken and a switch set in one test or data row cannot leak into another. Slots ending in
 * _data fill the rows for the slot of the same name, which Qt Test runs once per row.
 */
#include "speech/SpeechVoices.h"

#include <QTest>

class TestSpeechVoices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void language_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("undecidedEnglish");
        QTest::addColumn<bool>("english");
        QTest::newRow("time") << "time" << false << true;
        // Cyrillic letters decide by themselves: undecided words are set to English here, yet this
        // one is not English.
        QTest::newRow("время") << "время" << true << false;
        QTest::newRow("1a2: one Latin letter") << "1a2" << false << true;
        QTest::newRow("123 with EnWord") << "123" << true << true;
        QTest::newRow("123 without EnWord") << "123" << false << false;
        QTest::newRow("Ёж") << "Ёж" << true << false;
        // The first three characters are a, b and the hyphen: two Latin letters and no Cyrillic
        // ones. Counting the whole text would find two Latin against four Cyrillic.
        QTest::newRow("only three characters count") << "ab-вгде" << false << true;
        QTest::newRow("two characters, one each") << "aб" << false << false;
    }
    void language()
    {
        QFETCH(QString, text);
        QFETCH(bool, undecidedEnglish);
        QFETCH(bool, english);
        SpeechVoices voices(nullptr);
        voices.setUndecidedIs(SpeechVoices::English, undecidedEnglish);
        QCOMPARE(voices.isEnglishWord(text), english);
    }

    void replacement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<QString>("result");
        // The replacement is set between two spaces, so a comma at the end of the text leaves a
        // trailing space.
        QTest::newRow("comma") << "да," << false << "да ¶¶зп тэ¶ ";
        QTest::newRow("brackets kept when skipping") << "(да,)" << true << "(да,)";
        QTest::newRow("only the comma outside") << "да, (нет)" << true << "да ¶¶зп тэ¶  (нет)";
        QTest::newRow("brackets replaced without skip") << "(а)" << false << " ¶откр скб¶¶ а ¶¶закр скб¶ ";
        // An empty replacement still brings both of its spaces, which split the word in two.
        QTest::newRow("apostrophe becomes nothing") << "don't" << false << "don  t";
        QTest::newRow("plain word") << "word" << true << "word";
    }
    void replacement()
    {
        QFETCH(QString, text);
        QFETCH(bool, skip);
        QFETCH(QString, result);
        SpeechVoices voices(nullptr);
        QCOMPARE(voices.replacementTable().size(), 12);
        QCOMPARE(voices.replaceUnspokenPunctuation(text, skip), result);
    }

    // Lines shorter than two characters or without "=" replace nothing.
    void tableLinesThatDoNotCount()
    {
        SpeechVoices voices(nullptr);
        // Only the third line counts: the first has a single character, the second has two but no
        // equals sign.
        voices.setReplacementTable(
            { QStringLiteral(","), QStringLiteral(",x"), QStringLiteral(",=запятая") });
        QCOMPARE(
            voices.replaceUnspokenPunctuation(QStringLiteral("a,b"), false), QStringLiteral("a запятая b"));
    }

    void engineOnlyTurnsTheFallbackOn()
    {
        SpeechVoices voices(nullptr);
        voices.setEngineOnly(SpeechVoices::Russian, true);
        QVERIFY(voices.engineIfNoRecording(SpeechVoices::Russian));
        // This has no effect while engine only is on: the fallback stays on, as the next check
        // shows.
        voices.setEngineIfNoRecording(SpeechVoices::Russian, false);
        QVERIFY(voices.engineIfNoRecording(SpeechVoices::Russian));
        QVERIFY(voices.speakOnlyByEngine(QStringLiteral("время")));
        QVERIFY(!voices.speakOnlyByEngine(QStringLiteral("time")));
        // Engine only has to go off first, or clearing the fallback on the next line would be
        // ignored as it was above.
        voices.setEngineOnly(SpeechVoices::Russian, false);
        voices.setEngineIfNoRecording(SpeechVoices::Russian, false);
        QVERIFY(!voices.speakByEngineIfNoFile(QStringLiteral("время")));
    }

    void undecidedLanguageIsOneOrNone()
    {
        SpeechVoices voices(nullptr);
        QVERIFY(voices.undecidedIs(SpeechVoices::English));
        voices.setUndecidedIs(SpeechVoices::Russian, true);
        QVERIFY(!voices.undecidedIs(SpeechVoices::English));
        // Clearing Russian does not bring English back, so neither language is left.
        voices.setUndecidedIs(SpeechVoices::Russian, false);
        QVERIFY(!voices.undecidedIs(SpeechVoices::English));
        QVERIFY(!voices.undecidedIs(SpeechVoices::Russian));
    }
};

QTEST_GUILESS_MAIN(TestSpeechVoices)
#include "test_speech_voices.moc"
