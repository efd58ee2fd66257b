/*
 * Computes the visible window of a chart's x axis as the user steps, jumps or pans. The free
 * functions in chartaxis only take values and return a new range. ChartNavigator holds the current
 * range, passes it through them and stores the result, together with the start that ok() goes back
 * to.
 */
#include "charts/ChartAxis.h"

namespace {

// The window edges sit this far beyond the first and the last point.
constexpr double EdgeMargin = 0.2;
constexpr double WholeRangeMargin = 1.2;

double lastEdge(int pointCount)
{
    return (pointCount - 1) + EdgeMargin;
}

} // namespace

namespace chartaxis {

int step(int windowPoints)
{
    if (windowPoints <= 25)
        return 5;
    if (windowPoints <= 50)
        return 10;
    return 20;
}

AxisRange wholeRange(int pointCount)
{
    return { -WholeRangeMargin, (pointCount - 1) + WholeRangeMargin };
}

// For N = 25 the step is 5: { 10, 35 } becomes { 5, 30 }, while { 3, 28 } would start at -2, so
// its start is set to -0.2 and its end stays at 28.
AxisRange back(AxisRange range, int windowPoints)
{
    const int s = step(windowPoints);
    if (range.min > -EdgeMargin) {
        range.min -= s;
        // Near the start the window widens instead of passing the first point.
        if (range.min >= -EdgeMargin)
            range.max -= s;
        else
            range.min = -EdgeMargin;
    }
    return range;
}

AxisRange forward(AxisRange range, int pointCount, int windowPoints)
{
    const int s = step(windowPoints);
    const double last = lastEdge(pointCount);
    // With 100 points the last edge is 99.2: for N = 25, { 72, 97 } would end at 102, so the end
    // stops at 99.2 and the start stays at 72.
    if (last > range.max) {
        range.max += s;
        if (last >= range.max)
            range.min += s;
        else
            range.max = last;
    }
    return range;
}

AxisRange toStart(int windowPoints)
{
    return { -EdgeMargin, windowPoints + EdgeMargin };
}

AxisRange toEnd(int pointCount, int windowPoints)
{
    const double max = lastEdge(pointCount);
    return { max - windowPoints - EdgeMargin, max };
}

bool panAllowed(AxisRange current, AxisRange proposed, int pointCount)
{
    // A window already past an edge, such as the whole range starting at -1.2, may still move
    // inwards: -1.0 passes.
    if (proposed.min < -EdgeMargin && proposed.min < current.min)
        return false;
    const double last = lastEdge(pointCount);
    return !(proposed.max > last && proposed.max > current.max);
}

} // namespace chartaxis

void ChartNavigator::remember()
{
    if (!m_selectedOnly)
        m_rememberedMin = m_range.min;
}

void ChartNavigator::setWholeRange(bool on)
{
    if (on) {
        // Ticked again (new points): the window follows them, the remembered start stays.
        if (!m_wholeRange)
            remember();
        m_wholeRange = true;
        // Overwrites m_range, so remember() has to come first or it would store -1.2 as the start.
        m_range = chartaxis::wholeRange(m_points);
    } else if (m_wholeRange) {
        m_wholeRange = false;
        ok();
    }
}

void ChartNavigator::restore(AxisRange range, bool wholeRange)
{
    m_range = range;
    m_wholeRange = wholeRange;
}

void ChartNavigator::ok()
{
    // While only selected rows are shown the current start is kept, as the remembered one was not
    // updated for that view.
    double min = m_range.min;
    if (!m_selectedOnly)
        min = m_rememberedMin;
    m_wholeRange = false;
    m_range = { min, min + m_windowPoints };
}

void ChartNavigator::navigated(AxisRange range)
{
    m_wholeRange = false;
    m_range = range;
    // Reads m_range, so it must follow the assignment above.
    remember();
}

void ChartNavigator::back()
{
    navigated(chartaxis::back(m_range, m_windowPoints));
}

void ChartNavigator::forward()
{
    navigated(chartaxis::forward(m_range, m_points, m_windowPoints));
}

void ChartNavigator::toStart()
{
    navigated(chartaxis::toStart(m_windowPoints));
}

void ChartNavigator::toEnd()
{
    navigated(chartaxis::toEnd(m_points, m_windowPoints));
}

bool ChartNavigator::pan(AxisRange proposed)
{
    if (!chartaxis::panAllowed(m_range, proposed, m_points))
        return false;
    m_range = proposed;
    remember();
    return true;
}
