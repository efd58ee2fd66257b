/*
 * Plays short generated tones through the audio output and checks player states, end notices, the
 * refusal of bad input and the reuse of decoded sounds. Tests write WAV files to a temporary
 * folder or pass raw samples, start a player and wait for its finished signal, which needs a
 * running event loop. A player has to be created before it can open or play something, and a file
 * has to be opened before play() succeeds. The reuse tests swap a file's bytes for undecodable
 * ones, so a successful open can only come from memory.
 */
#include "platform/AudioOutput.h"
#include "support/TestFolder.h"
#include "../../tools/common/Wav.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

namespace {

// A mono PCM16 tone.
std::vector<int16_t> toneSamples(int sampleRate, int ms)
{
    std::vector<int16_t> samples;
    // The length is in whole samples: 22050 * 100 / 1000 gives 2205.
    const int n = sampleRate * ms / 1000;
    // A 440 Hz sine with a peak of 8000, well inside the 16-bit limit of 32767, so the conversion
    // cannot overflow.
    for (int i = 0; i < n; ++i)
        samples.push_back(int16_t(8000 * std::sin(i * 2 * M_PI * 440 / sampleRate)));
    return samples;
}

QByteArray tone(int sampleRate, int ms)
{
    QByteArray pcm;
    // Each sample is split into two bytes, low byte first: 8000 is 0x1F40 and becomes 40 1F. The
    // masks keep negative values to one byte each.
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
        // A new player has no sound yet. open() takes it from NotReady to Stopped, and close()
        // takes it back.
        QCOMPARE(audio.state(player), AudioOutput::State::NotReady);
        QVERIFY(audio.open(player, folder.path(QStringLiteral("Sys/Error.wav"))));
        QCOMPARE(audio.state(player), AudioOutput::State::Stopped);

        // The spy must exist before play(), or a very early end could be missed. The 5 seconds are
        // only an upper limit; wait() returns as soon as the signal comes.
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
        // At 300 ms the second playback is still running when its state is checked after
        // processEvents(). A much shorter sound could have ended by itself.
        folder.write(QStringLiteral("a.wav"), wavFile(22050, 300));
        AudioOutput audio;
        const int player = audio.createPlayer();
        QVERIFY(audio.open(player, folder.path(QStringLiteral("a.wav"))));
        QSignalSpy finished(&audio, &AudioOutput::finished);
        QVERIFY(audio.play(player));
        audio.stop(player);
        QCOMPARE(audio.state(player), AudioOutput::State::Stopped);
        QVERIFY(audio.play(player));
        // Delivers notices already queued by the stopped sound. If one were taken for the new
        // sound, the state would no longer be Playing.
        QCoreApplication::processEvents();
        QCOMPARE(audio.state(player), AudioOutput::State::Playing);
        QVERIFY(finished.wait(5000));
        // Exactly one signal: the natural end of the second playback. The stopped first one must
        // not report an end.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(audio.state(player), AudioOutput::State::Stopped);
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A null array stands for no file at all, while the next row's "" is empty but not null
        // and so yields a file of zero bytes. badFiles() tells them apart with isNull().
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("text") << QByteArray("not a sound at all\r\n");
        // 30 bytes end inside the header, before the first sample.
        QTest::newRow("riff header only") << wavFile(22050, 100).left(30);
        // The length is given explicitly because the text contains zero bytes, at which the
        // constructor would otherwise stop.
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
        // Stopping and closing are also tried on a player that never got a sound; both must cope
        // with that.
        audio.stop(player);
        audio.close(player);
    }

    // The error sound is opened on every wrong word. An unchanged file is taken decoded; a file
    // with another size or modification time is read anew. The probe: the file's bytes are
    // replaced by ones that cannot be decoded, so only a reused decoded sound still opens.
    void reopeningTakesTheDecodedSound_data()
    {
        QTest::addColumn<int>("sizeChange");
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<bool>("opens");
        QTest::newRow("unchanged: reused") << 0 << 0 << true;
        QTest::newRow("other modification time: read anew") << 0 << 10 << false;
        QTest::newRow("other size: read anew") << 4 << 0 << false;
    }
    void reopeningTakesTheDecodedSound()
    {
        QFETCH(int, sizeChange);
        QFETCH(int, secondsLater);
        QFETCH(bool, opens);
        TestFolder folder;
        const QByteArray wav = wavFile(22050, 100);
        folder.write(QStringLiteral("Sys/Error.wav"), wav);
        const QString path = folder.path(QStringLiteral("Sys/Error.wav"));
        AudioOutput audio;
        const int player = audio.createPlayer();
        QVERIFY(audio.open(player, path));
        // The time is noted before the file is overwritten, since writing changes it.
        const QDateTime modified = QFileInfo(path).lastModified();

        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(wav.size() + sizeChange, 'x'));
        f.close();
        // The file is closed after writing and opened again just to set its time, so that no later
        // write can alter it. setFileTime() needs an open file, and ReadWrite does not cut its
        // contents.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(modified.addSecs(secondsLater), QFileDevice::FileModificationTime));
        f.close();

