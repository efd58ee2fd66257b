/*
 * Checks how the statistics grid turns into chart data: which rows count as results, which values
 * and labels the points get, and what the point details and the window size come out as. Grids are
 * built from space-separated result lines by the helpers of ChartGrids.h. Row indexes from
 * resultRows go into buildSeries, and the points it returns are flattened to one string per
 * series, so that a table row can state a series as plain text. Grid row 1 holds the headings, the
 * results begin at row 2, and an empty row ends the grid.
 */
#include "ChartGrids.h"
#include "charts/StatsChartData.h"

#include <QTest>

using namespace chartgrids;

namespace {

QString labels(const QList<ChartPoint> &points)
{
    QStringList out;
    for (const ChartPoint &p : points)
        out.append(p.label);
    return out.join(QLatin1Char('|'));
}

QString values(const QList<ChartPoint> &points)
{
    QStringList out;
    for (const ChartPoint &p : points)
        out.append(QString::number(p.value));
    return out.join(QLatin1Char(' '));
}

// Fields in grid order from column 1: exercise, date, speed, rhythm, errors, words, characters,
// time. Exercise 5 comes twice, so labels taken from that column repeat.
const QStringList threeResults = {
    QStringLiteral("5 01.03.2011 200 90 3 40 210 00:05:00"),
    QStringLiteral("7 02.03.2011 150 80 1 20 100 00:02:00"),
    QStringLiteral("5 03.03.2011 250 95 0 30 160 00:03:00"),
};

} // namespace

class TestStatsChartData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a slot ending in _data first, to fill the table, and then runs the slot of the
    // same name once per table row.
    void series_data();
    void series();
    void lastRowCountsWhenNumbered();
    void selection_data();
    void selection();
    void notANumberStops();
    void details();
    void windowPoints_data();
    void windowPoints();
};

void TestStatsChartData::series_data()
{
    QTest::addColumn<stats::Rows>("grid");
    QTest::addColumn<QString>("speeds");
    QTest::addColumn<QString>("rhythms");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QString>("title");

    const QString byNumber = QStringLiteral("№ п/п");
    QTest::newRow("no sorted column: row numbers") << grid(threeResults) << "200 150 250"
                                                   << "90 80 95"
                                                   << "3 1 0"
                                                   << "1|2|3" << byNumber;
    // The marks are given from column 1 on, so the second one marks the date, and the dates become
    // the labels.
    QTest::newRow("sorted by date") << grid(threeResults, { " ", "  >>" }) << "200 150 250"
                                    << "90 80 95"
                                    << "3 1 0"
                                    << "01.03.2011|02.03.2011|03.03.2011"
                                    << "Дата   (значение первой отсортированной колонки)";
    // Exercise (column 1) and errors (column 5) are both marked. The labels 5|7|5 are the exercise
    // numbers, not the error counts 3|1|0.
    QTest::newRow("the lowest sorted position labels")
        << grid(threeResults, { "  <--", " ", " ", " ", "  >>" }) << "200 150 250"
        << "90 80 95"
        << "3 1 0"
        << "5|7|5"
        << "Упр.   (значение первой отсортированной колонки)";
    // The speeds must stay 200 150 250 although their column is now the last one, so a fixed
    // column index would not do.
    QTest::newRow("\"Ср. скор.\" moved to the end") << moved(grid(threeResults), 3, 8) << "200 150 250"
                                                    << "90 80 95"
                                                    << "3 1 0"
                                                    << "1|2|3" << byNumber;
    QTest::newRow("\"Ошибок\" moved first, sorted there")
        << moved(grid(threeResults, { " ", " ", " ", " ", "  >>" }), 5, 1) << "200 150 250"
        << "90 80 95"
        << "3 1 0"
        << "3|1|0"
        << "Ошибок   (значение первой отсортированной колонки)";
    // An empty table is not a failure: buildSeries must still return a value, with empty series.
    QTest::newRow("no results") << grid({}) << ""
                                << ""
                                << ""
                                << "" << byNumber;
}

