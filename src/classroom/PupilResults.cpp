/*
 * Reads a pupil's column files into results, and turns results back into cells and a chart grid.
 * readColumnFiles() puts the files together as one grid, and resultsOf() finds the columns by
 * their headers and parses the cells. Reading is all or nothing: a missing file, a missing column
 * or a bad cell gives nullopt and a note in *problem, while a pupil with no data yet gives an
 * empty value and no note.
 */
#include "classroom/PupilResults.h"

#include "charts/StatsChartData.h"
#include "platform/TextFiles.h"
#include "stats/ExerciseNames.h"
#include "stats/StatsTable.h"

#include <QDir>
#include <algorithm>

namespace classroom {

namespace {

constexpr int ColumnCount = StatsTable::ColumnCount;

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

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
    // The text is day.month.year, while QDate takes the year first. The parts may all be numbers
    // and still be no date, such as 31.02.2024, hence the check that follows.
    const QDate date(*y, *m, *d);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// H:MM:SS or H:MM; the hours of one exercise are not limited.
std::optional<int> readSeconds(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // A field that is not in the text stays 0, so "1:05" is one hour and five minutes: 3600 + 300
    // = 3900 seconds.
    int fields[3] = {};
    for (int i = 0; i < parts.size(); ++i) {
        const auto n = stats::parseWholeNumber(parts[i]);
        // Only the first field, the hours, may go past 59.
        if (!n || *n < 0 || (i > 0 && *n > 59))
            return std::nullopt;
        fields[i] = *n;
    }
    // Keeps the sum below within an int: 100000 hours are 360000000 seconds.
    if (fields[0] > 100000)
        return std::nullopt;
    return fields[0] * 3600 + fields[1] * 60 + fields[2];
}

QString damaged(const QString &header, int row, const QString &cell)
{
    // The row counts from the top of the grid, the sort and header rows included, so for a grid
    // from readColumnFiles() it is the line in the column file.
    return QStringLiteral("Повреждена статистика: \"%1\" в колонке «%2», строка %3")
        .arg(cell, header)
        .arg(row + 1);
}

} // namespace

std::optional<stats::Rows> readColumnFiles(const QString &folder, QString *problem)
{
    const QDir dir(folder);
    if (!dir.exists())
        return stats::Rows();
    // One listing for the nine names, whatever their letter case.
    const QStringList present = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    QList<QStringList> columns(ColumnCount);
    int found = 0;
    QString missing;
    for (int position = 0; position < ColumnCount; ++position) {
        const QString wanted = StatsTable::columnFileName(position);
        // The exact name wins where a folder holds two names that differ only in letter case;
        // otherwise the first match in the listing is taken.
        QString name = present.contains(wanted) ? wanted : QString();
        for (qsizetype i = 0; name.isEmpty() && i < present.size(); ++i) {
            if (present[i].compare(wanted, Qt::CaseInsensitive) == 0)
                name = present[i];
        }
        // Only noted for now: whether a missing file is damage depends on whether any of the
        // others is there. The first one missing is the one named.
        if (name.isEmpty()) {
            if (missing.isEmpty())
                missing = wanted;
            continue;
        }
        textfiles::Lines file = textfiles::readLines(dir.filePath(name));
        if (file.status != textfiles::ReadStatus::Ok) {
            if (problem)
                *problem = QStringLiteral("Повреждена статистика: не читается файл %1").arg(name);
            return std::nullopt;
        }
        columns[position] = std::move(file.lines);
        ++found;
    }
    // None of the files means a pupil who has not finished anything yet, so this must be settled
    // before the missing file is reported.
    if (found == 0)
        return stats::Rows();
    if (!missing.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("Повреждена статистика: нет файла %1").arg(missing);
        return std::nullopt;
    }

    // The files may differ in length. The longest one sets the number of rows, and the cells a
    // shorter one lacks stay empty: columns of 12 and 10 lines make 12 rows, the last two with a
    // blank in the shorter column.
    qsizetype rowCount = 0;
    for (const QStringList &column : columns)
        rowCount = std::max(rowCount, column.size());
    stats::Rows grid(rowCount, QStringList(ColumnCount));
    for (int position = 0; position < ColumnCount; ++position) {
        const QStringList &column = columns[position];
        for (qsizetype row = 0; row < column.size(); ++row)
            grid[row][position] = column[row];
    }
    return grid;
}

std::optional<QList<PupilResult>> resultsOf(const stats::Rows &grid, QString *problem)
{
    // Comes before the search for columns, so that a grid without result rows is no results,
    // whatever its headers are.
    if (grid.size() <= StatsTable::FirstResultRow)
        return QList<PupilResult>();
    const statschart::Columns columns = statschart::findColumns(grid);
    // Every field is needed; the first one without a column is reported.
    for (int f = 0; f < statschart::FieldCount; ++f) {
        if (columns.at[f] < 0) {
            if (problem)
                *problem = QStringLiteral("Повреждена статистика: нет колонки «%1»")
                               .arg(statschart::fieldHeaders()[f]);
            return std::nullopt;
        }
    }

    QList<PupilResult> results;
    results.reserve(grid.size() - StatsTable::FirstResultRow);
    for (int r = StatsTable::FirstResultRow; r < grid.size(); ++r) {
        // The first cell is left out of the test, so a row with nothing but its number is blank
        // too. The std::min keeps the start inside a row that has no cells at all.
        const QStringList &row = grid[r];
        // The trailing empty row, and any row a cut column file left without results.
        if (std::all_of(row.begin() + std::min<qsizetype>(1, row.size()), row.end(), blank))
            continue;
        // value() gives an empty text for a column past the end of a short row.
        const auto cell = [&row](int column) { return row.value(column); };
        bool ok = true;
        QString failedHeader;
        QString failedCell;
        // Keeps the first failure only, so the note names the leftmost bad cell in the order of
        // reading below. The remaining cells are still parsed, with 0 in place of a bad number,
        // but the result is never used then.
        const auto fail = [&](const QString &header, const QString &text) {
            if (ok) {
                failedHeader = header;
                failedCell = text;
            }
            ok = false;
        };
        const auto number = [&](int column, const QString &header) {
            const auto n = stats::parseWholeNumber(cell(column).trimmed());
            if (!n)
                fail(header, cell(column));
            return n.value_or(0);
        };

        PupilResult result;
        // The row number is taken from the first column by position; the other fields go by the
        // columns found from the headers.
        result.number = number(0, StatsTable::defaultHeaders().constFirst());
        // The cell is read into an exercise number and written back by exerciseCell(), so the
        // result holds that function's spelling, not the one in the file.
        const QString exerciseCell = cell(columns[statschart::Exercise]);
        if (const auto exercise = stats::exerciseNumber(exerciseCell))
            result.exercise = stats::exerciseCell(*exercise);
        else
            fail(statschart::fieldHeaders()[statschart::Exercise], exerciseCell);
        const QString dateCell = cell(columns[statschart::Date]);
        if (const auto date = readDate(dateCell))
            result.date = *date;
        else
            fail(statschart::fieldHeaders()[statschart::Date], dateCell);
        const QStringList &headers = statschart::fieldHeaders();
        result.speed = number(columns[statschart::Speed], headers[statschart::Speed]);
        result.rhythm = number(columns[statschart::Rhythm], headers[statschart::Rhythm]);
        result.errors = number(columns[statschart::Errors], headers[statschart::Errors]);
        result.words = number(columns[statschart::Words], headers[statschart::Words]);
        result.characters = number(columns[statschart::Characters], headers[statschart::Characters]);
        const QString timeCell = cell(columns[statschart::Time]);
        if (const auto seconds = readSeconds(timeCell))
            result.seconds = *seconds;
        else
            fail(headers[statschart::Time], timeCell);
        // One bad cell gives up the whole pupil, not just the row: means and counts are never made
        // from a part of the results.
        if (!ok) {
            if (problem)
                *problem = damaged(failedHeader, r, failedCell);
            return std::nullopt;
        }
        results.append(result);
    }
    // The table may be sorted by anything; its row numbers keep the order of adding.
    std::stable_sort(results.begin(), results.end(),
        [](const PupilResult &a, const PupilResult &b) { return a.number < b.number; });
    return results;
}

QStringList resultHeaders()
{
    return StatsTable::defaultHeaders();
}

QString timeText(qint64 seconds)
{
    // Two digits is the least width, not the most: 3725 seconds are 01:02:05, and 360000 are
    // 100:00:00.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QList<QStringList> resultCells(const QList<PupilResult> &results)
{
    QList<QStringList> rows;
    rows.reserve(results.size());
    for (const PupilResult &r : results) {
        // The order of the cells must match resultHeaders(); chartGrid() also counts on the date
        // being the third.
        rows.append({ QString::number(r.number), r.exercise, r.date.toString(QStringLiteral("dd.MM.yyyy")),
            QString::number(r.speed), QString::number(r.rhythm), QString::number(r.errors),
            QString::number(r.words), QString::number(r.characters), timeText(r.seconds) });
    }
    return rows;
}

stats::Rows chartGrid(const QList<PupilResult> &results)
{
    // Sorts a copy, as the caller's list stays in the order of adding. The sort is stable, which
    // keeps that order within one date.
    QList<PupilResult> byDate = results;
    std::stable_sort(byDate.begin(), byDate.end(),
        [](const PupilResult &a, const PupilResult &b) { return a.date < b.date; });
    // The marks stand over the columns of resultCells(), where index 2 is the date. They must
    // agree with the sort above.
    QStringList sortRow(ColumnCount, stats::markNone);
    sortRow[2] = stats::markAscending;
    stats::Rows grid { sortRow, resultHeaders() };
    grid.append(resultCells(byDate));
    // The trailing empty row that a grid ends with.
    grid.append(QStringList(ColumnCount));
    return grid;
}

} // namespace classroom
