/*
 * Runs the falling-word game from two sides: advance() moves time on, landing and spawning
 * targets, and type() matches keys against them. Both do nothing unless the state is Running. The
 * target being typed is remembered by its id, since positions in the list shift whenever a target
 * is hit or lands.
 */
#include "tirogon/TirogonGame.h"

#include "platform/Clock.h"

#include <algorithm>

// The clock is kept by reference and must outlive the game.
TirogonGame::TirogonGame(const Clock &clock, WordPool words, quint32 seed, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_words(std::move(words))
    , m_random(seed)
    , m_rules(levelRules(1))
{ }

void TirogonGame::start()
{
    if (m_state != State::Ready)
        return;
    m_state = State::Running;
    m_lastClockMs = m_clock.nowMs();
    spawn();
}

void TirogonGame::pause()
{
    if (m_state != State::Running)
        return;
    advance();
    m_state = State::Paused;
}

void TirogonGame::resume()
{
    if (m_state != State::Paused)
        return;
    m_state = State::Running;
    // Without this, the first advance() would count up to MaxStepMs of the pause as play.
    m_lastClockMs = m_clock.nowMs();
}

void TirogonGame::finish()
{
    if (m_state == State::Running || m_state == State::Paused)
        end();
}

void TirogonGame::end()
{
    m_state = State::Over;
    m_activeId = 0;
    Q_EMIT ended();
}

// Ids start at 1, so an m_activeId of 0 matches no target and gives null.
const TirogonGame::Target *TirogonGame::active() const
{
    for (const Target &t : m_targets) {
        if (t.id == m_activeId)
            return &t;
    }
    return nullptr;
}

TirogonGame::Target *TirogonGame::findActive()
{
    for (Target &t : m_targets) {
        if (t.id == m_activeId)
            return &t;
    }
    return nullptr;
}

void TirogonGame::advance()
{
    if (m_state != State::Running)
        return;
    const qint64 now = m_clock.nowMs();
    // A gap of 700 ms adds only 250, and a clock that steps backwards adds nothing.
    m_gameMs += std::clamp<qint64>(now - m_lastClockMs, 0, MaxStepMs);
    m_lastClockMs = now;

    // The index moves on only when the target stays: land() removes it, and the next one slides
    // into its place.
    for (qsizetype i = 0; i < m_targets.size();) {
        Target &t = m_targets[i];
        t.y = double(m_gameMs - t.bornMs) / double(t.fallMs);
        if (t.y >= 1) {
            land(i);
            if (m_state != State::Running)
                return;
        } else {
            ++i;
        }
    }
    // An empty field gets its next target at once: waiting in front of nothing is no game.
    if (m_targets.isEmpty()
        || (m_gameMs - m_lastSpawnMs >= m_rules.spawnMs && m_targets.size() < m_rules.maxTargets))
        spawn();
}

// The first letters already on the field go to pick() as taken. When it finds no word,
// m_lastSpawnMs stays unchanged and a later advance() tries again.
void TirogonGame::spawn()
{
    QString taken;
    for (const Target &t : std::as_const(m_targets))
        taken += t.word.at(0);
    const QString word = m_words.pick(m_rules.minLength, m_rules.maxLength, taken, m_random);
    if (word.isEmpty())
        return;
    Target t;
    t.id = m_nextId++;
    t.word = word;
    t.bornMs = m_gameMs;
    // Fixed at birth, so a new level does not change the speed of targets already falling.
    t.fallMs = m_rules.fallMs(int(word.size()));
    // Away from the targets still near the top, so that new words do not cover each other.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Keeps the middle between 0.1 and 0.9 of the width. After eight crowded tries the last
        // position stands.
        t.x = 0.1 + 0.8 * m_random.generateDouble();
        const bool clear = std::none_of(m_targets.cbegin(), m_targets.cend(),
            [&t](const Target &other) { return other.y < 0.25 && std::abs(other.x - t.x) < 0.2; });
        if (clear)
            break;
    }
    m_targets.append(t);
    m_lastSpawnMs = m_gameMs;
}

void TirogonGame::type(QChar c)
{
    if (m_state != State::Running)
        return;
    if (c == QChar(8)) {
        if (Target *t = findActive()) {
            // An active target has at least one letter typed, so this cannot go below zero. At
            // zero the target is released and the next key may pick another; the key counts are
            // not taken back.
            if (--t->typed == 0)
                m_activeId = 0;
        }
        return;
    }
    if (c.isSpace() || c == QChar(13))
        return;
    // Only the key is lowered, so the pool's words must be in lower case to match.
    const QChar letter = c.toLower();
    Target *target = findActive();
    if (!target) {
        for (Target &t : m_targets) {
            if (t.word.at(0) == letter) {
                target = &t;
                break;
            }
        }
    }
    // While a target is active the others are not considered, and a wrong key leaves it active
    // with its progress.
    if (!target || target->word.at(target->typed) != letter) {
        ++m_wrongKeys;
        Q_EMIT missed();
        return;
    }
    m_activeId = target->id;
    ++target->typed;
    ++m_rightKeys;
    // A copy, because slots of fired() may change the list; the target is then looked up again by
    // id.
    const Target shot = *target;
    Q_EMIT fired(shot);
    if (shot.typed == shot.word.size()) {
        const auto it = std::find_if(
            m_targets.cbegin(), m_targets.cend(), [&shot](const Target &t) { return t.id == shot.id; });
        if (it != m_targets.cend())
            destroy(it - m_targets.cbegin());
    }
}

void TirogonGame::destroy(qsizetype index)
{
    const Target t = m_targets.takeAt(index);
    m_activeId = 0;
    // Points use the level before any rise. The twelfth single letter at level 1 earns 10, then
    // reaching level 2 adds 100.
    const int points = pointsFor(m_level, int(t.word.size()));
    m_score += points;
    Q_EMIT hit(t, points);
    if (++m_shotInLevel >= m_rules.goal) {
        m_shotInLevel = 0;
        m_rules = levelRules(++m_level);
        m_score += levelBonus(m_level);
        Q_EMIT levelReached(m_level);
    }
}

void TirogonGame::land(qsizetype index)
{
    const Target t = m_targets.takeAt(index);
    if (t.id == m_activeId)
        m_activeId = 0;
    --m_lives;
    Q_EMIT landed(t);
    if (m_lives <= 0)
        end();
}

int TirogonGame::speed() const
{
    // 90 right keys in 40000 ms give 135. The product is 64-bit because an int would overflow
    // beyond 35791 keys.
    return m_gameMs > 0 ? int(qint64(m_rightKeys) * 60000 / m_gameMs) : 0;
}

int TirogonGame::accuracy() const
{
    const int judged = m_rightKeys + m_wrongKeys;
    return judged > 0 ? m_rightKeys * 100 / judged : 100;
}
