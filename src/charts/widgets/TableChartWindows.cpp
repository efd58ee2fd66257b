/*
 * Shows a chart window, and from it a totals window, over a table handed in by the caller, and
 * draws the same kind of chart into an image. Both windows are made on first use and then reused.
 * They read the stored grid and pupil name through callbacks, so showTableChart stores these
 * before it shows anything.
 */
#include "charts/widgets/TableChartWindows.h"

#include "charts/ChartSettings.h"
#include "charts/StatsChartData.h"
#include "charts/widgets/SeriesChart.h"
#include "charts/widgets/StatsChartWindow.h"
#include "charts/widgets/TotalsWindow.h"

#include <QWidget>
#include <memory>

TableChartWindows::TableChartWindows(Prompts &prompts, QWidget *window)
    : QObject(window)
    , m_prompts(prompts)
    , m_window(window)
    , m_settings(new ChartSettings(this))
{
    // A pupil's whole history at a glance.
    m_settings->setViewTotal(true);
}

void TableChartWindows::showTableChart(const QString &pupil, const stats::Rows &grid)
{
    m_grid = grid;
    m_pupil = pupil;
    // A QPointer turns null when its window is destroyed, so the next call builds a new one.
    if (!m_chart) {
        m_chart = new StatsChartWindow([this] { return m_grid; }, *m_settings, m_prompts, {}, m_window);
        // Not the current pupil's own chart window, which keeps its name.
        m_chart->setObjectName(QStringLiteral("TFormStatPupil"));
        connect(m_chart, &StatsChartWindow::totalsRequested, this, [this] {
            if (!m_totals) {
                // The selection callback is left empty, so a ticked "selected only" box falls back
                // to every row in buildReport.
                m_totals = new TotalsWindow(
                    [this] { return m_grid; }, m_prompts, {}, [this] { return m_pupil; }, m_window);
                m_totals->setObjectName(QStringLiteral("TFormItogPupil"));
            }
            m_totals->showTotals(false);
        });
    }
    m_chart->setCaption(QStringLiteral("Диаграмма по общей статистике  -  ") + pupil);
    m_chart->showChart();
}

QImage TableChartWindows::tableChartImage(const stats::Rows &grid, QSize size)
{
    const std::optional<statschart::Series> series
        = statschart::buildSeries(grid, statschart::resultRows(grid));
    if (!series)
        return {};
    // The chart has no parent, so the unique_ptr owns it and deletes it once the picture is taken.
    std::unique_ptr<SeriesChart> chart(StatsChartWindow::makeChart(nullptr));
    chart->setAxisTitle(statschart::axisTitle(grid));
    chart->setPoints(0, series->speed);
    chart->setPoints(1, series->rhythm);
    chart->setPoints(2, series->errors);
    chart->navigator().setWholeRange(true);
    chart->applyRange();
    chart->resize(size);
    return chart->grab().toImage();
}
