/*
 * Draws several series over one shared pair of axes and turns mouse input into panning and point
 * clicks. Point data is held twice, in m_points for labels and hit tests and in the Qt series for
 * drawing; setPoints() refreshes both and then rebuilds the axes. The x window flows one way: the
 * navigator decides it and applyRange() copies it to the axis. A click goes out as pointClicked(),
 * and showDetails() has to be called before that signal returns for the box to be tied to its
 * point. Series are addressed by position, so m_specs, m_points, m_series and m_barSets must keep
 * the same order.
 */
#include "charts/widgets/SeriesChart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

constexpr int MarkerSize = 9;
// How near a click must come to a diamond to be a click on it.
constexpr int HitRadius = 7;

QImage diamond(const QColor &colour)
{
    QImage image(MarkerSize, MarkerSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the area around the diamond has to be cleared
    // first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    // Half of the last pixel index keeps the corners inside the image: for a side of 9, h is 4 and
    // the corners are (4,0), (8,4), (4,8) and (0,4).
    const double h = (MarkerSize - 1) / 2.0;
    const QPointF corners[] = { { h, 0 }, { 2 * h, h }, { h, 2 * h }, { 0, h } };
    p.drawPolygon(corners, 4);
    return image;
}

} // namespace

// The set of series is fixed here; later calls replace only their points. The details label is a
// child of the viewport, so it is placed in the same coordinates that mouse events use.
SeriesChart::SeriesChart(const QString &title, const QList<SeriesSpec> &series, QWidget *parent)
    : QChartView(parent)
    , m_specs(series)
    , m_points(series.size())
    , m_xAxis(new QCategoryAxis)
    , m_yAxis(new QValueAxis)
    , m_details(new QLabel(viewport()))
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->addAxis(m_xAxis, Qt::AlignBottom);
    chart->addAxis(m_yAxis, Qt::AlignLeft);
    // Each category ends at its point's own x, so the label must stand on that value; the default
    // centres it between two values.
    m_xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_yAxis->setLabelFormat(QStringLiteral("%d"));
    for (const SeriesSpec &entry : series) {
        if (entry.kind == Kind::Line) {
            auto *line = new QLineSeries;
            line->setName(entry.title);
            line->setColor(entry.colour);
            line->setLightMarker(diamond(entry.colour));
            line->setMarkerSize(MarkerSize);
            line->setPointsVisible(true);
            line->setPointLabelsFormat(QStringLiteral("@yPoint"));
            line->setPointLabelsClipping(true);
            m_series.append(line);
            // A line has no bar set; the null keeps m_barSets in step with m_series.
            m_barSets.append(nullptr);
        } else {
            auto *bars = new QBarSeries;
            auto *set = new QBarSet(entry.title);
            // A white, diagonally hatched bar with an outline of the series colour.
            set->setBrush(QBrush(entry.colour, Qt::BDiagPattern));
            set->setPen(QPen(entry.colour));
            bars->append(set);
            bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
            bars->setLabelsFormat(QStringLiteral("@value"));
            m_series.append(bars);
            m_barSets.append(set);
        }
        // A series can be attached only to axes of the chart it already belongs to, so it is added
        // first.
        chart->addSeries(m_series.last());
        m_series.last()->attachAxis(m_xAxis);
        m_series.last()->attachAxis(m_yAxis);
    }
    // The view came with a chart of its own; setChart() gives it up without freeing it.
    QChart *made = this->chart();
    setChart(chart);
    delete made;
    setRenderHint(QPainter::Antialiasing);
    // A series asks to repaint only its points' bounding rectangle; its value marks stand outside it
    // (above the points, the first one's half over the left edge) and were left half drawn.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setAccessibleName(title);
    viewport()->setAccessibleName(title);

    m_details->setObjectName(QStringLiteral("pointDetails"));
    m_details->setFrameShape(QFrame::Box);
    m_details->setAutoFillBackground(true);
    QPalette palette = m_details->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 225));
    palette.setColor(QPalette::WindowText, Qt::black);
    m_details->setPalette(palette);
    m_details->setMargin(4);
    m_details->hide();
    // A press on the label is delivered to the label first, so a filter is what lets a click on
    // the box close it.
    m_details->installEventFilter(this);
    applyRange();
}

