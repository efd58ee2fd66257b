/*
 * Checks the arithmetic that moves the visible part of a chart's horizontal axis, with no chart
 * drawn. A ChartNavigator is given a number of points and a window width N, then moved by steps,
 * jumps or panning, and its range is compared with the expected one. It also remembers a start
 * position, to which it returns after the whole-range view or a view of the selection only.
 */
#include "charts/ChartAxis.h"

#include <QTest>

Q_DECLARE_METATYPE(AxisRange)

namespace {

// Edges such as 29.2 have no exact binary form, so computed ranges are compared with a small
// tolerance.
bool near(AxisRange a, AxisRange b)
{
    return qAbs(a.min - b.min) < 1e-9 && qAbs(a.max - b.max) < 1e-9;
}

QByteArray text(AxisRange r)
{
    return QByteArray::number(r.min) + " .. " + QByteArray::number(r.max);
}

} // namespace

class TestChartAxis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void navigation_data();
    void navigation();
    void pan_data();
    void pan();
    void rememberedStart();
    void selectedOnlyRemembersNothing();
};

// Points lie at 0, 1, 2 and so on, and the edges leave a margin: -0.2 on the left and the count
// less 0.8 on the right, 29.2 for 30 points. The step is 5 for the N of 25 used here, 10 for 26
// and 50, and 20 for 51.
void TestChartAxis::navigation_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("windowPoints");
    QTest::addColumn<AxisRange>("from");
    QTest::addColumn<AxisRange>("expected");

    QTest::newRow("forward in the middle")
        << "forward" << 100 << 25 << AxisRange { 0, 25 } << AxisRange { 5, 30 };
    // A full step would end at 30, past the edge at 29.2. Only the maximum is cut, so the window
    // grows wider instead of sliding.
    QTest::newRow("forward near the end stops at the last point, minimum stays")
        << "forward" << 30 << 25 << AxisRange { 0, 25 } << AxisRange { 0, 29.2 };
    QTest::newRow("forward at the end does nothing")
        << "forward" << 30 << 25 << AxisRange { 4, 29.2 } << AxisRange { 4, 29.2 };
    QTest::newRow("forward, N 26..50 steps 10")
        << "forward" << 200 << 50 << AxisRange { 0, 50 } << AxisRange { 10, 60 };
    QTest::newRow("forward, N above 50 steps 20")
        << "forward" << 200 << 51 << AxisRange { 0, 51 } << AxisRange { 20, 71 };
    QTest::newRow("back in the middle") << "back" << 100 << 25 << AxisRange { 10, 35 } << AxisRange { 5, 30 };
    QTest::newRow("back near the start widens the window")
        << "back" << 100 << 25 << AxisRange { 3, 28 } << AxisRange { -0.2, 28 };
    QTest::newRow("back at the start does nothing")
        << "back" << 100 << 25 << AxisRange { -0.2, 25 } << AxisRange { -0.2, 25 };
    QTest::newRow("back, N 26 steps 10")
        << "back" << 100 << 26 << AxisRange { 30, 56 } << AxisRange { 20, 46 };
    QTest::newRow("start") << "start" << 100 << 25 << AxisRange { 40, 65 } << AxisRange { -0.2, 25.2 };
    // The window is N + 0.2 wide here: 29.2 - 25.2 = 4.
    QTest::newRow("end") << "end" << 30 << 25 << AxisRange { 0, 25 } << AxisRange { 4, 29.2 };
    QTest::newRow("whole range") << "whole" << 30 << 25 << AxisRange { 0, 25 } << AxisRange { -1.2, 30.2 };
}

void TestChartAxis::navigation()
{
    QFETCH(QString, operation);
    QFETCH(int, points);
    QFETCH(int, windowPoints);
    QFETCH(AxisRange, from);
    QFETCH(AxisRange, expected);

    ChartNavigator nav;
    nav.setPointCount(points);
    nav.setWindowPoints(windowPoints);
    nav.setRange(from);
    if (operation == QLatin1String("forward"))
        nav.forward();
    else if (operation == QLatin1String("back"))
        nav.back();
    else if (operation == QLatin1String("start"))
        nav.toStart();
    else if (operation == QLatin1String("end"))
        nav.toEnd();
    else
        nav.setWholeRange(true);
    QVERIFY2(near(nav.range(), expected), text(nav.range()));
}

