/*
 * Tests the chart and totals windows inside the running program, from the statistics table to the
 * saved settings file. The helpers open the main window, append results to the table, press the
 * buttons by object name and return the window that appears, or null if none is visible. The tests
 * then read points, labels, ranges and report text back from the widgets. The charts draw on the
 * table and its current selection, so rows are selected before a box for "selected only" is
 * clicked. Each test has its own AppFixture and shares no state with the others.
 */
#include "app/AppFixture.h"
#include "charts/ChartSettings.h"
#include "charts/widgets/SeriesChart.h"
#include "charts/widgets/StatsChartWindow.h"
#include "charts/widgets/TotalsWindow.h"
#include "charts/widgets/WordSpeedCharts.h"
#include "platform/IniFile.h"
#include "stats/ResultRow.h"
#include "stats/widgets/StatsPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

Q_DECLARE_METATYPE(AxisRange)

namespace {

// "exercise date speed rhythm errors words characters time", as a finished exercise gives it.
ResultRow resultOf(const QString &cells)
{
    // There is no check on the number of fields: the string must hold all eight, separated by
    // single blanks. The speed stays text, so a cell like "2x0" reaches the table unchanged.
    const QStringList p = cells.split(QLatin1Char(' '));
    ResultRow row;
    row.exercise = p[0].toInt();
    row.date = QDate::fromString(p[1], QStringLiteral("dd.MM.yyyy"));
    row.speed = p[2];
    row.rhythm = p[3];
    row.errors = p[4];
    row.words = p[5];
    row.characters = p[6];
    row.time = p[7];
    return row;
}

// The speeds run from 100 upwards by one, so a speed tells which result a point came from: the
// ninth has 108.
QStringList manyResults(int count)
{
    QStringList results;
    for (int i = 0; i < count; ++i)
        results.append(QStringLiteral("1 01.03.2011 %1 90 1 10 50 00:01:00").arg(100 + i));
    return results;
}

StatsPage *statsPageOf(MainWindow *w)
{
    return w->findChild<StatsPage *>();
}

// The window with the statistics page loaded and these results appended.
MainWindow *withResults(AppFixture &f, const QStringList &results)
{
    MainWindow *w = f.open();
    w->showPage(Page::Statistics);
    for (const QString &r : results)
        part<StatsTable>(w).appendResult(resultOf(r));
    return w;
}

// Presses the chart button and looks for the window. A window that exists but is hidden counts as
// not opened and gives null.
StatsChartWindow *openChart(MainWindow *w)
{
    w->findChild<QPushButton *>(QStringLiteral("BitBtn11"))->click();
    auto *chart = w->findChild<StatsChartWindow *>(QStringLiteral("TFormStat"));
    return chart && chart->isVisible() ? chart : nullptr;
}

// Only looks for the totals window and does not open it; the caller presses a button first.
TotalsWindow *totalsOf(MainWindow *w)
{
    auto *totals = w->findChild<TotalsWindow *>(QStringLiteral("TFormItog"));
    return totals && totals->isVisible() ? totals : nullptr;
}

// A failed QVERIFY2 leaves this helper only. The test is marked as failed but goes on after the
// call.
void click(QWidget *window, const char *name)
{
    auto *button = window->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    button->click();
}

QString values(const QList<ChartPoint> &points)
{
    QStringList out;
    for (const ChartPoint &p : points)
        out.append(QString::number(p.value));
    return out.join(QLatin1Char(' '));
}

bool near(AxisRange a, AxisRange b)
{
    return qAbs(a.min - b.min) < 1e-9 && qAbs(a.max - b.max) < 1e-9;
}

// top and bottom are rows of the statistics table, where the sort row and the header come first.
// The grid's model starts at the first result, hence the 2 taken off: table row 10 is model row 8,
// the ninth result.
void selectRows(MainWindow *w, int top, int bottom)
{
    QTableView *grid = statsPageOf(w)->grid();
    grid->clearSelection();
    const QAbstractItemModel *model = grid->model();
    grid->selectionModel()->select(
        QItemSelection(model->index(top - 2, 0), model->index(bottom - 2, model->columnCount() - 1)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The button that caused the event and the buttons held down are given separately, because a move
// during a drag has no button of its own while the right one stays pressed.
void sendMouse(
    QWidget *target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Reads the file as it is on disk, so changes in the program show up only after saveSettings().
// The result is a separate copy that reaches the file through its own save().
IniFile settingsOf(AppFixture &f)
{
    IniFile ini(f.folder.path(QStringLiteral("Sys/sys.ini")));
    ini.load();
    return ini;
}

// The dates are deliberately not in table order, so sorting by date visibly changes the speeds
// from 200 150 250 to 150 200 250.
const QStringList threeResults = {
    QStringLiteral("5 02.03.2011 200 90 3 40 210 00:05:00"),
    QStringLiteral("7 01.03.2011 150 80 1 20 100 00:02:00"),
    QStringLiteral("5 03.03.2011 250 95 0 30 160 00:03:00"),
};

} // namespace

class TestChartsWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chartSeries_data();
    void chartSeries();
    void noResultsOpenNothing();
    void navigationButtons();
    void onlyTheEmptyRowSelected();
    void selectedRowsAndTheirDetails();
    void pointDetailsBox();
    void panningRefusedBeforeTheStart();
    void unreadableCellOpensNothing();
    void totalsReport();
    void totalsFromTheChartOverTheSelection();
    void oneWordChart();
    void turnAndSignsAreStored();
    void chartSettingsStoredAndLoaded();
};

// Speeds must follow their column when it is moved, and their rows when these are sorted. Without
// sorting the labels are the row numbers; with it they are the values of the sorted column, whose
// heading goes into the axis title.
void TestChartsWindows::chartSeries_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("speeds");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("title");

    QTest::newRow("no sorted column") << ""
                                      << "200 150 250" << QStringList { "1", "2", "3" } << "№ п/п";
    QTest::newRow("\"Ср. скор.\" moved to the end")
        << "move"
        << "200 150 250" << QStringList { "1", "2", "3" } << "№ п/п";
    QTest::newRow("sorted by date") << "sort"
                                    << "150 200 250"
                                    << QStringList { "01.03.2011", "02.03.2011", "03.03.2011" }
                                    << "Дата   (значение первой отсортированной колонки)";
}

void TestChartsWindows::chartSeries()
{
    QFETCH(QString, change);
    AppFixture f;
    MainWindow *w = withResults(f, threeResults);
    StatsTable &table = part<StatsTable>(w);
    // Column 3 is the speed and column 2 the date. An empty change leaves the table as it was
    // loaded.
    if (change == QLatin1String("move"))
        table.moveColumn(3, 8);
    else if (change == QLatin1String("sort"))
        table.clickSortRow(2, true);

    StatsChartWindow *chart = openChart(w);
    QVERIFY(chart);
    QCOMPARE(chart->windowTitle(), QStringLiteral("Диаграмма по общей статистике"));
    QTEST(values(chart->chart()->points(0)), "speeds");
    QTEST(chart->chart()->axisLabels(), "labels");
    QTEST(chart->chart()->axisTitle(), "title");
}

// With an empty table neither the chart button nor the totals button may bring up a window.
void TestChartsWindows::noResultsOpenNothing()
{
    AppFixture f;
    MainWindow *w = withResults(f, {});
    QVERIFY(!openChart(w));
    w->findChild<QPushButton *>(QStringLiteral("BitBtn12"))->click();
    QVERIFY(!totalsOf(w));
}

// Walks through the buttons in one go, so each expected range starts from the one before it. With
// 30 points the edges are -0.2 and 29.2.
void TestChartsWindows::navigationButtons()
{
    AppFixture f;
    MainWindow *w = withResults(f, manyResults(30));
    StatsChartWindow *chart = openChart(w);
    QVERIFY(chart);
    QVERIFY(near(chart->chart()->shownRange(), { 0, 25 }));
    chart->wholeRangeBox()->click();
    QVERIFY(near(chart->chart()->shownRange(), { -1.2, 30.2 }));
    chart->wholeRangeBox()->click();
    QVERIFY(near(chart->chart()->shownRange(), { 0, 25 }));
    // Near the end forward stops at the last point and keeps the start.
    click(chart, "ButtonForward");
    QVERIFY(!chart->wholeRangeBox()->isChecked());
    QVERIFY(near(chart->chart()->shownRange(), { 0, 29.2 }));
    click(chart, "ButtonStart");
    QVERIFY(near(chart->chart()->shownRange(), { -0.2, 25.2 }));
    click(chart, "ButtonEnd");
    QVERIFY(near(chart->chart()->shownRange(), { 4, 29.2 }));
    click(chart, "ButtonBack");
    // A step of 5 back from 4 would reach -1, so the start stops at -0.2. The right end stays
    // where it was and the window becomes 29.4 wide.
    QVERIFY(near(chart->chart()->shownRange(), { -0.2, 29.2 }));

    // N 10 and "ОК": the window starts where the user left it.
    chart->countEdit()->clear();
    QTest::keyClicks(chart->countEdit(), QStringLiteral("10"));
    click(chart, "ButtonOK");
    // The start is kept and the new width added: -0.2 + 10 = 9.8.
    QVERIFY(near(chart->chart()->shownRange(), { -0.2, 9.8 }));
    QCOMPARE(part<ChartSettings>(w).countX(), QStringLiteral("10"));
}

void TestChartsWindows::onlyTheEmptyRowSelected()
{
    AppFixture f;
    MainWindow *w = withResults(f, threeResults);
    // The trailing row holds no result, so there is nothing to show for this selection.
    statsPageOf(w)->selectTableRow(part<StatsTable>(w).trailingRow());
    StatsChartWindow *chart = openChart(w);
    QVERIFY(chart);
    chart->selectedOnlyBox()->click();
    // The click does not stick: the box unticks itself and the chart shows all three results in
    // the whole-range view, -1.2 to 3 + 0.2.
    QVERIFY(!chart->selectedOnlyBox()->isChecked());
    QVERIFY(chart->wholeRangeBox()->isChecked());
    QCOMPARE(chart->chart()->pointCount(), 3);
    QVERIFY(near(chart->chart()->shownRange(), { -1.2, 3.2 }));
}

void TestChartsWindows::selectedRowsAndTheirDetails()
{
    AppFixture f;
    MainWindow *w = withResults(f, manyResults(40));
    StatsChartWindow *chart = openChart(w);
    QVERIFY(chart);
    click(chart, "ButtonForward");
    // One step forward makes this 5 .. 30. It is kept to prove that the view of the selection does
    // not disturb it.
    const AxisRange before = chart->chart()->shownRange();
    // Rows 10 .. 12 and the empty last row: the last one is left out.
    selectRows(w, 10, 12);
    chart->selectedOnlyBox()->click();
    // Table rows 10 to 12 are the ninth to eleventh results, with speeds 108 to 110.
    QCOMPARE(values(chart->chart()->points(0)), QStringLiteral("108 109 110"));
    QVERIFY(chart->wholeRangeBox()->isChecked());
    QVERIFY(near(chart->chart()->shownRange(), { -1.2, 3.2 }));
    SeriesChart *c = chart->chart();
    // Series 0 is the speed and index 1 the second point shown, so the details must give 109 and
    // not the second result of the whole table.
    QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, c->pointPosition(0, 1));
    QVERIFY(c->detailsVisible());
    QVERIFY2(c->detailsBox()->text().contains(QStringLiteral("Ср. скор.:  109")),
        qPrintable(c->detailsBox()->text()));

    // Unticking brings back every row and the window as it was.
    chart->selectedOnlyBox()->click();
    QCOMPARE(c->pointCount(), 40);
    QVERIFY(!chart->wholeRangeBox()->isChecked());
    QVERIFY(near(c->shownRange(), before));
}

// A click on a point opens a box with the whole result row, not just the value of that point. The
// test then goes through the ways to close it: the same point, the box itself and a navigation
// button.
void TestChartsWindows::pointDetailsBox()
{
    AppFixture f;
    MainWindow *w = withResults(f, threeResults);
    StatsChartWindow *chart = openChart(w);
    QVERIFY(chart);
    SeriesChart *c = chart->chart();
    // Index 2 in the second series is the third result, with speed 250 and rhythm 95.
    const QPoint diamond = c->pointPosition(1, 2);
    QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, diamond);
    QVERIFY(c->detailsVisible());
    QCOMPARE(c->detailsBox()->text().split(QLatin1Char('\n')),
        (QStringList { "        - клик для закрытия -", "Упр.:  5", "Дата:  03.03.2011", "Ср. скор.:  250",
            "Ср. ритм.:  95", "Ошибок:  0", "Слов:  30", "Символов:  160", "Время:  00:03:00" }));
    // Inside the chart, whatever the corner.
    QVERIFY(c->viewport()->rect().contains(c->detailsBox()->geometry()));
    // The same point again closes it; another click opens, a click on the box closes.
    QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, diamond);
    QVERIFY(!c->detailsVisible());
    QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, diamond);
    QVERIFY(c->detailsVisible());
    QTest::mouseClick(c->detailsBox(), Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!c->detailsVisible());
    QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, diamond);
    // Moving the view closes the box too.
    click(chart, "ButtonForward");
    QVERIFY(!c->detailsVisible());
}