void SeriesChart::setTitle(const QString &title)
{
    chart()->setTitle(title);
}

QString SeriesChart::title() const
{
    return chart()->title();
}

void SeriesChart::setAxisTitle(const QString &title)
{
    m_xAxis->setTitleText(title);
}

QString SeriesChart::axisTitle() const
{
    return m_xAxis->titleText();
}

int SeriesChart::pointCount() const
{
    return m_points.isEmpty() ? 0 : int(m_points.first().size());
}

// The series argument must be an index into the constructor's list. An empty list of points is
// allowed and leaves the series bare.
void SeriesChart::setPoints(int series, const QList<ChartPoint> &points)
{
    hideDetails();
    m_points[series] = points;
    if (auto *line = qobject_cast<QLineSeries *>(m_series[series])) {
        QList<QPointF> xy;
        xy.reserve(points.size());
        for (int i = 0; i < points.size(); ++i)
            xy.append(QPointF(i, points[i].value));
        line->replace(xy);
    } else {
        // Bars carry no x of their own: a value's place in the set is its x, so bar 3 stands at
        // line point 3 only while the order is kept.
        QBarSet *set = m_barSets[series];
        set->remove(0, set->count());
        QList<qreal> values;
        values.reserve(points.size());
        for (const ChartPoint &p : points)
            values.append(p.value);
        set->append(values);
    }
    // The navigator must know the new count before rebuildAxes() reads its range.
    if (series == 0)
        m_navigator.setPointCount(int(points.size()));
    rebuildAxes();
}

void SeriesChart::clearPoints()
{
    for (int s = 0; s < m_points.size(); ++s)
        setPoints(s, {});
}

