#include "platform/AudioOutput.h"
#include "tirogon/GameSounds.h"
#include "tirogon/SoundBoard.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdlib>

using gamesounds::Sound;

Q_DECLARE_METATYPE(gamesounds::Sound)

class TestTirogonSounds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theSounds_data()
    {
        QTest::addColumn<Sound>("sound");
        QTest::newRow("shot") << Sound::Shot;
        QTest::newRow("hit") << Sound::Hit;
        QTest::newRow("miss") << Sound::Miss;
        QTest::newRow("landed") << Sound::Landed;
    }
    // Short enough not to pile up at a fast pupil's keys, loud enough to hear, never clipped, and
    // starting and ending at silence (no click).
    void theSounds()
    {
        QFETCH(Sound, sound);
        const QByteArray pcm = gamesounds::samples(sound);
        const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
        const qsizetype count = pcm.size() / 2;
        QVERIFY(count > gamesounds::SampleRate / 50);
        QVERIFY(count <= gamesounds::SampleRate * 6 / 10);
        int peak = 0;
        for (qsizetype i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        QVERIFY2(peak > 3000 && peak < 32767, qPrintable(QString::number(peak)));
        QVERIFY(std::abs(int(samples[0])) < 500);
        QVERIFY(std::abs(int(samples[count - 1])) < 500);
        QCOMPARE(gamesounds::samples(sound), pcm);
    }

    // Through the tutor's audio layer: each sound on a player of its own, heard to its end.
    void playedThroughTheAudioLayer()
    {
        AudioOutput audio;
        QVERIFY(audio.available());
        SoundBoard board(&audio);
        QSignalSpy played(&board, &SoundBoard::played);
        QSignalSpy finished(&audio, &AudioOutput::finished);
        board.play(Sound::Shot);
        board.play(Sound::Hit);
        QCOMPARE(played.size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 5000);
        QVERIFY(finished.at(0).at(0).toInt() != finished.at(1).at(0).toInt());
    }

    // No device: silent, and the game goes on.
    void silentWithoutADevice()
    {
        AudioOutput audio(AudioOutput::Device::None);
        SoundBoard board(&audio);
        QSignalSpy played(&board, &SoundBoard::played);
        board.prepare();
        board.play(Sound::Miss);
        QCOMPARE(played.size(), 1);
        SoundBoard none(nullptr);
        none.play(Sound::Hit);
    }
};

QTEST_MAIN(TestTirogonSounds)
#include "test_tirogon_sounds.moc"
