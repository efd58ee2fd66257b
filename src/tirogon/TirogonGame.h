#pragma once

#include "tirogon/LevelRules.h"
#include "tirogon/WordPool.h"

#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QString>

class Clock;

// The rules of the game. Targets (words, or single letters at the first levels) fall from the top
// of the field towards the pupil's base; typing a target's letters shoots it, a target that reaches
// the base costs a life. The first key of a target picks it (no two on the field begin with the same
// letter, so the key always tells which); its letters must then be typed in order, Backspace takes
// the last one back, and every key that fits no target counts as wrong. Blanks and line breaks are ignored:
// pupils end words with them from habit.
//
// Time is the game's own: the clock's milliseconds while the game runs, none while it is paused, and
// at most MaxStepMs from one advance() to the next, so a stalled window slows the game down instead
// of letting the targets jump. Positions are fractions of the field: x from its left to its right
// edge (the target's middle), y from the top (0) to the base (1).
class TirogonGame : public QObject
{
    Q_OBJECT
public:
    enum class State { Ready, Running, Paused, Over };

    struct Target
    {
        int id = 0;
        QString word;
        double x = 0.5;
        double y = 0;
        qint64 bornMs = 0;
        qint64 fallMs = 1;
        int typed = 0; // letters shot so far
    };

    static constexpr int Lives = 5;
    static constexpr qint64 MaxStepMs = 250;

    TirogonGame(const Clock &clock, WordPool words, quint32 seed, QObject *parent = nullptr);

    State state() const { return m_state; }
    void start();
    void pause();
    void resume();
    // The pupil ends the game before the base is lost.
    void finish();
    // Moves the game on to the clock's time: targets fall and land, new ones come.
    void advance();
    // A typed character; Backspace as 8.
    void type(QChar c);

    qint64 gameMs() const { return m_gameMs; }
    const QList<Target> &targets() const { return m_targets; }
    // The target being typed, or null.
    const Target *active() const;
    const WordPool &words() const { return m_words; }
    int level() const { return m_level; }
    const LevelRules &rules() const { return m_rules; }
    int score() const { return m_score; }
    int lives() const { return m_lives; }
    int shotInLevel() const { return m_shotInLevel; }
    int rightKeys() const { return m_rightKeys; }
    int wrongKeys() const { return m_wrongKeys; }
    // Right keys per minute of the game's time, whole (truncated).
    int speed() const;
    // Right keys among all judged keys, whole percent (truncated); 100 before the first key.
    int accuracy() const;

Q_SIGNALS:
    // A right key: a shot towards the target.
    void fired(const TirogonGame::Target &target);
    // A key that fits no target.
    void missed();
    // The target's last letter was typed; it is off the field.
    void hit(const TirogonGame::Target &target, int points);
    void landed(const TirogonGame::Target &target);
    void levelReached(int level);
    void ended();

private:
    Target *findActive();
    void spawn();
    void destroy(qsizetype index);
    void land(qsizetype index);
    void end();

    const Clock &m_clock;
    WordPool m_words;
    QRandomGenerator m_random;
    State m_state = State::Ready;
    QList<Target> m_targets;
    int m_nextId = 1;
    int m_activeId = 0;
    qint64 m_gameMs = 0;
    qint64 m_lastClockMs = 0;
    qint64 m_lastSpawnMs = 0;
    int m_level = 1;
    LevelRules m_rules;
    int m_score = 0;
    int m_lives = Lives;
    int m_shotInLevel = 0;
    int m_rightKeys = 0;
    int m_wrongKeys = 0;
};
