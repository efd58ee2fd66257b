/*
 * Turns each pupil's results into one overview row, and gives such rows out as cell texts for the
 * tables and exports and as values to sort by. overviewOf() computes a row once; cellText() and
 * sortValue() then only read it, by column number, and overviewCells() joins the texts of the
 * columns that overviewColumns() picks. The last exercise, the recent means and the trend are
 * taken from the end of a pupil's results, so these must come in with the oldest first.
 */
#include "classroom/ClassOverview.h"

#include "charts/TotalsReport.h"
#include "classroom/PupilResults.h"
#include "stats/ExerciseNames.h"

#include <QSet>
#include <algorithm>

namespace classroom {

namespace {

// Speed and rhythm are means, but errors and words are totals: the error share is then weighted by
// words, so a long exercise counts for more than a short one.
struct Means
{
    int speed = 0;
    int rhythm = 0;
    qint64 errors = 0;
    qint64 words = 0;
};

// Means of results [first, last), truncated as the program writes speeds.
Means meansOf(const QList<PupilResult> &results, qsizetype first, qsizetype last)
{
    // The range must not be empty, because its length divides the sums. The division drops the
    // fraction: speeds 100 and 105 give 102. The sums are 64-bit, so adding up int values does not
    // overflow.
    Means m;
    qint64 speed = 0;
    qint64 rhythm = 0;
    for (qsizetype i = first; i < last; ++i) {
        speed += results[i].speed;
        rhythm += results[i].rhythm;
        m.errors += results[i].errors;
        m.words += results[i].words;
    }
    const qsizetype n = last - first;
    m.speed = int(speed / n);
    m.rhythm = int(rhythm / n);
    return m;
}

QString number(const std::optional<int> &value)
{
    return value ? QString::number(*value) : QString();
}

} // namespace

QList<int> overviewColumns(bool places)
{
    // Without places a column's position is not its enum value: NoteColumn is 14 but comes out at
    // position 12. Code that walks this list must use the numbers in it, not their positions.
    QList<int> columns;
    for (int column = 0; column < OverviewColumnCount; ++column) {
        if (places || (column != MachineColumn && column != SeenColumn))
            columns.append(column);
    }
    return columns;
}

QStringList overviewHeaders(bool places)
{
    // Indexed by OverviewColumn, so the texts must stay in the order of the enum, one for each
    // value.
    static const QStringList all {
        QStringLiteral("Ученик"),
        QStringLiteral("Упражнений"),
        QStringLiteral("Последнее упр."),
        QStringLiteral("Дата последнего"),
        QStringLiteral("Дней из 7"),
        QStringLiteral("Дней из 30"),
        QStringLiteral("Время"),
        QStringLiteral("Ср. скор. (10)"),
        QStringLiteral("Ср. ритм. (10)"),
        QStringLiteral("Лучшая скор."),
        QStringLiteral("Ошибок, % (10)"),
        QStringLiteral("Тренд скор."),
        QStringLiteral("Компьютер"),
        QStringLiteral("Последний раз"),
        QStringLiteral("Примечание"),
    };
    QStringList headers;
    for (int column : overviewColumns(places))
        headers.append(all[column]);
    return headers;
}

OverviewRow overviewOf(const PupilRecord &pupil, QDate today)
{
    OverviewRow row;
    row.name = pupil.name;
    row.problem = pupil.problem;
    row.machine = pupil.machine;
    row.lastSeen = pupil.lastSeen;
    // The machine and the moment last seen are already copied, so a damaged row keeps them. The
    // counts stay at zero here, and cellText() and sortValue() blank them.
    if (row.damaged())
        return row;
    const QList<PupilResult> &results = pupil.results;
    row.finished = int(results.size());
    // Sets of day numbers, so that several results of one day count as one day.
    QSet<qint64> week;
    QSet<qint64> month;
    for (const PupilResult &r : results) {
        row.seconds += r.seconds;
        // Today is 0 and the day six days back is 6, the last one inside the week. A result dated
        // after today gives a negative number and counts in neither period.
        const qint64 ago = r.date.daysTo(today);
        if (ago >= 0 && ago < 7)
            week.insert(r.date.toJulianDay());
        if (ago >= 0 && ago < 30)
            month.insert(r.date.toJulianDay());
        // The first result starts the maximum, so the best speed stays empty, not zero, for a
        // pupil without results.
        row.bestSpeed = std::max(row.bestSpeed.value_or(r.speed), r.speed);
    }
    row.days7 = int(week.size());
    row.days30 = int(month.size());
    // A pupil without results shows zeros for the counts and time but blanks for the means.
    // Returning here also keeps an empty range away from meansOf().
    if (results.isEmpty())
        return row;

    row.lastExercise = results.constLast().exercise;
    row.lastDate = results.constLast().date;
    const qsizetype n = results.size();
    // With 25 results the recent ones are 15 to 24; with 7 the start is held at 0 and all seven
    // count.
    const qsizetype recentFrom = std::max<qsizetype>(0, n - RecentCount);
    const Means recent = meansOf(results, recentFrom, n);
    row.speed = recent.speed;
    row.rhythm = recent.rhythm;
    // Hundredths of a percent: 3 errors in 400 words give 3 * 10000 / 400 = 75, that is 0.75.
    // Results without any words count as no errors, which avoids dividing by zero.
    row.errorShare = recent.words == 0 ? 0 : recent.errors * 10000 / recent.words;
    // With 25 results the ten before are 5 to 14. Both means are already truncated when they are
    // subtracted, so the trend is a whole number.
    if (n >= 2 * RecentCount)
        row.trend = recent.speed - meansOf(results, n - 2 * RecentCount, recentFrom).speed;
    return row;
}

QList<OverviewRow> overviewOf(const QList<PupilRecord> &pupils, QDate today)
{
    // Row i belongs to pupil i, damaged or not; ClassWindow::selectedRecord() finds the pupil by
    // that number.
    QList<OverviewRow> rows;
    rows.reserve(pupils.size());
    for (const PupilRecord &pupil : pupils)
        rows.append(overviewOf(pupil, today));
    return rows;
}

QString cellText(const OverviewRow &row, int column, const QLocale &locale)
{
    // These four columns come before the damage check, because a damaged row still has values for
    // them.
    if (column == NameColumn)
        return row.name;
    if (column == NoteColumn)
        return row.problem;
    if (column == MachineColumn)
        return row.machine;
    if (column == SeenColumn)
        return row.lastSeen.isValid() ? row.lastSeen.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                                      : QString();
    if (row.damaged())
        return {};
    switch (column) {
    case FinishedColumn:
        return QString::number(row.finished);
    case LastExerciseColumn:
        return row.lastExercise;
    case LastDateColumn:
        return row.lastDate.isValid() ? row.lastDate.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    case Days7Column:
        return QString::number(row.days7);
    case Days30Column:
        return QString::number(row.days30);
    case TimeColumn:
        return timeText(row.seconds);
    case SpeedColumn:
        return number(row.speed);
    case RhythmColumn:
        return number(row.rhythm);
    case BestSpeedColumn:
        return number(row.bestSpeed);
    case ErrorShareColumn:
        return row.errorShare ? totals::hundredthsText(*row.errorShare, locale) : QString();
    case TrendColumn:
        // Only a gain needs its sign added: a loss brings its own minus, and no change shows as a
        // plain 0.
        return row.trend ? (*row.trend > 0 ? QStringLiteral("+") : QString()) + QString::number(*row.trend)
                         : QString();
    default:
        return {};
    }
}

QVariant sortValue(const OverviewRow &row, int column)
{
    if (column == NameColumn)
        return row.name;
    if (column == NoteColumn)
        return row.problem;
    if (column == MachineColumn)
        return row.machine.isEmpty() ? QVariant() : QVariant(row.machine);
    if (column == SeenColumn)
        return row.lastSeen.isValid() ? QVariant(qlonglong(row.lastSeen.toMSecsSinceEpoch())) : QVariant();
    if (row.damaged())
        return {};
    // Tests whether there is a value, not whether it is zero, so a trend of 0 still sorts as a
    // number. Everything numeric goes out as qlonglong, which keeps the values of a column the
    // same type.
    const auto value
        = [](const auto &optional) { return optional ? QVariant(qlonglong(*optional)) : QVariant(); };
    switch (column) {
    case FinishedColumn:
        return qlonglong(row.finished);
    case LastExerciseColumn:
        // Sorted by number, 9 comes before 10, which the texts would put the other way round.
        if (const auto exercise = stats::exerciseNumber(row.lastExercise))
            return qlonglong(*exercise);
        return {};
    case LastDateColumn:
        return row.lastDate.isValid() ? QVariant(qlonglong(row.lastDate.toJulianDay())) : QVariant();
    case Days7Column:
        return qlonglong(row.days7);
    case Days30Column:
        return qlonglong(row.days30);
    case TimeColumn:
        return qlonglong(row.seconds);
    case SpeedColumn:
        return value(row.speed);
    case RhythmColumn:
        return value(row.rhythm);
    case BestSpeedColumn:
        return value(row.bestSpeed);
    case ErrorShareColumn:
        return value(row.errorShare);
    case TrendColumn:
        return value(row.trend);
    default:
        return {};
    }
}

QList<QStringList> overviewCells(const QList<OverviewRow> &rows, const QLocale &locale, bool places)
{
    const QList<int> columns = overviewColumns(places);
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const OverviewRow &row : rows) {
        QStringList line;
        for (int column : columns)
            line.append(cellText(row, column, locale));
        cells.append(line);
    }
    return cells;
}

bool knowsPlaces(const QList<OverviewRow> &rows)
{
    // One such row is enough to show both columns for the whole class.
    return std::any_of(rows.begin(), rows.end(),
        [](const OverviewRow &row) { return !row.machine.isEmpty() || row.lastSeen.isValid(); });
}

NameOrder::NameOrder()
    : m_collator(QLocale(QLocale::Russian, QLocale::Russia))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(true);
}

} // namespace classroom
