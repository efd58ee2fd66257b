/*
 * Converts exercise numbers to cell texts and back, with the weak keys drill written by name and
 * read back as its reserved number.
 */
#include "stats/ExerciseNames.h"

#include "stats/StatsSort.h"

namespace stats {

namespace {

const QString weakKeysName = QStringLiteral("Слабые клавиши");

} // namespace

QString exerciseCell(int exercise)
{
    if (exercise == WeakKeysExercise)
        return weakKeysName;
    return QString::number(exercise);
}

std::optional<int> exerciseNumber(QStringView cell)
{
    // Trimmed here because parseWholeNumber() skips leading blanks but rejects trailing ones, as
    // in "7 ".
    const QStringView text = cell.trimmed();
    if (text == weakKeysName)
        return WeakKeysExercise;
    return parseWholeNumber(text);
}

} // namespace stats
