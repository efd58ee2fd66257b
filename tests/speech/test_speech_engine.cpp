/*
 * Runs the speech engine without a window, on the system sound output or on none. The tests either
 * take samples straight from synthesise(), or hand in requests with speak() and count the
 * speechEnded signals that come back through the event loop. That count and pendingSpeechCount()
 * have to agree: a request that has ended is no longer pending. The AudioOutput is declared before
 * the engine that gets its address, so the engine is destroyed first.
 */
#include "platform/AudioOutput.h"
#include "platform/SpeechEngine.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <numeric>

class TestSpeechEngine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsEnglishAndRussianVoices()
    {
        AudioOutput audio;
        SpeechEngine engine(&audio);
        // Nothing waits between this call and the checks below, so available() and the voice list
        // must be right even straight after a background start.
        engine.startInBackground();
        QVERIFY(engine.available());
        QVERIFY(SpeechEngine::ready());
        const QList<SpeechEngine::Voice> voices = engine.voices();
        auto has = [&voices](const QString &id) {
            return std::any_of(voices.cbegin(), voices.cend(), [&id](const auto &v) { return v.id == id; });
        };
        QVERIFY(has(QStringLiteral("gmw/en")));
        QVERIFY(has(QStringLiteral("zle/ru")));
        for (const SpeechEngine::Voice &v : voices)
            QVERIFY2(!v.description.isEmpty(), qPrintable(v.id));
    }

    // Rate and volume shape what is heard: a faster voice says the word in fewer samples, a silent
    // one says nothing audible.
    void rateAndVolumeChangeTheSamples()
    {
        AudioOutput audio;
        SpeechEngine engine(&audio);
        const auto normal = engine.synthesise(QStringLiteral("time"), QStringLiteral("gmw/en"), 0, 100);
        const auto fast = engine.synthesise(QStringLiteral("time"), QStringLiteral("gmw/en"), 10, 100);
        const auto quiet = engine.synthesise(QStringLiteral("time"), QStringLiteral("gmw/en"), 0, 0);
        QVERIFY(normal.sampleRate > 0);
        QVERIFY(!normal.pcm16.isEmpty());
        // Sizes are in bytes, two per sample. If the normal word takes 40000 bytes, the fast one
        // must take fewer than 30000.
        QVERIFY(fast.pcm16.size() < normal.pcm16.size() * 3 / 4);
        const auto *s = reinterpret_cast<const qint16 *>(quiet.pcm16.constData());
        // Each sample is widened to int before abs(), because the positive of -32768 does not fit
        // in 16 bits.
        const auto loudest = std::accumulate(
            s, s + quiet.pcm16.size() / 2, 0, [](int m, qint16 v) { return std::max(m, std::abs(int(v))); });
        QVERIFY(loudest < 50);
    }

    // Each request ends exactly once, after its sound; the count never goes below zero.
    void oneEndPerRequest()
    {
        AudioOutput audio;
        SpeechEngine engine(&audio);
        QSignalSpy ended(&engine, &SpeechEngine::speechEnded);
        engine.speak(QStringLiteral("time"), QStringLiteral("gmw/en"), 10, 100);
        engine.speak(QStringLiteral("время"), QStringLiteral("zle/ru"), 10, 100);
        // The event loop has not run since the two calls, so both requests must still count.
        QCOMPARE(engine.pendingSpeechCount(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 10000);
        QCOMPARE(engine.pendingSpeechCount(), 0);
        // A surplus end could arrive late; the wait gives it time to show before the count is
        // checked again.
        QTest::qWait(50);
        QCOMPARE(ended.size(), 2);
    }

    void skipEndsWhatIsSaidAndWhatWaits()
    {
        AudioOutput audio;
        SpeechEngine engine(&audio);
        QSignalSpy ended(&engine, &SpeechEngine::speechEnded);
        for (int i = 0; i < 3; ++i)
            engine.speak(QStringLiteral("a long sentence to be cut short"), QString(), 0, 100);
        // Skipped requests are not dropped silently: all three still owe their signal, only
        // sooner.
        engine.skip();
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 3, 2000);
        QCOMPARE(engine.pendingSpeechCount(), 0);
        QTest::qWait(50);
        QCOMPARE(ended.size(), 3);
    }

    void sameVoiceTwiceSwitchesOnce()
    {
        AudioOutput audio(AudioOutput::Device::None);
        SpeechEngine engine(&audio);
        engine.speak(QStringLiteral("one"), QStringLiteral("gmw/en-US"), 0, 100);
        engine.speak(QStringLiteral("two"), QStringLiteral("gmw/en-US"), 0, 100);
        // Switches are counted, not requests: two texts with one voice make one switch, and the
        // Russian text below makes the second.
        QCOMPARE(engine.voiceSwitches(), 1);
        engine.speak(QStringLiteral("три"), QStringLiteral("zle/ru"), 0, 100);
        QCOMPARE(engine.voiceSwitches(), 2);
        QTRY_COMPARE(engine.pendingSpeechCount(), 0);
    }

    // Without any sound device the requests end as if they had been said.
    void silentWithoutDevice()
    {
        AudioOutput audio(AudioOutput::Device::None);
        QVERIFY(!audio.available());
        SpeechEngine engine(&audio);
        QSignalSpy ended(&engine, &SpeechEngine::speechEnded);
        engine.speak(QStringLiteral("time"), QString(), 0, 100);
        QCOMPARE(ended.size(), 0); // never inside the call
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(engine.pendingSpeechCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSpeechEngine)
#include "test_speech_engine.moc"
