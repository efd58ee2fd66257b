#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class ProgressSink;

// The sorting rules of the general statistics table. Rows are the whole grid
// (sort row, header row, result rows, trailing row), each a list of cells.
namespace stats {

using Rows = QList<QStringList>;

enum class SortDirection { Ascending = 1, Descending = 2 };

struct SortKey
{
    int column = 0;
    SortDirection direction = SortDirection::Ascending;
    friend bool operator==(const SortKey &, const SortKey &) = default;
};

// Marks of the sort row.
inline const QString markNone = QStringLiteral(" ");
inline const QString markAscending = QStringLiteral("  >>");
inline const QString markDescending = QStringLiteral("  <--");

// A whole number with leading blanks allowed, as the table has always read its cells.
std::optional<int> parseWholeNumber(QStringView text);

// The integer a cell sorts by: "Дата" cells DD.MM.YYYY give day + month * 32 + year * 500,
// "Время" cells HH:MM:SS give seconds, "Упр." cells the exercise (a number or a known name),
// any other column the cell as a whole number.
std::optional<int> sortKeyOf(QStringView header, QStringView cell);

// The keys of the sort row, left to right over columns 1..8; when there is any,
// column 0 ascending is added last so that ties keep the order the rows were added in.
QList<SortKey> collectSortKeys(const QStringList &sortRow);

// The next mark when a sort-row cell is clicked: " " -> "  >>" -> "  <--" -> " ".
QString nextSortMark(const QString &mark);

// Selection sort of rows first..last by one column, strict comparisons: a row keeps its
// place unless a row below has a strictly better key, and among rows below sharing the
// best key the lowest-placed is brought up. When any key cell is unreadable the range is
// left as it was and false is returned.
bool sortRange(Rows &rows, int column, SortDirection direction, int first, int last,
               ProgressSink *progress = nullptr);

// Sorts rows first..last by all keys: the whole range by the first key, then each run of rows
// that agree on the earlier keys by the next one. With no keys, by column 0 ascending.
void sortRows(Rows &rows, const QList<SortKey> &keys, int first, int last, ProgressSink *progress = nullptr);

} // namespace stats
