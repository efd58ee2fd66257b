#pragma once

#include "classroom/ClassSource.h"
#include "stats/StatsSort.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A pupil's statistics table read without the statistics table: the column files of a folder and
// the grid they make, read into results, and the grids the chart and the exports are made of.
namespace classroom {

// The grid of the column files st0.st ... st8.st of a folder, one file per column, as the
// statistics table loads them (a file name may differ in letter case). A folder without any of
// them, or no folder at all, is an empty grid: a pupil with no results yet. nullopt when only some
// of the files are there or one cannot be read; *problem says which.
std::optional<stats::Rows> readColumnFiles(const QString &folder, QString *problem = nullptr);

// The result rows of a grid (sort row, header row, result rows, trailing empty row), the columns
// found by their headers, in the order they were added. Blank rows are no results. nullopt when a
// column is missing or a cell is not what its column holds; *problem names the cell.
std::optional<QList<PupilResult>> resultsOf(const stats::Rows &grid, QString *problem = nullptr);

// The results as the statistics chart reads them: in order of date, each date's in the order they
// were added, with "Дата" as the sorted column so that the points are labelled by their dates.
stats::Rows chartGrid(const QList<PupilResult> &results);

// The headers of a pupil's table: "№ п/п", "Упр.", "Дата", ... "Время".
QStringList resultHeaders();
// One row of cells per result, under resultHeaders(); the time as HH:MM:SS.
QList<QStringList> resultCells(const QList<PupilResult> &results);

// HH:MM:SS; the hours go past 99 when they must.
QString timeText(qint64 seconds);

} // namespace classroom