void TestChartsWindows::panningRefusedBeforeTheStart()
{
    AppFixture f;
    MainWindow *w = withResults(f, manyResults(60));
    StatsChartWindow *chart = openChart(w);
    QVERIFY(chart);
    SeriesChart *c = chart->chart();
    QWidget *view = c->viewport();
    const QPoint middle = view->rect().center();

    // Each call is a complete drag with the right button from the middle of the view: press, move
    // with the button held, release at the new place.
    auto drag = [&](int dx) {
        sendMouse(view, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, middle);
        sendMouse(view, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, middle + QPoint(dx, 0));
        sendMouse(view, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, middle + QPoint(dx, 0));
    };
    // Moving the contents to the right would put the start below -0.2, so the pan is refused and
    // the range stays exactly as it was.
    drag(80); // towards points before the first
    QVERIFY(near(c->shownRange(), { 0, 25 }));
    drag(-80);
    const AxisRange moved = c->shownRange();
    // How far 80 pixels reach depends on the width of the plot, so only a lower bound is checked
    // for the start. The width of the window must still be 25.
    QVERIFY(moved.min > 1);
    QCOMPARE(moved.max - moved.min, 25.0);
    // The panned start is the one "ОК" returns to.
    click(chart, "ButtonOK");
    QVERIFY(near(c->shownRange(), moved));
}