void TestStatsChartData::series()
{
    QFETCH(stats::Rows, grid);
    const auto s = statschart::buildSeries(grid, statschart::resultRows(grid));
    // QVERIFY leaves the test when it fails, so the lines below can dereference s.
    QVERIFY(s);
    QTEST(values(s->speed), "speeds");
    QTEST(values(s->rhythm), "rhythms");
    QTEST(values(s->errors), "errors");
    QTEST(labels(s->speed), "labels");
    QCOMPARE(labels(s->errors), labels(s->speed));
    QTEST(statschart::axisTitle(grid), "title");
}

void TestStatsChartData::lastRowCountsWhenNumbered()
{
    stats::Rows g = grid(threeResults);
    QCOMPARE(statschart::resultRows(g), (QList<int> { 2, 3, 4 }));
    // A table whose trailing row was lost: its last row is a result.
    g.removeLast();
    // After the removal row 4 is the last one. Dropping the last row without looking at it would
    // lose this result.
    QCOMPARE(statschart::resultRows(g), (QList<int> { 2, 3, 4 }));
}

void TestStatsChartData::selection_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QList<int>>("rows");
    // True expects no value at all, not an empty list; the rows column is then not compared.
    QTest::addColumn<bool>("none");

    QTest::newRow("one result row") << 3 << 3 << QList<int> { 3 } << false;
    QTest::newRow("two result rows") << 2 << 3 << QList<int> { 2, 3 } << false;
    QTest::newRow("only the empty last row") << 5 << 5 << QList<int>() << true;
    // Rows 3 to 5 are selected, and 5 is left out because it is the empty one.
    QTest::newRow("ending with the empty last row") << 3 << 5 << QList<int> { 3, 4 } << false;
}

void TestStatsChartData::selection()
{
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(QList<int>, rows);
    QFETCH(bool, none);
    const auto selected = statschart::selectedRows(grid(threeResults), top, bottom);
    QCOMPARE(!selected.has_value(), none);
    if (selected)
        QCOMPARE(*selected, rows);
}

void TestStatsChartData::notANumberStops()
{
    stats::Rows g = grid(threeResults);
    // Row 3, column 4 is the rhythm of the second result. The text begins with a digit, so a
    // reader that stops at the first wrong character would take it for 8.
    g[3][4] = QStringLiteral("8x");
    QString bad;
    // One bad cell fails the entire build instead of leaving out a point, and its text comes back
    // through the last argument.
    QVERIFY(!statschart::buildSeries(g, statschart::resultRows(g), &bad));
    QCOMPARE(bad, QStringLiteral("8x"));
}

void TestStatsChartData::details()
{
    // The second argument of pointDetails is a grid row, not a point number: row 3 is the result
    // of exercise 7. Speed stays the third detail although its column was moved to the end.
    const stats::Rows g = moved(grid(threeResults), 3, 8);
    QCOMPARE(statschart::pointDetails(g, 3),
        (QStringList { "        - клик для закрытия -", "Упр.:  7", "Дата:  02.03.2011", "Ср. скор.:  150",
            "Ср. ритм.:  80", "Ошибок:  1", "Слов:  20", "Символов:  100", "Время:  00:02:00" }));
    stats::Rows renamed = g;
    // With an unknown heading the date line goes away, and 9 lines become 8.
    renamed[1][2] = QStringLiteral("День");
    QCOMPARE(statschart::pointDetails(renamed, 3).size(), 8);
}

void TestStatsChartData::windowPoints_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tableRows");
    QTest::addColumn<int>("expected");

    QTest::newRow("as typed") << "40" << 10 << 40;
    QTest::newRow("negative") << "-3" << 10 << 0;
    QTest::newRow("above the rows of a small table") << "400" << 100 << 400;
    // The limit to the number of rows works for 101 rows but not for 100, where 400 stays 400.
    QTest::newRow("above the rows of a big table") << "400" << 101 << 101;
    QTest::newRow("not a number") << "4a" << 101 << -1;
}

void TestStatsChartData::windowPoints()
{
    QFETCH(QString, text);
    QFETCH(int, tableRows);
    QFETCH(int, expected);
    // -1 stands for "no value". It can't be mistaken for a corrected number, as negative input
    // becomes 0.
    QCOMPARE(statschart::correctedWindowPoints(text, tableRows).value_or(-1), expected);
}

QTEST_GUILESS_MAIN(TestStatsChartData)
#include "test_stats_chart_data.moc"
