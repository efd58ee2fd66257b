#pragma once

#include <QtGlobal>

// What a level of the game asks of the pupil. The first two levels drop single letters, the later
// ones longer and longer words. Each level asks for a faster typing speed: a new target comes as
// often as a pupil typing at the level's speed finishes one, and falls for about three such times,
// so at the level's speed the field never fills up, and below it words land.
struct LevelRules
{
    int level = 1;
    int minLength = 1;
    int maxLength = 1;
    int charactersPerMinute = 30;
    qint64 spawnMs = 0; // from one target to the next
    int maxTargets = 0; // on the field at once
    int goal = 0; // targets to shoot for the next level

    qint64 msPerCharacter() const { return 60000 / charactersPerMinute; }
    // From the top of the field to the base, for a target of this many letters.
    qint64 fallMs(int length) const;
};

LevelRules levelRules(int level);

// A shot target: ten points a letter, times the level.
int pointsFor(int level, int length);
// Reaching a level.
int levelBonus(int level);
