/*
 * Picks the text for a statistics column by comparing its header exactly, so a header spelled
 * differently gets no value.
 */
#include "stats/ResultRow.h"

#include "stats/ExerciseNames.h"

std::optional<QString> ResultRow::valueFor(QStringView header) const
{
    if (header == u"Упр.")
        return stats::exerciseCell(exercise);
    // An invalid date gives an empty text, which still counts as a value, unlike the nullopt at
    // the end.
    if (header == u"Дата")
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    if (header == u"Ср. скор.")
        return speed;
    if (header == u"Ср. ритм.")
        return rhythm;
    if (header == u"Ошибок")
        return errors;
    if (header == u"Слов")
        return words;
    if (header == u"Символов")
        return characters;
    if (header == u"Время")
        return time;
    return std::nullopt;
}
