#pragma once

#include "stats/ExerciseNames.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The text of the drill "Слабые клавиши": words that hold the weakest keys' letters most often,
// written only with letters the pupil has been taught.
namespace weakkeys {

// The exercise's name where results name it.
inline QString exerciseName()
{
    return stats::exerciseCell(stats::WeakKeysExercise);
}
// The number the drill runs as: the first past the numbered exercises; the statistics table
// stores its results under the name.
inline constexpr int ExerciseNumber = stats::WeakKeysExercise;

// The lower-case letters of a text, each once, in order of appearance.
QString lettersOf(QStringView text);

// The words for the drill. words: in order of preference (most frequent first), one per entry;
// an entry's text after its first blank (a count) is ignored. weak: the weak letters, weakest
// first. taught: the letters allowed, empty for any. Words are lower-cased; only words of two or
// more letters, every one of them taught, with at least one weak letter qualify. They are taken in
// turns for each weak letter, densest in weak letters first, up to `limit`.
QStringList pickWords(const QStringList &words, QStringView weak, QStringView taught, int limit = 30);

// The picked words repeated to `wordCount` words, separated by blanks; empty when none qualify.
QString drillText(const QStringList &picked, int wordCount = 60);

} // namespace weakkeys
