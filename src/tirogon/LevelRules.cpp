#include "tirogon/LevelRules.h"

#include <algorithm>

namespace {

struct Lengths
{
    int min, max;
};

Lengths lengthsOf(int level)
{
    static constexpr Lengths table[]
        = { { 1, 1 }, { 1, 1 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 4, 6 }, { 5, 7 }, { 5, 8 }, { 6, 9 } };
    constexpr int count = int(std::size(table));
    if (level <= count)
        return table[level - 1];
    return { 6, 12 };
}

} // namespace

qint64 LevelRules::fallMs(int length) const
{
    // Two targets' time for the ones already falling, this one's own letters, and two seconds to
    // find it and the first key.
    return 2 * spawnMs + length * msPerCharacter() + 2000;
}

LevelRules levelRules(int level)
{
    LevelRules r;
    r.level = std::max(1, level);
    const Lengths lengths = lengthsOf(r.level);
    r.minLength = lengths.min;
    r.maxLength = lengths.max;
    // 30 characters a minute at first, a beginner's speed; 15 more at every level, to 300.
    r.charactersPerMinute = std::min(300, 30 + 15 * (r.level - 1));
    r.spawnMs = (r.minLength + r.maxLength) * r.msPerCharacter() / 2;
    r.maxTargets = std::min(6, 3 + r.level / 3);
    r.goal = 12;
    return r;
}

int pointsFor(int level, int length)
{
    return 10 * length * std::max(1, level);
}

int levelBonus(int level)
{
    return 50 * level;
}
