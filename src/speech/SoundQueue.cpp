/*
 * Plays sound files and speaks texts one after another, holding each item back until the one
 * before it has ended. The head of the list is the current item and goes from waiting through
 * started to finished. add() and a timer both lead into tick(), which polls the players and the
 * speech engine to learn when the head is done. Files go to playFile or, with the Morse flag set,
 * to playMorse, which loads the following item into a second player ahead of time.
 */
#include "speech/SoundQueue.h"

#include "platform/AudioOutput.h"
#include "speech/SpeechVoices.h"

#include <QTimer>

SoundQueue::SoundQueue(AudioOutput *audio, SpeechVoices *voices, QObject *parent)
    : QObject(parent)
    , m_audio(audio)
    , m_voices(voices)
    , m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("TimerSoundBuff"));
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, &SoundQueue::tick);
}

void SoundQueue::add(const QString &text, Kind kind, bool said)
{
    if (m_ticking) {
        // Waiting here would never end: the tick is below us on this very thread.
        m_deferred.append(Item { text, kind, State::Waiting, said });
        return;
    }
    // Ticking directly lets an item added to an empty queue start within this call, unless speech
    // is still pending.
    m_timer->stop();
    m_items.append(Item { text, kind, State::Waiting, said });
    tick();
}

void SoundQueue::dropWaitingSaid()
{
    // An item already started is kept, so it plays to its end and tick() still finds it at the
    // head.
    const auto waitingSaid = [](const Item &item) { return item.said && item.state == State::Waiting; };
    m_items.removeIf(waitingSaid);
    m_deferred.removeIf(waitingSaid);
    if (m_items.isEmpty() && m_deferred.isEmpty())
        m_timer->stop();
}

void SoundQueue::tick()
{
    m_timer->stop();
    // A nested call must not touch the list the outer tick is working on; it only sets the timer
    // to try again.
    if (m_ticking) {
        m_timer->start();
        return;
    }
    m_ticking = true;
    for (;;) {
        if (!m_items.isEmpty()) {
            Item &head = m_items.front();
            if (head.state == State::Waiting) {
                // Speech the queue did not start (a voice test) is not talked over either.
                if (m_voices && m_voices->pendingSpeechCount() > 0)
                    break;
                head.state = State::Started;
                // Copied because handlers of itemStarted may call back into the queue and change
                // the list while the text is still in use.
                const Item started = head;
                if (started.kind == Kind::File) {
                    if (m_morse)
                        playMorse(started.text);
                    else
                        playFile(started.text);
                } else if (m_voices) {
                    m_voices->engineSpeak(started.text);
                }
                Q_EMIT itemStarted(started.text, started.kind);
                break;
            }
            if (head.state == State::Started) {
                // A file that failed to open is not playing, so its item finishes at the next tick
                // and cannot block the queue.
                if (playerPlaying(m_current) || (m_voices && m_voices->pendingSpeechCount() > 0))
                    break;
                head.state = State::Finished;
            }
        }
        if (m_items.size() <= 1) {
            m_items.clear();
            break;
        }
        // The loop goes on after removing the finished head, so the next item can start in this
        // same tick.
        m_items.removeFirst();
    }
    m_ticking = false;
    // Items added during the tick join behind the existing ones only now, when the list is no
    // longer being worked on. The timer then runs only while something is left to start or to
    // watch.
    if (!m_deferred.isEmpty()) {
        m_items.append(m_deferred);
        m_deferred.clear();
    }
    if (!m_items.isEmpty())
        m_timer->start();
}

void SoundQueue::ensurePlayers()
{
    // Both players are created together, so the first id answers for both.
    if (m_players[0].id >= 0 || !m_audio)
        return;
    m_players[0].id = m_audio->createPlayer();
    m_players[1].id = m_audio->createPlayer();
}

bool SoundQueue::playerPlaying(int which) const
{
    const Player &p = m_players[which];
    return m_audio && p.id >= 0 && m_audio->state(p.id) == AudioOutput::State::Playing;
}

bool SoundQueue::playerNotReady(int which) const
{
    const Player &p = m_players[which];
    return !m_audio || p.id < 0 || m_audio->state(p.id) == AudioOutput::State::NotReady;
}

void SoundQueue::closePlayer(int which)
{
    Player &p = m_players[which];
    if (m_audio && p.id >= 0)
        m_audio->close(p.id);
    // An empty file name means that the player holds nothing; playFile and playMorse rely on this.
    p.file.clear();
}

// `file` must not refer to this player's own file name, which closePlayer clears before the name
// is stored.
bool SoundQueue::openPlayer(int which, const QString &file)
{
    Player &p = m_players[which];
    closePlayer(which);
    p.file = file;
    if (m_audio && p.id >= 0 && m_audio->open(p.id, file))
        return true;
    // A file that does not open leaves its player closed; the item then counts as finished.
    closePlayer(which);
    return false;
}

void SoundQueue::playFile(const QString &file)
{
    ensurePlayers();
    if (!m_players[1].file.isEmpty())
        closePlayer(1);
    // Set before opening, because tick() watches this player even when the file fails to open.
    m_current = 0;
    if (openPlayer(0, file))
        m_audio->play(m_players[0].id);
}

void SoundQueue::playMorse(const QString &file)
{
    ensurePlayers();
    // Relies on the item being played still standing at the head, which makes index 1 the one that
    // follows.
    const QString next = m_items.size() > 1 ? m_items.at(1).text : QString();
    // Takes the player that already holds the file. For a, b, c from empty players: a opens in 0
    // and b is loaded into 1; then b plays from 1 while c replaces a in 0.
    if (m_players[0].file == file)
        m_current = 0;
    else if (m_players[1].file == file)
        m_current = 1;
    const int current = m_current;
    const int other = 1 - current;

    if (!m_players[other].file.isEmpty() && m_players[other].file == m_players[current].file)
        closePlayer(other);
    if (m_players[current].file != file)
        openPlayer(current, file);
    else if (!playerNotReady(current))
        m_audio->stop(m_players[current].id);

    // A repeat of the same file is played again from the current player, so no second copy is
    // kept.
    if (next == file) {
        if (!m_players[other].file.isEmpty())
            closePlayer(other);
    } else if (!next.isEmpty() && m_players[other].file == next && !playerNotReady(other)) {
        m_audio->stop(m_players[other].id);
    }

    // A file name remains only after a successful open, so the audio output exists here. Playing
    // comes before loading the next file, so that opening it does not delay this sound.
    if (!m_players[current].file.isEmpty())
        m_audio->play(m_players[current].id);

    if (next != file && !next.isEmpty() && m_players[other].file != next)
        openPlayer(other, next);
}
