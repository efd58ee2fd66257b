/*
 * Builds the text of the totals report from rows of the statistics grid. report() first reads each
 * row into a Record, giving up at the first row it cannot read. It then makes one pass that sums
 * the values and notes the index of the record holding each minimum and maximum, and last writes
 * the lines. Keeping indexes rather than values lets a line show the whole row behind an extreme.
 * Sums and averages use integer arithmetic; fractions are carried as hundredths and written by
 * hundredthsText().
 */
#include "charts/TotalsReport.h"

#include "charts/StatsChartData.h"
#include "stats/ExerciseNames.h"

#include <QDate>
#include <algorithm>

namespace totals {

namespace {

using statschart::Field;

constexpr qint64 SecondsPerDay = 24 * 3600;

// Holds one table row twice over: the cell texts, which the report quotes as they stand, and the
// parsed values it computes with.
struct Record
{
    QStringList cells; // by Field
    int exercise = 0;
    QDate date;
    // Filled for the five numeric fields only; the entries for Exercise, Date and Time stay 0, as
    // those have members of their own.
    qint64 values[statschart::FieldCount] = {};
    qint64 seconds = 0;
};

// Takes day.month.year. QDate rejects days that do not exist, so "31.02.2024" gives nullopt
// although its parts are numbers.
std::optional<QDate> readDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 3)
        return std::nullopt;
    const auto d = stats::parseWholeNumber(parts[0]);
    const auto m = stats::parseWholeNumber(parts[1]);
    const auto y = stats::parseWholeNumber(parts[2]);
    if (!d || !m || !y)
        return std::nullopt;
    const QDate date(*y, *m, *d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// A time of day H:MM:SS (or H:MM), as the time column is read.
std::optional<qint64> readTime(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // The seconds stay 0 when the text has only two parts: "1:05" gives 3900, "1:05:30" gives
    // 3930.
    qint64 fields[3] = {};
    for (int i = 0; i < parts.size(); ++i) {
        const auto n = stats::parseWholeNumber(parts[i]);
        if (!n || *n < 0)
            return std::nullopt;
        fields[i] = *n;
    }
    if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59)
        return std::nullopt;
    return fields[0] * 3600 + fields[1] * 60 + fields[2];
}

QString unreadable(const QString &text)
{
    return QStringLiteral("\"%1\" - недопустимое значение").arg(text);
}

std::optional<Record> readRecord(
    const stats::Rows &grid, int row, const statschart::Columns &columns, QString *error)
{
    Record r;
    for (int f = 0; f < statschart::FieldCount; ++f) {
        // Cells are appended in Field order, missing ones as empty strings, so that r.cells[f]
        // exists for every field and fail() can quote it.
        const int c = columns.at[f];
        r.cells.append(c >= 0 && row < grid.size() && c < grid[row].size() ? grid[row][c] : QString());
    }
    // Puts the offending text into *error, if the caller wants it, and returns the nullopt that
    // ends the reading.
    auto fail = [&](Field f) -> std::optional<Record> {
        if (error)
            *error = unreadable(r.cells[f]);
        return std::nullopt;
    };
    // The checks run exercise, date, numbers, time, so a row with several bad cells is reported by
    // the first of them in this order.
    const auto exercise = stats::exerciseNumber(r.cells[statschart::Exercise]);
    if (!exercise)
        return fail(statschart::Exercise);
    r.exercise = *exercise;
    const auto date = readDate(r.cells[statschart::Date]);
    if (!date)
        return fail(statschart::Date);
    r.date = *date;
    for (Field f : { statschart::Speed, statschart::Rhythm, statschart::Errors, statschart::Words,
             statschart::Characters }) {
        const auto value = stats::parseWholeNumber(r.cells[f].trimmed());
        if (!value)
            return fail(f);
        r.values[f] = *value;
    }
    const auto seconds = readTime(r.cells[statschart::Time]);
    if (!seconds)
        return fail(statschart::Time);
    r.seconds = *seconds;
    return r;
}

// The value cell of a record and the whole row it comes from.
QString rowDetails(const Record &r, Field value)
{
    using namespace statschart;
    return r.cells[value] + QStringLiteral("   (дата=") + r.cells[Date] + QStringLiteral(";  упр.=")
        + r.cells[Exercise] + QStringLiteral(";  скор.=") + r.cells[Speed] + QStringLiteral(";  ритм.=")
        + r.cells[Rhythm] + QStringLiteral(";  ошиб.=") + r.cells[Errors] + QStringLiteral(";  слов=")
        + r.cells[Words] + QStringLiteral(";  симв.=") + r.cells[Characters] + QStringLiteral(";  время=")
        + r.cells[Time] + QLatin1Char(')');
}

// The list is taken by value because sorting reorders it. std::unique drops only neighbouring
// equals, hence the sort: 3, 1, 3 becomes 1, 3, 3 and counts as 2.
template <class T> int distinctCount(QList<T> list)
{
    std::sort(list.begin(), list.end());
    return int(std::unique(list.begin(), list.end()) - list.begin());
}

QString timeOfDay(qint64 seconds)
{
    // Hours without a leading zero, as a Russian system writes a time.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString hundredthsText(qint64 hundredths, const QLocale &locale)
{
    const QString whole = QString::number(hundredths / 100);
    const qint64 fraction = hundredths % 100;
    if (fraction == 0)
        return whole;
    // Padding to two digits makes 705 give "7.05" and not "7.5". For 750 the digits "50" then lose
    // their zero; "00" cannot occur here, as a zero fraction has already returned.
    QString digits = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
    if (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return whole + locale.decimalPoint() + digits;
}

QString durationText(qint64 seconds)
{
    // Days are split off because timeOfDay() does not wrap its hours: 90000 seconds would read
    // 25:00:00, while here they give one day and 1:00:00.
    if (seconds < SecondsPerDay)
        return timeOfDay(seconds);
    return QString::number(seconds / SecondsPerDay) + QStringLiteral(" дней ")
        + timeOfDay(seconds % SecondsPerDay);
}

std::optional<QStringList> report(
    const stats::Rows &grid, const QList<int> &rows, const ReportContext &context, QString *error)
{
    using namespace statschart;
    // An empty list means there is nothing to report, which keeps this case apart from nullopt, an
    // unreadable cell. It also ensures at least one record for everything below.
    if (grid.size() <= 3 || rows.isEmpty())
        return QStringList();
    const Columns columns = findColumns(grid);
    QList<Record> records;
    for (int row : rows) {
        std::optional<Record> r = readRecord(grid, row, columns, error);
        if (!r)
            return std::nullopt;
        records.append(*r);
    }

    // The fields summed from Record::values; time, exercise and date are compared separately in
    // the loop.
    const Field numeric[] = { Speed, Rhythm, Errors, Words, Characters };
    qint64 total[FieldCount] = {};
    // These are indexes into records, not values. Starting at 0 is valid because there is at least
    // one record, and the first pass compares record 0 with itself.
    int minOf[FieldCount] = {};
    int maxOf[FieldCount] = {};
    qint64 totalSeconds = 0;
    int minTime = 0, maxTime = 0, minExercise = 0, maxExercise = 0, minDate = 0, maxDate = 0;
    QList<int> exercises;
    QList<QString> dates;
    for (int i = 0; i < records.size(); ++i) {
        const Record &r = records[i];
        for (Field f : numeric) {
            total[f] += r.values[f];
            // Among equal values the last record wins.
            if (r.values[f] <= records[minOf[f]].values[f])
                minOf[f] = i;
            if (r.values[f] >= records[maxOf[f]].values[f])
                maxOf[f] = i;
        }
        totalSeconds += r.seconds;
        // The shortest time keeps the first record of equal times, the longest the last.
        if (r.seconds < records[minTime].seconds)
            minTime = i;
        if (r.seconds >= records[maxTime].seconds)
            maxTime = i;
        // Of records with the same exercise number the first becomes the minimum and the last the
        // maximum; dates follow the same rule.
        if (r.exercise < records[minExercise].exercise)
            minExercise = i;
        if (r.exercise >= records[maxExercise].exercise)
            maxExercise = i;
        if (r.date < records[minDate].date)
            minDate = i;
        if (r.date >= records[maxDate].date)
            maxDate = i;
        // Exercises are told apart by their number, days by the text of the date cell.
        exercises.append(r.exercise);
        dates.append(r.cells[Date]);
    }

    // At least 1, as rows was not empty, so the divisions by n are defined.
    const qint64 n = records.size();
    const bool selected = context.selectedOnly;
    const QString sep = QStringLiteral(":  ");
    // Integer division drops the fraction: a total of 7 over 2 records gives 3.
    auto average = [&](Field f) { return QString::number(total[f] / n); };
    // Errors per hundred words; a selection without words has no share to speak of.
    const QString share = total[Words] == 0
        ? QStringLiteral("0")
        : hundredthsText(total[Errors] * 10000 / total[Words], context.locale);

    QStringList lines;
    lines << (selected ? QStringLiteral("Итоги (по выделенным данным) по работе в программе \"Дактилон\"")
                       : QStringLiteral("Итоги по работе в программе \"Дактилон\""));
    // Without a student the whole line is left out, date and time included.
    if (!context.student.isEmpty())
        lines << QStringLiteral("пользователя \"") + context.student + QStringLiteral("\" на  ")
                + context.now.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  ")
                + timeOfDay(context.now.time().msecsSinceStartOfDay() / 1000);
    lines << QString();
    lines << (selected ? QStringLiteral("Всего записей выделено:  ")
                       : QStringLiteral("Всего записей в статистике:  "))
            + QString::number(n);
    lines << QStringLiteral("Всего пройдено упражнений:  ") + QString::number(distinctCount(exercises))
            + QStringLiteral("   ( c  ") + stats::exerciseCell(records[minExercise].exercise)
            + QStringLiteral("  по  ") + stats::exerciseCell(records[maxExercise].exercise)
            + QStringLiteral(" )");
    lines << QStringLiteral("Всего дней упражнялись:  ") + QString::number(distinctCount(dates))
            + QStringLiteral("   ( c  ") + records[minDate].cells[Date] + QStringLiteral("  по  ")
            + records[maxDate].cells[Date] + QStringLiteral(" )");
    lines << QStringLiteral("Всего времени затратили:  ") + durationText(totalSeconds);
    lines << QString();
    // The minimum and maximum lines quote the value's cell and then, in brackets, the whole row it
    // comes from.
    lines << QStringLiteral("Минимальная скорость") + sep + rowDetails(records[minOf[Speed]], Speed);
    lines << QStringLiteral("Максимальная скорость") + sep + rowDetails(records[maxOf[Speed]], Speed);
    lines << QStringLiteral("Средняя скорость") + sep + average(Speed);
    lines << QString();
    lines << QStringLiteral("Минимальная ритмичность") + sep + rowDetails(records[minOf[Rhythm]], Rhythm);
    lines << QStringLiteral("Максимальная ритмичность") + sep + rowDetails(records[maxOf[Rhythm]], Rhythm);
    lines << QStringLiteral("Средняя ритмичность") + sep + average(Rhythm);
    lines << QString();
    // The share is a percentage with up to two decimals: 3 errors in 40 words are 3 * 10000 / 40 =
    // 750 hundredths, written as 7.5 with the locale's separator.
    lines << QStringLiteral("Всего ошибок:  ") + QString::number(total[Errors]) + QStringLiteral("   (")
            + share + QStringLiteral("%)");
    lines << QStringLiteral("Минимум ошибок") + sep + rowDetails(records[minOf[Errors]], Errors);
    lines << QStringLiteral("Максимум ошибок") + sep + rowDetails(records[maxOf[Errors]], Errors);
    // Scaled by 100 before dividing to keep two decimals: 5 errors in 4 records give 125, so 1.25,
    // where average() would give 1.
    lines << QStringLiteral("Среднее количество ошибок:  ")
            + hundredthsText(total[Errors] * 100 / n, context.locale);
    lines << QString();
    lines << QStringLiteral("Всего слов:  ") + QString::number(total[Words]);
    lines << QStringLiteral("Минимум слов") + sep + rowDetails(records[minOf[Words]], Words);
    lines << QStringLiteral("Максимум слов") + sep + rowDetails(records[maxOf[Words]], Words);
    lines << QStringLiteral("Среднее количество слов:  ") + average(Words);
    lines << QString();
    lines << QStringLiteral("Всего символов:  ") + QString::number(total[Characters]);
    lines << QStringLiteral("Минимум символов") + sep + rowDetails(records[minOf[Characters]], Characters);
    lines << QStringLiteral("Максимум символов") + sep + rowDetails(records[maxOf[Characters]], Characters);
    lines << QStringLiteral("Среднее количество символов:  ") + average(Characters);
    lines << QString();
    lines << QStringLiteral("Всего времени затратили:  ") + durationText(totalSeconds);
    lines << QStringLiteral("Минимальное время") + sep + rowDetails(records[minTime], Time);
    lines << QStringLiteral("Максимальное время") + sep + rowDetails(records[maxTime], Time);
    // Whole seconds, the remainder dropped: 100 seconds over 3 records give 33, shown as 0:00:33.
    lines << QStringLiteral("Среднее время:  ") + durationText(totalSeconds / n);
    return lines;
}

} // namespace totals
