#pragma once

// The visible window of a chart's x axis. Points stand at x = 0, 1, 2, ...; the window is
// set by the program (navigation buttons, the whole-range view) or panned by the user.
struct AxisRange
{
    double min = 0;
    double max = 0;

    friend bool operator==(const AxisRange &, const AxisRange &) = default;
};

namespace chartaxis {

// How far back and forward move for a window of n points: 5 up to 25, 10 up to 50, 20 above.
int step(int windowPoints);
// "Общий вид": every point with a margin.
AxisRange wholeRange(int pointCount);
AxisRange back(AxisRange range, int windowPoints);
AxisRange forward(AxisRange range, int pointCount, int windowPoints);
AxisRange toStart(int windowPoints);
AxisRange toEnd(int pointCount, int windowPoints);
// A pan may not take the window further out than it already is on either side.
bool panAllowed(AxisRange current, AxisRange proposed, int pointCount);

} // namespace chartaxis

// The window of one chart with the state its navigation keeps: the minimum the user last
// chose (restored by "ОК" and when the whole-range view is left), the whole-range view and
// the selected-rows-only view, during which nothing is remembered.
class ChartNavigator
{
public:
    AxisRange range() const { return m_range; }
    void setRange(AxisRange range) { m_range = range; }
    int pointCount() const { return m_points; }
    void setPointCount(int count) { m_points = count; }
    // N: the points in the window ("Кол зн. по оси Х").
    int windowPoints() const { return m_windowPoints; }
    void setWindowPoints(int points) { m_windowPoints = points; }
    double rememberedMin() const { return m_rememberedMin; }
    void setRememberedMin(double min) { m_rememberedMin = min; }
    bool wholeRange() const { return m_wholeRange; }
    bool selectedOnly() const { return m_selectedOnly; }
    void setSelectedOnly(bool on) { m_selectedOnly = on; }

    // Ticking and unticking "Общий вид".
    void setWholeRange(bool on);
    // Back to a window and view kept aside, with nothing remembered.
    void restore(AxisRange range, bool wholeRange);
    // "ОК": back to the remembered start, N points wide; leaves the whole-range view.
    void ok();
    void back();
    void forward();
    void toStart();
    void toEnd();
    // A pan by the right mouse button; false when it is refused.
    bool pan(AxisRange proposed);

private:
    void navigated(AxisRange range);
    void remember();

    AxisRange m_range { 0, 25 };
    double m_rememberedMin = 0;
    int m_points = 0;
    int m_windowPoints = 25;
    bool m_wholeRange = false;
    bool m_selectedOnly = false;
};
