#pragma once

#include "stats/StatsSort.h"

#include <QStringList>

// Small statistics grids: the sort row, the header row, result rows and the trailing empty row.
namespace chartgrids {

inline QStringList defaultHeaders()
{
    return { QStringLiteral("№ п/п"), QStringLiteral("Упр."), QStringLiteral("Дата"),
        QStringLiteral("Ср. скор."), QStringLiteral("Ср. ритм."), QStringLiteral("Ошибок"),
        QStringLiteral("Слов"), QStringLiteral("Символов"), QStringLiteral("Время") };
}

// A result row in the default column order from "exercise date speed rhythm errors words chars time";
// its number is its position. An underscore stands for a blank inside a cell.
inline QStringList result(int number, const QString &cells)
{
    QStringList row { QString::number(number) };
    for (const QString &cell : cells.split(QLatin1Char(' ')))
        row.append(QString(cell).replace(QLatin1Char('_'), QLatin1Char(' ')));
    return row;
}

// results: one "exercise date speed rhythm errors words chars time" per row.
inline stats::Rows grid(
    const QStringList &results, const QStringList &marks = {}, const QStringList &headers = defaultHeaders())
{
    stats::Rows rows;
    QStringList sortRow(9, QStringLiteral(" "));
    for (int c = 0; c < marks.size(); ++c)
        sortRow[c + 1] = marks[c];
    rows.append(sortRow);
    rows.append(headers);
    for (int i = 0; i < results.size(); ++i)
        rows.append(result(i + 1, results[i]));
    rows.append(QStringList(9, QString()));
    return rows;
}

// The grid with the column at position from moved to position to, as the user drags it.
inline stats::Rows moved(stats::Rows rows, int from, int to)
{
    for (QStringList &row : rows)
        row.move(from, to);
    return rows;
}

} // namespace chartgrids
