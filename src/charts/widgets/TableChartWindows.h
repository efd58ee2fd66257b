#pragma once

#include "charts/TableCharts.h"

#include <QObject>
#include <QPointer>

class ChartSettings;
class Prompts;
class QWidget;
class StatsChartWindow;
class TotalsWindow;

// The chart and totals windows over another pupil's table. Their view settings are their own and
// never stored: looking at a pupil's chart leaves the current pupil's chart as it was.
class TableChartWindows : public QObject, public TableCharts
{
    Q_OBJECT

public:
    TableChartWindows(Prompts &prompts, QWidget *window);

    void showTableChart(const QString &pupil, const stats::Rows &grid) override;
    QImage tableChartImage(const stats::Rows &grid, QSize size) override;

    StatsChartWindow *chartWindow() const { return m_chart; }
    TotalsWindow *totalsWindow() const { return m_totals; }

private:
    Prompts &m_prompts;
    QWidget *m_window;
    ChartSettings *m_settings;
    QPointer<StatsChartWindow> m_chart;
    QPointer<TotalsWindow> m_totals;
    stats::Rows m_grid;
    QString m_pupil;
};
