#pragma once

#include "charts/ChartAxis.h"
#include "session/WordSpeedChartModel.h"

#include <QChartView>
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractSeries;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QLabel;
class QValueAxis;

// One chart of the program: line series with diamond markers and hatched bar series over
// points at x = 0, 1, 2, ..., the x axis labelled with the first series' point labels. The
// visible window belongs to the chart's navigator; the right mouse button pans it, a left
// click on a diamond asks for the point's details, shown in a small box over the chart.
class SeriesChart : public QChartView
{
    Q_OBJECT

public:
    enum class Kind { Line, Bar };
    struct SeriesSpec
    {
        QString title;
        Kind kind;
        QColor colour;
    };

    SeriesChart(const QString &title, const QList<SeriesSpec> &series, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    void setAxisTitle(const QString &title);
    QString axisTitle() const;
    void setPoints(int series, const QList<ChartPoint> &points);
    const QList<ChartPoint> &points(int series) const { return m_points[series]; }
    int pointCount() const;
    void clearPoints();

    ChartNavigator &navigator() { return m_navigator; }
    // Shows the navigator's window; any move of the window hides the details box.
    void applyRange();
    AxisRange shownRange() const;

    // "Показать подписи": every series' values printed at its points.
    void setValueMarksVisible(bool visible);
    bool valueMarksVisible() const { return m_marks; }
    // "Поворот X": the x axis labels turned by this many degrees.
    void setLabelAngle(int degrees);
    int labelAngle() const;
    QStringList axisLabels() const;

    void showDetails(const QStringList &lines, QPoint at);
    void hideDetails();
    bool detailsVisible() const;
    QLabel *detailsBox() const { return m_details; }
    // Where the point of a line series is drawn, in viewport coordinates.
    QPoint pointPosition(int series, int index) const;

Q_SIGNALS:
    // A left click on a diamond while its details are not shown.
    void pointClicked(int series, int index, QPoint at);
    // The window moved by panning.
    void panned();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildAxes();
    int hitPoint(QPoint at, int *series) const;

    QList<SeriesSpec> m_specs;
    QList<QList<ChartPoint>> m_points;
    QList<QAbstractSeries *> m_series;
    QList<QBarSet *> m_barSets;
    QCategoryAxis *m_xAxis;
    QValueAxis *m_yAxis;
    ChartNavigator m_navigator;
    QLabel *m_details;
    int m_detailsSeries = -1;
    int m_detailsIndex = -1;
    bool m_marks = false;
    bool m_panning = false;
    QPoint m_panFrom;
};
