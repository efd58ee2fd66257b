#pragma once

#include "tirogon/GameSounds.h"

#include <QByteArray>
#include <QObject>
#include <array>

class AudioOutput;

// Plays the game's sounds through the tutor's audio layer, one player for each sound so that a
// hit does not cut the shot before it. Silent when there is no device (or no output at all).
class SoundBoard : public QObject
{
    Q_OBJECT
public:
    explicit SoundBoard(AudioOutput *audio, QObject *parent = nullptr);

    // Opening the device takes a moment: started in the background before the first sound.
    void prepare();
    void play(gamesounds::Sound sound);

Q_SIGNALS:
    void played(gamesounds::Sound sound);

private:
    static constexpr int SoundCount = 4;
    AudioOutput *m_audio;
    std::array<int, SoundCount> m_players;
    std::array<QByteArray, SoundCount> m_samples;
};