// The same bad cell is handled in two ways: the chart window does not appear at all, while the
// totals window opens with its report hidden. The messages differ as well.
void TestChartsWindows::unreadableCellOpensNothing()
{
    AppFixture f;
    MainWindow *w = withResults(f, { "5 02.03.2011 2x0 90 3 40 210 00:05:00" });
    QVERIFY(!openChart(w));
    QCOMPARE(f.prompts.texts(), QStringList { "\"2x0\" - недопустимое целое число" });

    // Clears the chart's message, so that the next comparison sees only the one from the totals.
    f.prompts.clear();
    w->findChild<QPushButton *>(QStringLiteral("BitBtn12"))->click();
    TotalsWindow *totals = totalsOf(w);
    QVERIFY(totals);
    QCOMPARE(f.prompts.texts(), QStringList { "\"2x0\" - недопустимое значение" });
    QVERIFY(totals->reportBox()->isHidden());
}

void TestChartsWindows::totalsReport()
{
    AppFixture f;
    MainWindow *w = withResults(f, threeResults);
    w->findChild<QPushButton *>(QStringLiteral("BitBtn12"))->click();
    TotalsWindow *totals = totalsOf(w);
    QVERIFY(totals);
    QCOMPARE(totals->windowTitle(), QStringLiteral("Итоги"));
    const QStringList lines = totals->reportBox()->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("Итоги по работе в программе \"Дактилон\""));
    QVERIFY(lines.contains(QStringLiteral("Всего записей в статистике:  3")));
    // The three results fall on three different dates. The period runs from the earliest to the
    // latest, not from the first row to the last.
    QVERIFY(lines.contains(QStringLiteral("Всего дней упражнялись:  3   ( c  01.03.2011  по  03.03.2011 )")));
    QVERIFY(totals->reportBox()->isVisible());

    // Only the empty last row selected: the box goes off and the report covers every row.
    statsPageOf(w)->selectTableRow(part<StatsTable>(w).trailingRow());
    totals->selectedOnlyBox()->click();
    QVERIFY(!totals->selectedOnlyBox()->isChecked());
    QCOMPARE(totals->windowTitle(), QStringLiteral("Итоги"));
    QVERIFY(totals->reportBox()->toPlainText().contains(QStringLiteral("Всего записей в статистике:  3")));

    // Table rows 2 and 3 are the first two results, so the report counts 2 records and the title
    // changes.
    selectRows(w, 2, 3);
    totals->selectedOnlyBox()->click();
    QCOMPARE(totals->windowTitle(), QStringLiteral("Итоги по выделенным"));
    QVERIFY(totals->reportBox()->toPlainText().contains(QStringLiteral("Всего записей выделено:  2")));

    // The key goes to the text box, not to the window, and must still close it.
    QTest::keyClick(totals->reportBox(), Qt::Key_Escape);
    QVERIFY(!totals->isVisible());
}

