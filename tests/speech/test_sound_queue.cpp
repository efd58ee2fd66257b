#include "SoundFixtures.h"
#include "platform/AudioOutput.h"
#include "platform/ProgramFolder.h"
#include "platform/SpeechEngine.h"
#include "speech/SoundQueue.h"
#include "speech/SpeechVoices.h"
#include "speech/WordSounds.h"
#include "support/TestFolder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The real mixer (on the silent driver in tests) and the real engine behind the queue.
struct Rig
{
    explicit Rig(AudioOutput::Device device = AudioOutput::Device::System)
        : audio(device)
        , engine(&audio)
        , voices(&engine)
        , queue(&audio, &voices)
    { }
    AudioOutput audio;
    SpeechEngine engine;
    SpeechVoices voices;
    SoundQueue queue;
};

class TestSoundQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The second word starts only after the first one has stopped playing.
    void secondFileWaitsForTheFirst()
    {
        TestFolder folder;
        folder.write(QStringLiteral("Words/a.wav"), toneWav(150));
        folder.write(QStringLiteral("Words/b.wav"), toneWav(50));
        Rig rig;
        QSignalSpy ended(&rig.audio, &AudioOutput::finished);
        QElapsedTimer clock;
        QList<QPair<QString, qint64>> starts; // item, when
        QList<int> endsBefore; // sounds that had ended by then
        QObject::connect(&rig.queue, &SoundQueue::itemStarted, &rig.queue, [&](const QString &text) {
            starts.append({ QFileInfo(text).fileName(), clock.elapsed() });
            endsBefore.append(int(ended.size()));
        });
        clock.start();
        rig.queue.add(folder.path(QStringLiteral("Words/a.wav")), SoundQueue::Kind::File);
        rig.queue.add(folder.path(QStringLiteral("Words/b.wav")), SoundQueue::Kind::File);
        QCOMPARE(starts.size(), 1);
        QVERIFY(rig.queue.timer()->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(rig.queue.isEmpty(), 5000);
        QCOMPARE(starts.size(), 2);
        QCOMPARE(starts[1].first, QStringLiteral("b.wav"));
        QCOMPARE(endsBefore, QList<int>({ 0, 1 }));
        QVERIFY(starts[1].second >= 140);
        QVERIFY(!rig.queue.timer()->isActive());
    }

    // Engine speech holds the queue until no speech is pending, whoever asked for it.
    void fileWaitsForPendingSpeech_data()
    {
        QTest::addColumn<bool>("fromTest");
        QTest::newRow("queued engine text") << false;
        QTest::newRow("a test while a word waits") << true;
    }
    void fileWaitsForPendingSpeech()
    {
        QFETCH(bool, fromTest);
        TestFolder folder;
        folder.write(QStringLiteral("Words/a.wav"), toneWav(30));
        Rig rig;
        rig.voices.setRate(0, SpeechVoices::English, 10);
        QSignalSpy ended(&rig.engine, &SpeechEngine::speechEnded);
        int endsWhenFileStarted = -1;
        QObject::connect(
            &rig.queue, &SoundQueue::itemStarted, &rig.queue, [&](const QString &, SoundQueue::Kind kind) {
                if (kind == SoundQueue::Kind::File)
                    endsWhenFileStarted = int(ended.size());
            });
        if (fromTest)
            rig.voices.speakTest(SpeechVoices::English);
        else
            rig.queue.add(QStringLiteral("time"), SoundQueue::Kind::Engine);
        QCOMPARE(rig.engine.pendingSpeechCount(), 1);
        rig.queue.add(folder.path(QStringLiteral("Words/a.wav")), SoundQueue::Kind::File);
        if (fromTest)
            QCOMPARE(endsWhenFileStarted, -1); // the queue was empty, yet the file waits
        QTRY_VERIFY_WITH_TIMEOUT(rig.queue.isEmpty(), 10000);
        QCOMPARE(endsWhenFileStarted, 1);
    }

    // Dropping what was said drops only what has not started: the word being said goes on, and what
    // the speaking options queued stays.
    void dropsOnlyWaitingSaidItems()
    {
        TestFolder folder;
        folder.write(QStringLiteral("Words/a.wav"), toneWav(30));
        const QString file = folder.path(QStringLiteral("Words/a.wav"));
        Rig rig;
        rig.queue.add(QStringLiteral("время"), SoundQueue::Kind::Engine, true);
        rig.queue.add(QStringLiteral("Ошибка"), SoundQueue::Kind::Engine, true);
        rig.queue.add(file, SoundQueue::Kind::File);
        rig.queue.add(QStringLiteral("нужно"), SoundQueue::Kind::Engine, true);
        rig.queue.dropWaitingSaid();
        QStringList left;
        for (const SoundQueue::Item &item : rig.queue.items())
            left << item.text;
        QCOMPARE(left, QStringList({ "время", file }));
        QTRY_VERIFY_WITH_TIMEOUT(rig.queue.isEmpty(), 10000);
    }

    void morseSosQueuesItsSigns()
    {
        TestFolder folder;
        for (const char *name : { "S", "O", "space" })
            folder.write(QStringLiteral("Morse/%1.wav").arg(QLatin1String(name)), toneWav(20));
        Rig rig;
        WordSounds sounds(ProgramFolder(folder.root()), &rig.queue, &rig.voices, nullptr);
        sounds.setOption(WordSounds::Morse, true);
        QVERIFY(rig.queue.morseMode());
        QStringList started;
        QStringList waitingInOther; // what the other player holds opened when a sign starts
        QObject::connect(&rig.queue, &SoundQueue::itemStarted, &rig.queue, [&](const QString &text) {
            started.append(QFileInfo(text).fileName());
            waitingInOther.append(QFileInfo(rig.queue.playerFile(1 - rig.queue.currentPlayer())).fileName());
        });
        sounds.speakMorse(QStringLiteral("s!os"));
        QStringList queued;
        for (const SoundQueue::Item &item : rig.queue.items())
            queued.append(QFileInfo(item.text).fileName());
        const QStringList expected { "S.wav", "O.wav", "S.wav", "space.wav" };
        QCOMPARE(queued, expected);
        QTRY_VERIFY_WITH_TIMEOUT(rig.queue.isEmpty(), 5000);
        // The first sign starts alone; from then on the next sign waits opened in the other player.
        QCOMPARE(waitingInOther, QStringList({ "", "S.wav", "space.wav", "S.wav" }));
        QCOMPARE(started, expected);
    }

    // A file that does not open counts as finished and the queue goes on.
    void missingFileIsSkipped()
    {
        TestFolder folder;
        folder.write(QStringLiteral("Words/b.wav"), toneWav(20));
        Rig rig;
        QSignalSpy started(&rig.queue, &SoundQueue::itemStarted);
        rig.queue.add(folder.path(QStringLiteral("Words/none.wav")), SoundQueue::Kind::File);
        rig.queue.add(folder.path(QStringLiteral("Words/b.wav")), SoundQueue::Kind::File);
        QTRY_VERIFY(rig.queue.isEmpty());
        QCOMPARE(started.size(), 2);
    }

    // Without any sound device every item finishes as if heard and the queue empties.
    void silentWithoutDevice()
    {
        TestFolder folder;
        folder.write(QStringLiteral("Words/a.wav"), toneWav(200));
        Rig rig(AudioOutput::Device::None);
        QSignalSpy started(&rig.queue, &SoundQueue::itemStarted);
        rig.queue.add(folder.path(QStringLiteral("Words/a.wav")), SoundQueue::Kind::File);
        rig.queue.add(QStringLiteral("time"), SoundQueue::Kind::Engine);
        rig.queue.add(folder.path(QStringLiteral("Words/a.wav")), SoundQueue::Kind::File);
        QTRY_VERIFY_WITH_TIMEOUT(rig.queue.isEmpty(), 1000);
        QCOMPARE(started.size(), 3);
        QCOMPARE(rig.engine.pendingSpeechCount(), 0);
    }

    // An addition made while a tick runs is appended after it, not waited for.
    void additionDuringATick()
    {
        TestFolder folder;
        folder.write(QStringLiteral("Words/a.wav"), toneWav(20));
        folder.write(QStringLiteral("Words/b.wav"), toneWav(20));
        Rig rig;
        QStringList started;
        bool added = false;
        QObject::connect(&rig.queue, &SoundQueue::itemStarted, &rig.queue, [&](const QString &text) {
            started.append(QFileInfo(text).fileName());
            if (!added) {
                added = true;
                rig.queue.add(folder.path(QStringLiteral("Words/b.wav")), SoundQueue::Kind::File);
                QCOMPARE(rig.queue.items().size(), 1); // not yet: the tick still runs
            }
        });
        rig.queue.add(folder.path(QStringLiteral("Words/a.wav")), SoundQueue::Kind::File);
        QCOMPARE(rig.queue.items().size(), 2);
        QTRY_VERIFY(rig.queue.isEmpty());
        QCOMPARE(started, QStringList({ "a.wav", "b.wav" }));
    }
};

QTEST_MAIN(TestSoundQueue)
#include "test_sound_queue.moc"
