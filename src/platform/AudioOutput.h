#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

struct Mix_Chunk;

// Sound output through the SDL mixer. A player is one mixer channel holding one
// decoded sound. Without an audio device the mixer runs on SDL's silent driver,
// so sounds still take their time and the program keeps working; when not even that
// opens, every player stays NotReady and nothing is heard.
//
// Opening the device takes a noticeable moment, so it is not done on construction: the
// first player opens it, or openInBackground() starts opening it on a worker thread
// (the first player then waits for that to finish).
class AudioOutput : public QObject
{
    Q_OBJECT
public:
    enum class State { NotReady, Playing, Stopped };

    // None: an output without a device, as when SDL cannot open any (every player NotReady).
    enum class Device { System, None };

    explicit AudioOutput(QObject *parent = nullptr) : AudioOutput(Device::System, parent) { }
    explicit AudioOutput(Device device, QObject *parent = nullptr);
    ~AudioOutput() override;

    // Opens the device now (waiting for a background opening) and tells whether it works.
    bool available();
    void openInBackground();
    // The device was asked for: it is open, or being opened.
    bool deviceRequested() const { return m_opening != Opening::NotYet; }

    int createPlayer();
    // A .wav or .mp3 file; false (player NotReady) when missing or undecodable. The last few
    // short sounds opened stay decoded: opening the same file again, unchanged (same size and
    // modification time), takes the decoded sound instead of reading and decoding it anew.
    bool open(int player, const QString &file);
    static constexpr int DecodedSoundsKept = 4;
    bool play(int player); // from the start
    void stop(int player);
    void close(int player);
    State state(int player) const;
    // Mono signed 16-bit samples in the machine's byte order, e.g. from the speech
    // engine; the player holds them like an opened file and starts playing at once.
    bool playSamples(int player, const QByteArray &pcm16Mono, int sampleRate);

Q_SIGNALS:
    // The sound a play() started has stopped: its end, stop() or close().
    // Always delivered later through the event loop, never inside a call.
    void finished(int player);

private:
    // Shared by the players that opened the same file and by the decoded sounds kept; freed
    // (which halts any channel still playing it) when the last of them lets go.
    using Chunk = std::shared_ptr<Mix_Chunk>;

    struct Player
    {
        int channel = -1;
        Chunk chunk;
        State state = State::NotReady;
        quint64 generation = 0; // bumped on every start; older end notices are stale
    };

    struct DecodedSound
    {
        QString path;
        qint64 size = 0;
        qint64 modifiedMs = 0;
        Chunk chunk;
    };

    Player *player(int id);
    const Player *player(int id) const;
    void setChunk(Player &p, Chunk chunk);
    Chunk decodedFile(const QString &file);
    bool start(Player &p);
    void channelEnded(int id, quint64 generation);
    // Runs on SDL's audio thread (or inside a halt on ours); only posts.
    static void onChannelFinished(int channel);

    QList<Player> m_players;
    QList<DecodedSound> m_decoded; // most recently opened first
    bool ensureOpen();
    enum class Opening { NotYet, InBackground, Done };
    Opening m_opening = Opening::NotYet;
    Device m_device = Device::System;
    bool m_available = false;
};