void SeriesChart::rebuildAxes()
{
    // The category axis takes each label once; a repeated label gets invisible marks to differ.
    for (const QString &label : m_xAxis->categoriesLabels())
        m_xAxis->remove(label);
    const QList<ChartPoint> &first = m_points.first();
    QHash<QString, int> seen;
    for (int i = 0; i < first.size(); ++i) {
        // The postfix increment yields the number of earlier uses: a label met three times is
        // added plain, then with one mark, then with two.
        const int repeats = seen[first[i].label]++;
        m_xAxis->append(first[i].label + QString(repeats, QChar(0x200B)), i);
    }
    // Starting both at zero keeps the zero line in view even when every value is positive.
    int low = 0;
    int high = 0;
    for (const QList<ChartPoint> &points : m_points) {
        for (const ChartPoint &p : points) {
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
    }
    // Leaves a tenth of headroom: a highest value of 45 gives 49.5, rounded up to 50. With nothing
    // above zero the top is 10, so the range cannot collapse to 0..0. applyNiceNumbers() may then
    // widen it to round ticks.
    m_yAxis->setRange(low, high <= 0 ? 10 : std::ceil(high * 1.1));
    m_yAxis->applyNiceNumbers();
    applyRange();
}

void SeriesChart::applyRange()
{
    hideDetails();
    const AxisRange r = m_navigator.range();
    m_xAxis->setRange(r.min, r.max);
}

AxisRange SeriesChart::shownRange() const
{
    return { m_xAxis->min(), m_xAxis->max() };
}

void SeriesChart::setValueMarksVisible(bool visible)
{
    m_marks = visible;
    for (QAbstractSeries *series : m_series) {
        if (auto *line = qobject_cast<QLineSeries *>(series))
            line->setPointLabelsVisible(visible);
        else if (auto *bars = qobject_cast<QBarSeries *>(series))
            bars->setLabelsVisible(visible);
    }
}

void SeriesChart::setLabelAngle(int degrees)
{
    m_xAxis->setLabelsAngle(degrees);
}

int SeriesChart::labelAngle() const
{
    return m_xAxis->labelsAngle();
}

QStringList SeriesChart::axisLabels() const
{
    QStringList labels = m_xAxis->categoriesLabels();
    for (QString &label : labels)
        label.remove(QChar(0x200B));
    return labels;
}

// Maps from values to the chart, then to the scene, then to the viewport. The result holds only
// for the current axes and size, so hitPoint() works it out afresh. The index must exist in the
// series.
QPoint SeriesChart::pointPosition(int series, int index) const
{
    const QPointF value(index, m_points[series][index].value);
    const QPointF scene = chart()->mapToScene(chart()->mapToPosition(value, m_series[series]));
    return mapFromScene(scene);
}

// Returns -1 and leaves *series alone when nothing is near. Series are tried in order, so where
// two diamonds overlap the earlier one wins.
int SeriesChart::hitPoint(QPoint at, int *series) const
{
    for (int s = 0; s < m_specs.size(); ++s) {
        if (m_specs[s].kind != Kind::Line)
            continue;
        const AxisRange r = shownRange();
        for (int i = 0; i < m_points[s].size(); ++i) {
            // Points panned out of the window still map to a position, and must not catch clicks
            // there.
            if (i < r.min || i > r.max)
                continue;
            // Manhattan distance: 3 across and 4 down makes 7 and hits, 5 across and 3 down makes
            // 8 and misses.
            if ((pointPosition(s, i) - at).manhattanLength() <= HitRadius) {
                *series = s;
                return i;
            }
        }
    }
    return -1;
}

void SeriesChart::showDetails(const QStringList &lines, QPoint at)
{
    m_details->setText(lines.join(QLatin1Char('\n')));
    // The label needs its new size before the edge checks below.
    m_details->adjustSize();
    // Beside the click, pushed back inside the chart when it would stick out.
    QPoint place = at + QPoint(2, 2);
    const QSize area = viewport()->size();
    // In a view 400 wide, a box 150 wide for a click at x = 300 would run from 302 to 452, so it
    // moves to 250. A box wider than the view starts at 0.
    if (place.x() + m_details->width() > area.width())
        place.setX(std::max(0, area.width() - m_details->width()));
    if (place.y() + m_details->height() > area.height())
        place.setY(std::max(0, area.height() - m_details->height()));
    m_details->move(place);
    m_details->show();
    m_details->raise();
}

void SeriesChart::hideDetails()
{
    m_details->hide();
    m_detailsSeries = -1;
    m_detailsIndex = -1;
}

bool SeriesChart::detailsVisible() const
{
    return m_details->isVisible();
}

void SeriesChart::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        m_panning = true;
        m_panFrom = event->position().toPoint();
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QChartView::mousePressEvent(event);
        return;
    }
    int series = -1;
    const int index = hitPoint(event->position().toPoint(), &series);
    // Worked out before hideDetails(), which resets the members compared here.
    const bool same = index >= 0 && detailsVisible() && series == m_detailsSeries && index == m_detailsIndex;
    hideDetails();
    if (index >= 0 && !same) {
        Q_EMIT pointClicked(series, index, event->position().toPoint());
        // The box belongs to this point until it is hidden: a second click on it closes it.
        if (detailsVisible()) {
            m_detailsSeries = series;
            m_detailsIndex = index;
        }
    }
    event->accept();
}

void SeriesChart::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_panning) {
        QChartView::mouseMoveEvent(event);
        return;
    }
    const QPoint now = event->position().toPoint();
    const double width = chart()->plotArea().width();
    const AxisRange r = m_navigator.range();
    if (width > 0 && now.x() != m_panFrom.x()) {
        // Pixels become points: with 0 to 25 shown over 500 pixels, a drag of 40 to the right
        // shifts by -2, towards earlier points.
        const double shift = -(now.x() - m_panFrom.x()) * (r.max - r.min) / width;
        if (m_navigator.pan({ r.min + shift, r.max + shift })) {
            applyRange();
            Q_EMIT panned();
        }
    }
    // The start follows the mouse, so each shift covers only the latest step of the drag.
    m_panFrom = now;
    event->accept();
}

void SeriesChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && m_panning) {
        m_panning = false;
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void SeriesChart::resizeEvent(QResizeEvent *event)
{
    // The box was placed for the old size, and its point moves with the new layout.
    hideDetails();
    QChartView::resizeEvent(event);
}

bool SeriesChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_details && event->type() == QEvent::MouseButtonPress) {
        hideDetails();
        return true;
    }
    return QChartView::eventFilter(watched, event);
}