        audio.close(player);
        // The bytes are now all 'x' in each row. With equal size and time the open succeeds from
        // the decoded sound; 4 bytes more or 10 seconds later force a new reading, which fails.
        QCOMPARE(audio.open(player, path), opens);
        QCOMPARE(audio.state(player), opens ? AudioOutput::State::Stopped : AudioOutput::State::NotReady);
    }

    // Only the last few sounds stay decoded; a player keeps its sound after it was let go.
    void keepsTheLastFewSounds()
    {
        TestFolder folder;
        const QByteArray wav = wavFile(22050, 100);
        AudioOutput audio;
        const int first = audio.createPlayer();
        const int other = audio.createPlayer();
        folder.write(QStringLiteral("0.wav"), wav);
        QVERIFY(audio.open(first, folder.path(QStringLiteral("0.wav"))));
        // As many further files as are kept push out 0.wav, the oldest. They are opened on another
        // player, so that `first` goes on holding its own sound.
        for (int i = 1; i <= AudioOutput::DecodedSoundsKept; ++i) {
            folder.write(QStringLiteral("%1.wav").arg(i), wav);
            QVERIFY(audio.open(other, folder.path(QStringLiteral("%1.wav").arg(i))));
        }
        const QString path = folder.path(QStringLiteral("0.wav"));
        const QDateTime modified = QFileInfo(path).lastModified();
        // Same size and, below, same time, but undecodable bytes: a copy of 0.wav still kept would
        // be reused, and the open at the end would succeed.
        folder.write(QStringLiteral("0.wav"), QByteArray(wav.size(), 'x'));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
        f.close();

        QSignalSpy finished(&audio, &AudioOutput::finished);
        // The player still sounds although its file is ruined and its sound is no longer kept for
        // reuse. The failing open afterwards confirms that it really was let go.
        QVERIFY(audio.play(first));
        QVERIFY(finished.wait(5000));
        QVERIFY(!audio.open(other, path));
    }

    void playsSamples()
    {
        AudioOutput audio;
        // An extra player is created first so that `speech` is not the first one; the number in
        // the signal then shows that the right player is reported.
        audio.createPlayer();
        const int speech = audio.createPlayer();
        QSignalSpy finished(&audio, &AudioOutput::finished);
        QVERIFY(audio.playSamples(speech, tone(16000, 80), 16000));
        QCOMPARE(audio.state(speech), AudioOutput::State::Playing);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.at(0).at(0).toInt(), speech);
        // Without samples there is nothing to play, and with a rate of 0 no duration can be worked
        // out; both are refused at the call.
        QVERIFY(!audio.playSamples(speech, QByteArray(), 16000));
        QVERIFY(!audio.playSamples(speech, tone(16000, 10), 0));
    }

    // Two owners share the mixer; destroying one while it plays leaves the other working.
    void twoOutputs()
    {
        TestFolder folder;
        folder.write(QStringLiteral("a.wav"), wavFile(22050, 100));
        // `second` is created before `first` and outlives it, so it must survive the other's
        // destruction.
        AudioOutput second;
        {
            AudioOutput first;
            const int p = first.createPlayer();
            QVERIFY(first.open(p, folder.path(QStringLiteral("a.wav"))));
            // The block ends right after play(), so `first` is destroyed while its 100 ms tone is
            // still running.
            QVERIFY(first.play(p));
        }
        const int q = second.createPlayer();
        QVERIFY(second.open(q, folder.path(QStringLiteral("a.wav"))));
        QSignalSpy finished(&second, &AudioOutput::finished);
        QVERIFY(second.play(q));
        QVERIFY(finished.wait(5000));
    }
};

// No window is needed here, so a plain QCoreApplication is enough; it supplies the event loop on
// which the waits for finished depend.
QTEST_GUILESS_MAIN(TestAudio)
#include "test_audio.moc"
