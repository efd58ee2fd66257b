#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The "Упр." column holds an exercise's number, or the name of an exercise that has no number of
// its own. A named exercise sorts and counts under a number past the numbered ones.
namespace stats {

// The drill of the weakest keys, stored as "Слабые клавиши".
inline constexpr int WeakKeysExercise = 101;

// The cell text of an exercise: its name when it has one, otherwise the number.
QString exerciseCell(int exercise);

// The exercise of a cell: a whole number (blanks around it allowed) or a known name.
std::optional<int> exerciseNumber(QStringView cell);

} // namespace stats
