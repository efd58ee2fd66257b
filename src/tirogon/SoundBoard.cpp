/*
 * Plays a sound by creating its player and samples on first use and keeping both; with no audio
 * output, only the signal goes out.
 */
#include "tirogon/SoundBoard.h"

#include "platform/AudioOutput.h"

SoundBoard::SoundBoard(AudioOutput *audio, QObject *parent)
    : QObject(parent)
    , m_audio(audio)
{
    // A negative number means no player yet, which play() tests for.
    m_players.fill(-1);
}

void SoundBoard::prepare()
{
    if (m_audio && !m_audio->deviceRequested())
        m_audio->openInBackground();
}

void SoundBoard::play(gamesounds::Sound sound)
{
    const int index = int(sound);
    if (m_audio) {
        if (m_players[index] < 0)
            m_players[index] = m_audio->createPlayer();
        if (m_samples[index].isEmpty())
            m_samples[index] = gamesounds::samples(sound);
        m_audio->playSamples(m_players[index], m_samples[index], gamesounds::SampleRate);
    }
    Q_EMIT played(sound);
}
