#pragma once

#include "stats/StatsSort.h"

#include <QImage>
#include <QSize>
#include <QString>

// The general statistics chart over a table that is not the current pupil's (a pupil of the class
// window). The charts feature publishes it (context.find<TableCharts>()), so another feature shows
// the chart without the chart's widgets. A grid is a whole table as the statistics table holds it:
// sort row, header row, result rows; its columns are found by their headers and the points are
// labelled by the first sorted column.
class TableCharts
{
public:
    virtual ~TableCharts() = default;
    // The chart window over the grid, with "Итоги" over the same rows; `pupil` names whose table it is.
    // A value cell that is not a number is reported and the window stays closed.
    virtual void showTableChart(const QString &pupil, const stats::Rows &grid) = 0;
    // The chart with every point in view, as a picture of this size (for a printed report); a null
    // image when a value cell is not a number.
    virtual QImage tableChartImage(const stats::Rows &grid, QSize size) = 0;
};