// The chart hands its "selected only" state on: the totals window opens from there already ticked
// and reports on the selection.
void TestChartsWindows::totalsFromTheChartOverTheSelection()
{
    AppFixture f;
    MainWindow *w = withResults(f, threeResults);
    StatsChartWindow *chart = openChart(w);
    QVERIFY(chart);
    selectRows(w, 3, 4);
    chart->selectedOnlyBox()->click();
    click(chart, "ButtonItog");
    TotalsWindow *totals = totalsOf(w);
    QVERIFY(totals);
    QVERIFY(totals->selectedOnlyBox()->isChecked());
    QCOMPARE(totals->windowTitle(), QStringLiteral("Итоги по выделенным"));
    QVERIFY(totals->reportBox()->toPlainText().startsWith(
        QStringLiteral("Итоги (по выделенным данным) по работе в программе \"Дактилон\"")));

    // Neither box is ever stored ticked.
    QVERIFY(w->saveSettings());
    QVERIFY(!chart->selectedOnlyBox()->isChecked());
    QVERIFY(!totals->selectedOnlyBox()->isChecked());
    QCOMPARE(chart->chart()->pointCount(), 3);
}

void TestChartsWindows::oneWordChart()
{
    AppFixture f;
    MainWindow *w = f.open();
    TypingTimer &timer = part<TypingTimer>(w);
    // "кот" comes first, third and fifth, so its speeds are 100, 102 and 104 and its rhythms 50,
    // 52 and 54.
    const QStringList words = { "кот", "дом", "кот", "лес", "кот" };
    for (int i = 0; i < words.size(); ++i) {
        // The speed point is labelled with the position of the word and the rhythm point with the
        // word itself. Both have to be added for every word, so that the two series stay in step.
        timer.wordSpeedChart()->addPoint(
            WordSpeedChartModel::Series::Speed, { 100 + i, Qt::blue, QString::number(i + 1) });
        timer.wordSpeedChart()->addPoint(
            WordSpeedChartModel::Series::Rhythm, { 50 + i, Qt::darkGreen, words[i] });
    }
    timer.setWordSpeeds({ "кот 102", "дом 101", "лес 103" });
    WordSpeedWindow *window = wordSpeedWindowOf(w);
    window->show();
    auto *charts = window->findChild<WordSpeedCharts *>();
    QVERIFY(charts);
    QCOMPARE(charts->shownChart(), charts->wordsChart());
    QCOMPARE(charts->wordsChart()->pointCount(), 5);
    QCOMPARE(charts->wordsChart()->title(), QStringLiteral("Скорость набора слов в упражнении"));
    QVERIFY(charts->wholeRangeBox()->isChecked());
    QVERIFY(near(charts->wordsChart()->shownRange(), { -1.2, 5.2 }));

    // The word has to be chosen before the box is clicked, since the second chart shows the word
    // selected in the list.
    window->wordListBox()->setCurrentRow(0);
    charts->oneWordBox()->click();
    SeriesChart *chart2 = charts->oneWordChart();
    QCOMPARE(charts->shownChart(), chart2);
    // The number in brackets counts the occurrences of the word, not its position in the exercise:
    // the third word is "кот (2)".
    QCOMPARE(chart2->axisLabels(), (QStringList { "кот (1)", "кот (2)", "кот (3)" }));
    QCOMPARE(values(chart2->points(0)), QStringLiteral("100 102 104"));
    // The "c" after the dash is a Latin letter, written apart because it looks the same as the
    // Cyrillic one. Typing the title as one Cyrillic string would make the comparison fail.
    QCOMPARE(chart2->title(),
        QStringLiteral("\"кот\" - ") + QLatin1Char('c')
            + QStringLiteral("корость набора слова в упражнении"));
    QVERIFY(near(chart2->shownRange(), { -1.2, 3.2 }));
    QTest::mouseClick(chart2->viewport(), Qt::LeftButton, {}, chart2->pointPosition(1, 1));
    QCOMPARE(chart2->detailsBox()->text(), QStringLiteral("\nСлово:  кот (2)\nСкор.:  102\nРитм.:  52"));

    // Choosing in the slow word list follows in chart 2.
    window->slowWordsBox()->setCurrentItem(
        window->slowWordsBox()->findItems("дом 101", Qt::MatchExactly).first());
    QCOMPARE(chart2->axisLabels(), QStringList { "дом (1)" });
    charts->oneWordBox()->click();
    QCOMPARE(charts->shownChart(), charts->wordsChart());

    // Leaving "Общий вид": 20 points from the start the chart had.
    charts->wholeRangeBox()->click();
    // This chart falls back to a window of 20 points, not the 25 of the statistics chart, even
    // though only 5 points exist.
    QVERIFY(near(charts->wordsChart()->shownRange(), { 0, 20 }));
}

