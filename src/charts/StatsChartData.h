#pragma once

#include "session/WordSpeedChartModel.h"
#include "stats/StatsSort.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class StatsTable;

// What the general statistics chart and the totals read from the statistics table. The
// grid is the whole table (sort row, header row, result rows, trailing row); columns are
// found by their header texts because the user may move them.
namespace statschart {

enum Field { Exercise, Date, Speed, Rhythm, Errors, Words, Characters, Time, FieldCount };

// "Упр.", "Дата", "Ср. скор.", ... in Field order.
const QStringList &fieldHeaders();

// The position (1..8) of each field's column, -1 for a header no column has.
struct Columns
{
    int at[FieldCount];
    int operator[](Field f) const { return at[f]; }
};
Columns findColumns(const stats::Rows &grid);

// A copy of the table's cells.
stats::Rows gridOf(const StatsTable &table);

// The lowest position 1..8 whose sort mark is not blank, or -1.
int firstSortedColumn(const stats::Rows &grid);
// The x axis title: the first sorted column's caption and a note, or "№ п/п".
QString axisTitle(const stats::Rows &grid);

// Rows 2 ... count - 2, and the last row too when its column 0 is not blank.
QList<int> resultRows(const stats::Rows &grid);

// The rows a selection top..bottom stands for. A lone selected row whose column 1 is
// blank (the trailing empty row) stands for none: nullopt. A longer selection ending with
// such a row leaves that row out.
std::optional<QList<int>> selectedRows(const stats::Rows &grid, int top, int bottom);

// The three series of the chart, each point labelled with the row's cell in the first
// sorted column, or with its row number when nothing is sorted.
struct Series
{
    QList<ChartPoint> speed;
    QList<ChartPoint> rhythm;
    QList<ChartPoint> errors;
};
// A value cell that is not a whole number stops the building: nullopt, *badCell names it.
std::optional<Series> buildSeries(
    const stats::Rows &grid, const QList<int> &rows, QString *badCell = nullptr);

// The point details box of a row: a closing hint and one line per column found.
QStringList pointDetails(const stats::Rows &grid, int row);

// The N field after an edit, for a table of tableRows rows: negative becomes "0", and in a
// table of more than 100 rows a value above the row count becomes the row count. nullopt
// when the text is not a number (the field then keeps it, selected).
std::optional<int> correctedWindowPoints(const QString &text, int tableRows);

} // namespace statschart