// A pan is refused when it takes an end beyond its edge, unless that end was already outside and
// is coming back. From -1.2 .. 30.2 to -1 .. 30.4 the left end improves but the right one gets
// worse, so it is refused.
void TestChartAxis::pan_data()
{
    QTest::addColumn<AxisRange>("current");
    QTest::addColumn<AxisRange>("proposed");
    QTest::addColumn<bool>("allowed");

    // 30 points: the edges are -0.2 and 29.2.
    QTest::newRow("inside") << AxisRange { 0, 25 } << AxisRange { 4, 29 } << true;
    QTest::newRow("before the first point") << AxisRange { 0, 25 } << AxisRange { -1, 24 } << false;
    QTest::newRow("past the last point") << AxisRange { 0, 25 } << AxisRange { 5, 30 } << false;
    QTest::newRow("already out, moving back in")
        << AxisRange { -1.2, 30.2 } << AxisRange { -1, 30.4 } << false;
    QTest::newRow("already before the start, moving right")
        << AxisRange { -1, 24 } << AxisRange { -0.5, 24.5 } << true;
    QTest::newRow("already past the end, moving left")
        << AxisRange { 6, 31 } << AxisRange { 5.5, 30.5 } << true;
}

void TestChartAxis::pan()
{
    QFETCH(AxisRange, current);
    QFETCH(AxisRange, proposed);
    QFETCH(bool, allowed);

    ChartNavigator nav;
    nav.setPointCount(30);
    nav.setRange(current);
    QCOMPARE(nav.pan(proposed), allowed);
    QCOMPARE(nav.range(), allowed ? proposed : current);
    // A refused pan leaves the remembered start at its initial 0. The rows that begin at -1.2 or 6
    // also show that setRange() does not touch it.
    QCOMPARE(nav.rememberedMin(), allowed ? proposed.min : 0.0);
}

// Two steps of 5 move the start from 0 to 10. The whole-range view does not overwrite that, and
// ok() builds the new window from it: 10 + 40 = 50.
void TestChartAxis::rememberedStart()
{
    ChartNavigator nav;
    nav.setPointCount(100);
    nav.forward();
    nav.forward();
    nav.setWholeRange(true);
    QVERIFY(near(nav.range(), { -1.2, 100.2 }));
    // Leaving the whole-range view goes back to where the user was, N points wide.
    nav.setWholeRange(false);
    QVERIFY2(near(nav.range(), { 10, 35 }), text(nav.range()));
    nav.setWindowPoints(40);
    nav.ok();
    QVERIFY2(near(nav.range(), { 10, 50 }), text(nav.range()));
}

// The first step remembers 5. The later steps to 10 and 15 and the pan to 16 happen with only the
// selection shown, so they move the range but leave the 5 for the return to all points.
void TestChartAxis::selectedOnlyRemembersNothing()
{
    ChartNavigator nav;
    nav.setPointCount(100);
    nav.forward();
    nav.setSelectedOnly(true);
    nav.forward();
    nav.forward();
    QVERIFY(nav.pan({ 16, 41 }));
    QCOMPARE(nav.rememberedMin(), 5.0);
    // "ОК" keeps the window's own start while only the selection is shown.
    nav.ok();
    QVERIFY2(near(nav.range(), { 16, 41 }), text(nav.range()));
    nav.setSelectedOnly(false);
    nav.ok();
    QVERIFY2(near(nav.range(), { 5, 30 }), text(nav.range()));
}

// Runs with a QCoreApplication only, so the tests must not create widgets.
QTEST_GUILESS_MAIN(TestChartAxis)
#include "test_chart_axis.moc"