// One box controls both charts, the hidden one included, so the two are checked together.
void TestChartsWindows::turnAndSignsAreStored()
{
    AppFixture f;
    MainWindow *w = f.open();
    WordSpeedWindow *window = wordSpeedWindowOf(w);
    auto *charts = window->findChild<WordSpeedCharts *>();
    QVERIFY(charts);
    charts->turnBox()->click();
    charts->signsBox()->click();
    QCOMPARE(charts->wordsChart()->labelAngle(), 90);
    QCOMPARE(charts->oneWordChart()->labelAngle(), 90);
    QVERIFY(charts->oneWordChart()->valueMarksVisible());
    QVERIFY(w->saveSettings());
    const IniFile ini = settingsOf(f);
    QCOMPARE(ini.value(u"CHART", u"SWTurnX"), QStringLiteral("1"));
    QCOMPARE(ini.value(u"CHART", u"SWShowSign"), QStringLiteral("1"));
    // Changes the box without saving, so that loading has something to undo: the stored 1 must win
    // over the current state.
    charts->turnBox()->click();
    w->loadSettings();
    QVERIFY(charts->turnBox()->isChecked());
    QCOMPARE(charts->wordsChart()->labelAngle(), 90);
}

void TestChartsWindows::chartSettingsStoredAndLoaded()
{
    AppFixture f;
    MainWindow *w = withResults(f, manyResults(60));
    StatsChartWindow *chart = openChart(w);
    QVERIFY(chart);
    click(chart, "ButtonForward");
    // The value marks are on by default, so this click turns them off and 0 is stored for
    // SignShow.
    chart->signsBox()->click();
    QVERIFY(w->saveSettings());
    IniFile ini = settingsOf(f);
    QCOMPARE(ini.value(u"CHART", u"CountX"), QStringLiteral("25"));
    // One step forward from 0 .. 25 gives 5 .. 30, and these edges are what gets stored.
    QCOMPARE(ini.value(u"CHART", u"ChartMin"), QStringLiteral("5"));
    QCOMPARE(ini.value(u"CHART", u"ChartMax"), QStringLiteral("30"));
    QCOMPARE(ini.value(u"CHART", u"SignShow"), QStringLiteral("0"));
    QCOMPARE(ini.value(u"CHART", u"ViewTotal"), QStringLiteral("0"));

    // The new values agree with each other, 10 + 40 = 50. With ViewTotal at 1 the whole range is
    // shown first, and the stored edges appear only after that box is unticked.
    ini.setValue(u"CHART", u"CountX", QStringLiteral("40"));
    ini.setValue(u"CHART", u"ChartMin", QStringLiteral("10"));
    ini.setValue(u"CHART", u"ChartMax", QStringLiteral("50"));
    ini.setValue(u"CHART", u"ViewTotal", QStringLiteral("1"));
    QVERIFY(ini.save());
    w->loadSettings();
    QCOMPARE(chart->countEdit()->text(), QStringLiteral("40"));
    QVERIFY(chart->wholeRangeBox()->isChecked());
    chart->wholeRangeBox()->click();
    QVERIFY(near(chart->chart()->shownRange(), { 10, 50 }));

    // One edge alone is not applied.
    f.folder.write(QStringLiteral("Sys/sys.ini"), "[CHART]\r\nChartMin=20\r\n");
    w->loadSettings();
    QCOMPARE(part<ChartSettings>(w).axisRange(), (AxisRange { 10, 50 }));
}

QTEST_MAIN(TestChartsWindows)
#include "test_charts_windows.moc"
