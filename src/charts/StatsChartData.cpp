/*
 * Turns the statistics table into what the general statistics chart draws and lists. gridOf()
 * copies the cells into plain rows, and the functions that take a grid work on such a copy,
 * finding value columns by their header text on each call. The rows from resultRows() or
 * selectedRows() have the form buildSeries() takes. A column that is not found has position -1,
 * which cellOf() reads as an empty cell.
 */
#include "charts/StatsChartData.h"

#include "stats/StatsTable.h"

namespace statschart {

namespace {

constexpr int SortRow = 0;
constexpr int HeaderRow = 1;
constexpr int FirstResultRow = 2;
constexpr int FirstColumn = 1;
constexpr int LastColumn = 8;

// A position outside the grid, -1 for a missing column included, gives an empty string, so callers
// need no range checks of their own.
QString cellOf(const stats::Rows &grid, int row, int column)
{
    if (row < 0 || row >= grid.size() || column < 0 || column >= grid[row].size())
        return {};
    return grid[row][column];
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

const QStringList &fieldHeaders()
{
    // The order has to match the Field enum, since findColumns() uses a Field value as the index
    // here.
    static const QStringList headers = {
        QStringLiteral("Упр."),
        QStringLiteral("Дата"),
        QStringLiteral("Ср. скор."),
        QStringLiteral("Ср. ритм."),
        QStringLiteral("Ошибок"),
        QStringLiteral("Слов"),
        QStringLiteral("Символов"),
        QStringLiteral("Время"),
    };
    return headers;
}

Columns findColumns(const stats::Rows &grid)
{
    Columns columns;
    for (int f = 0; f < FieldCount; ++f) {
        columns.at[f] = -1;
        for (int c = FirstColumn; c <= LastColumn; ++c) {
            if (cellOf(grid, HeaderRow, c) == fieldHeaders()[f]) {
                columns.at[f] = c;
                // The leftmost match wins when two columns carry the same header.
                break;
            }
        }
    }
    return columns;
}

stats::Rows gridOf(const StatsTable &table)
{
    stats::Rows grid;
    grid.reserve(table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList row;
        row.reserve(StatsTable::ColumnCount);
        for (int c = 0; c < StatsTable::ColumnCount; ++c)
            row.append(table.cell(r, c));
        grid.append(row);
    }
    return grid;
}

int firstSortedColumn(const stats::Rows &grid)
{
    for (int c = FirstColumn; c <= LastColumn; ++c) {
        if (!blank(cellOf(grid, SortRow, c)))
            return c;
    }
    return -1;
}

QString axisTitle(const stats::Rows &grid)
{
    const int sorted = firstSortedColumn(grid);
    if (sorted < 0)
        return QStringLiteral("№ п/п");
    return cellOf(grid, HeaderRow, sorted) + QStringLiteral("   (значение первой отсортированной колонки)");
}

QList<int> resultRows(const stats::Rows &grid)
{
    QList<int> rows;
    const int count = int(grid.size());
    // The last row is left to the test below: with 5 rows this adds 2 and 3, and row 4 joins only
    // when its column 0 holds text.
    for (int r = FirstResultRow; r <= count - 2; ++r)
        rows.append(r);
    if (count - 1 >= FirstResultRow && !blank(cellOf(grid, count - 1, 0)))
        rows.append(count - 1);
    return rows;
}

std::optional<QList<int>> selectedRows(const stats::Rows &grid, int top, int bottom)
{
    if (top == bottom && blank(cellOf(grid, top, 1)))
        return std::nullopt;
    // At most one row is dropped: a selection 4..6 whose row 6 has a blank column 1 gives 4 and 5.
    if (bottom > top && blank(cellOf(grid, bottom, 1)))
        --bottom;
    QList<int> rows;
    for (int r = top; r <= bottom; ++r)
        rows.append(r);
    return rows;
}

std::optional<Series> buildSeries(const stats::Rows &grid, const QList<int> &rows, QString *badCell)
{
    const Columns columns = findColumns(grid);
    const int sorted = firstSortedColumn(grid);
    const int labelColumn = sorted < 0 ? 0 : sorted;
    Series series;
    auto value = [&](int row, Field f) -> std::optional<int> {
        const QString text = cellOf(grid, row, columns[f]);
        const std::optional<int> number = stats::parseWholeNumber(text.trimmed());
        if (!number && badCell)
            *badCell = text;
        return number;
    };
    for (int row : rows) {
        const QString label = cellOf(grid, row, labelColumn);
        // All three cells are read before the test, so with several bad cells in a row *badCell
        // ends up holding the last of them.
        const std::optional<int> speed = value(row, Speed);
        const std::optional<int> rhythm = value(row, Rhythm);
        const std::optional<int> errors = value(row, Errors);
        if (!speed || !rhythm || !errors)
            return std::nullopt;
        series.speed.append({ *speed, QColor(Qt::blue), label });
        series.rhythm.append({ *rhythm, QColor(Qt::darkGreen), label });
        series.errors.append({ *errors, QColor(Qt::red), label });
    }
    return series;
}

QStringList pointDetails(const stats::Rows &grid, int row)
{
    QStringList lines { QStringLiteral("        - клик для закрытия -") };
    const Columns columns = findColumns(grid);
    for (int f = 0; f < FieldCount; ++f) {
        if (columns.at[f] >= 0)
            lines.append(fieldHeaders()[f] + QStringLiteral(":  ") + cellOf(grid, row, columns.at[f]));
    }
    return lines;
}

std::optional<int> correctedWindowPoints(const QString &text, int tableRows)
{
    bool ok = false;
    // toInt() also fails on a number too large for int, which then gives nullopt like text that is
    // no number.
    int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    if (value < 0)
        value = 0;
    // 200 becomes 150 in a table of 150 rows but stays 200 in one of 80.
    if (tableRows > 100 && value > tableRows)
        value = tableRows;
    return value;
}

} // namespace statschart
