#include "platform/AudioOutput.h"
#include "support/TestFolder.h"
#include "../../tools/common/Wav.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

namespace {

// A mono PCM16 tone.
std::vector<int16_t> toneSamples(int sampleRate, int ms)
{
    std::vector<int16_t> samples;
    const int n = sampleRate * ms / 1000;
    for (int i = 0; i < n; ++i)
        samples.push_back(int16_t(8000 * std::sin(i * 2 * M_PI * 440 / sampleRate)));
    return samples;
}

QByteArray tone(int sampleRate, int ms)
{
    QByteArray pcm;
    for (int16_t v : toneSamples(sampleRate, ms))
        pcm.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    return pcm;
}

QByteArray wavFile(int sampleRate, int ms)
{
    return tools::wavBytes(toneSamples(sampleRate, ms), sampleRate);
}

} // namespace

class TestAudio : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void playsAFileToItsEnd()
    {
        TestFolder folder;
        folder.write(QStringLiteral("Sys/Error.wav"), wavFile(22050, 100));
        AudioOutput audio;
        QVERIFY(audio.available());
        const int player = audio.createPlayer();
        QCOMPARE(audio.state(player), AudioOutput::State::NotReady);
        QVERIFY(audio.open(player, folder.path(QStringLiteral("Sys/Error.wav"))));
        QCOMPARE(audio.state(player), AudioOutput::State::Stopped);

        QSignalSpy finished(&audio, &AudioOutput::finished);
        QVERIFY(audio.play(player));
        QCOMPARE(audio.state(player), AudioOutput::State::Playing);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), player);
        QCOMPARE(audio.state(player), AudioOutput::State::Stopped);

        // Played again from the start, and closed.
        QVERIFY(audio.play(player));
        QVERIFY(finished.wait(5000));
        audio.close(player);
        QCOMPARE(audio.state(player), AudioOutput::State::NotReady);
        QVERIFY(!audio.play(player));
    }

    // Stopping and starting again at once: the end notice of the stopped sound must
    // not mark the new one as ended.
    void restartIgnoresTheOldEnd()
    {
        TestFolder folder;
        folder.write(QStringLiteral("a.wav"), wavFile(22050, 300));
        AudioOutput audio;
        const int player = audio.createPlayer();
        QVERIFY(audio.open(player, folder.path(QStringLiteral("a.wav"))));
        QSignalSpy finished(&audio, &AudioOutput::finished);
        QVERIFY(audio.play(player));
        audio.stop(player);
        QCOMPARE(audio.state(player), AudioOutput::State::Stopped);
        QVERIFY(audio.play(player));
        QCoreApplication::processEvents();
        QCOMPARE(audio.state(player), AudioOutput::State::Playing);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(audio.state(player), AudioOutput::State::Stopped);
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("text") << QByteArray("not a sound at all\r\n");
        QTest::newRow("riff header only") << wavFile(22050, 100).left(30);
        QTest::newRow("garbage after riff") << QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunkjunk", 28);
    }
    void badFiles()
    {
        QFETCH(QByteArray, bytes);
        TestFolder folder;
        if (!bytes.isNull())
            folder.write(QStringLiteral("bad.wav"), bytes);
        AudioOutput audio;
        const int player = audio.createPlayer();
        QVERIFY(!audio.open(player, folder.path(QStringLiteral("bad.wav"))));
        QCOMPARE(audio.state(player), AudioOutput::State::NotReady);
        QVERIFY(!audio.play(player));
        audio.stop(player);
        audio.close(player);
    }

    void playsSamples()
    {
        AudioOutput audio;
        audio.createPlayer();
        const int speech = audio.createPlayer();
        QSignalSpy finished(&audio, &AudioOutput::finished);
        QVERIFY(audio.playSamples(speech, tone(16000, 80), 16000));
        QCOMPARE(audio.state(speech), AudioOutput::State::Playing);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.at(0).at(0).toInt(), speech);
        QVERIFY(!audio.playSamples(speech, QByteArray(), 16000));
        QVERIFY(!audio.playSamples(speech, tone(16000, 10), 0));
    }

    // Two owners share the mixer; destroying one while it plays leaves the other working.
    void twoOutputs()
    {
        TestFolder folder;
        folder.write(QStringLiteral("a.wav"), wavFile(22050, 100));
        AudioOutput second;
        {
            AudioOutput first;
            const int p = first.createPlayer();
            QVERIFY(first.open(p, folder.path(QStringLiteral("a.wav"))));
            QVERIFY(first.play(p));
        }
        const int q = second.createPlayer();
        QVERIFY(second.open(q, folder.path(QStringLiteral("a.wav"))));
        QSignalSpy finished(&second, &AudioOutput::finished);
        QVERIFY(second.play(q));
        QVERIFY(finished.wait(5000));
    }
};

QTEST_GUILESS_MAIN(TestAudio)
#include "test_audio.moc"
