#pragma once

#include <QList>
#include <QObject>
#include <QString>

class AudioOutput;
class QTimer;
class SpeechVoices;

// The one queue every sound of the speech feature goes through, so that recordings, Morse signs
// and engine speech never overlap. An item starts only when the one before it has stopped playing
// and no engine speech is pending; a 1 ms timer runs while items wait, and a finished item is
// followed by the next within the same tick.
//
// Two players: outside Morse mode only the first plays; in Morse mode the next sign is opened in
// the other player while the current one plays, so the signs follow without a gap.
class SoundQueue : public QObject
{
    Q_OBJECT
public:
    enum class Kind { File, Engine };
    enum class State { Waiting, Started, Finished };
    struct Item
    {
        QString text; // a sound file's path, or what the engine is to say
        Kind kind = Kind::File;
        State state = State::Waiting;
        bool said = false; // queued by say(): dropped with dropWaitingSaid()
    };

    SoundQueue(AudioOutput *audio, SpeechVoices *voices, QObject *parent = nullptr);

    // Appends an item and runs a tick at once. An item added while a tick runs (from inside a
    // player or the engine) is appended when that tick has finished.
    void add(const QString &text, Kind kind, bool said = false);
    // The items queued as said that have not started yet are dropped.
    void dropWaitingSaid();
    // One step of the queue: TimerSoundBuff's handler.
    void tick();

    const QList<Item> &items() const { return m_items; }
    bool isEmpty() const { return m_items.isEmpty() && m_deferred.isEmpty(); }
    QTimer *timer() const { return m_timer; }

    bool morseMode() const { return m_morse; }
    void setMorseMode(bool on) { m_morse = on; }
    // The file a player (0 or 1) holds; empty when closed.
    QString playerFile(int which) const { return m_players[which].file; }
    int currentPlayer() const { return m_current; }

Q_SIGNALS:
    // An item was started (for the status of what is heard, and for tests).
    void itemStarted(const QString &text, SoundQueue::Kind kind);

private:
    struct Player
    {
        int id = -1;
        QString file;
    };

    bool playerPlaying(int which) const;
    bool playerNotReady(int which) const;
    void closePlayer(int which);
    bool openPlayer(int which, const QString &file);
    void playFile(const QString &file);
    void playMorse(const QString &file);
    void ensurePlayers();

    AudioOutput *m_audio;
    SpeechVoices *m_voices;
    QTimer *m_timer;
    QList<Item> m_items;
    QList<Item> m_deferred;
    bool m_ticking = false;
    bool m_morse = false;
    Player m_players[2];
    int m_current = 0;
};
