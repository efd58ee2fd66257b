#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class AudioOutput;

// The speech engine (espeak-ng). Text is synthesised into samples, which play through the
// program's own sound output one request after the other, so speech and recordings are timed
// alike. Every speak() is answered by exactly one speechEnded(), always later through the event
// loop: when its sound has stopped, when it was skipped, or at once when nothing can be heard.
//
// The engine's data takes a moment to load; startInBackground() loads it on a worker thread, and
// the first use waits for that (or loads it then). espeak-ng is one per process: every engine
// object shares it.
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    struct Voice
    {
        QString id; // what selects the voice (and what settings keep)
        QString description; // what the user reads
        friend bool operator==(const Voice &, const Voice &) = default;
    };

    static constexpr int MinRate = -10, MaxRate = 10;
    static constexpr int MinVolume = 0, MaxVolume = 100;

    explicit SpeechEngine(AudioOutput *audio, QObject *parent = nullptr);
    ~SpeechEngine() override;

    void startInBackground();
    // The engine's data is loaded (or failed to load): using it now does not wait.
    static bool ready();
    // The engine's data could be loaded.
    bool available();
    // Every installed voice (MBROLA voices only where their data is installed), in the engine's order.
    QList<Voice> voices();

    // Speaks text in a voice (empty or unknown: the engine's default) at a rate of -10…10 and a
    // volume of 0…100. Returns at once. The character ¶ in the text is a short pause.
    void speak(const QString &text, const QString &voiceId, int rate, int volume);
    // Stops what is being said and drops what waits; each of those requests ends.
    void skip();
    // Requests whose end has not been reported yet.
    int pendingSpeechCount() const { return m_pending; }
    // How often a request had to switch the engine to another voice (the same voice twice in a
    // row switches once).
    int voiceSwitches() const { return m_voiceSwitches; }

    // The samples the engine makes of a text (mono 16-bit) and their rate; for tests and tools.
    struct Samples
    {
        QByteArray pcm16;
        int sampleRate = 0;
    };
    Samples synthesise(const QString &text, const QString &voiceId, int rate, int volume);

Q_SIGNALS:
    void speechEnded();

private:
    void startNext();
    void endOne();
    void postEnd();
    void onPlayerFinished(int player);

    AudioOutput *m_audio;
    int m_player = -1;
    bool m_playing = false;
    QList<Samples> m_waiting;
    int m_pending = 0;
    int m_voiceSwitches = 0;
};
