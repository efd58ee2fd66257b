/*
 * Checks the totals report, a list of text lines with counts, extremes and averages over the
 * result rows. Most cases go through reportOf, which builds a grid from result lines, picks its
 * rows with statschart::resultRows and returns either the report or a single error line. The
 * table-driven cases look for single lines in the report, while wholeReport fixes the full text
 * and its order. The number and duration formatters are also tested directly.
 */
#include "ChartGrids.h"
#include "charts/StatsChartData.h"
#include "charts/TotalsReport.h"

#include <QTest>

using namespace chartgrids;

namespace {

// A fixed locale keeps the decimal point in the expected texts independent of the machine's
// settings. The other fields keep their defaults unless a test sets them.
totals::ReportContext english()
{
    totals::ReportContext c;
    c.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return c;
}

// Folds failure into the return value: an unreadable cell gives one line that begins with "error:
// ", so a caller can compare both outcomes as a list. The row indexes must come from the same grid
// that is passed to the report.
QStringList reportOf(const QStringList &results, const totals::ReportContext &context = english())
{
    const stats::Rows g = grid(results);
    QString error;
    const auto lines = totals::report(g, statschart::resultRows(g), context, &error);
    if (!lines)
        return { QStringLiteral("error: ") + error };
    return *lines;
}

} // namespace

class TestTotalsReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lines_data();
    void lines();
    void wholeReport();
    void decimals_data();
    void decimals();
    void durations_data();
    void durations();
    void unreadableCell_data();
    void unreadableCell();
    void noResults();
};

void TestTotalsReport::lines_data()
{
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("expected");

    // On equal speeds a later row replaces an earlier one for the minimum as well as the maximum,
    // so both lines describe exercise 2.
    QTest::newRow("equal speeds: the last row is minimum and maximum")
        << QStringList { "1 01.03.2011 200 90 1 10 50 00:01:00", "2 02.03.2011 200 80 2 10 50 00:02:00" }
        << QStringList {
               "Минимальная скорость:  200   (дата=02.03.2011;  упр.=2;  скор.=200;  ритм.=80;  ошиб.=2;  "
               "слов=10;  "
               "симв.=50;  время=00:02:00)",
               "Максимальная скорость:  200   (дата=02.03.2011;  упр.=2;  скор.=200;  ритм.=80;  ошиб.=2;  "
               "слов=10;  "
               "симв.=50;  время=00:02:00)",
           };
    // Time breaks ties differently from speed: the minimum keeps the first row, and only the
    // maximum moves on to the last. Sharing one comparison between the two would break one of
    // these cases.
    QTest::newRow("equal times: the first is the minimum, the last the maximum")
        << QStringList { "1 01.03.2011 100 90 1 10 50 00:05:00", "2 02.03.2011 200 80 2 10 50 00:05:00" }
        << QStringList {
               "Минимальное время:  00:05:00   (дата=01.03.2011;  упр.=1;  скор.=100;  ритм.=90;  ошиб.=1;  "
               "слов=10;  симв.=50;  время=00:05:00)",
               "Максимальное время:  00:05:00   (дата=02.03.2011;  упр.=2;  скор.=200;  ритм.=80;  ошиб.=2;  "
               "слов=10;  симв.=50;  время=00:05:00)",
               "Среднее время:  0:05:00",
           };
    // Days and exercises count distinct values, records count rows: 3 records, but 2 dates and 2
    // exercises.
    QTest::newRow("three dates, two days")
        << QStringList { "3 01.03.2011 100 90 1 10 50 00:01:00", "3 01.03.2011 100 90 1 10 50 00:01:00",
               "4 02.03.2011 100 90 1 10 50 00:01:00" }
        << QStringList { "Всего дней упражнялись:  2   ( c  01.03.2011  по  02.03.2011 )",
               "Всего пройдено упражнений:  2   ( c  3  по  4 )", "Всего записей в статистике:  3" };
    // The underscore keeps the name in one field, since the fields of a result line are separated
    // by spaces; the report shows it with a space. The named drill closes the range although its
    // record comes first.
    QTest::newRow("the weak-keys drill counts after the numbered exercises")
        << QStringList { "Слабые_клавиши 01.03.2011 100 90 1 10 50 00:01:00", "7 01.03.2011 100 90 1 10 50 00:01:00" }
        << QStringList { "Всего пройдено упражнений:  2   ( c  7  по  Слабые клавиши )",
               "Минимальная скорость:  100   (дата=01.03.2011;  упр.=7;  скор.=100;  ритм.=90;  ошиб.=1;  "
               "слов=10;  симв.=50;  время=00:01:00)" };
    // The later date comes first in the input, so the range can't simply be taken from the first
    // and last record.
    QTest::newRow("dates compared as dates, not as text")
        << QStringList { "1 02.04.2011 100 90 1 10 50 00:01:00", "1 01.05.2010 100 90 1 10 50 00:01:00" }
        << QStringList { "Всего дней упражнялись:  2   ( c  01.05.2010  по  02.04.2011 )" };
    // 3 errors in 10 + 30 words are 3 * 100 / 40 = 7.5%, and 3 errors in 2 records are 1.5 on
    // average.
    QTest::newRow("3 errors in 40 words")
        << QStringList { "1 01.03.2011 100 90 1 10 50 00:01:00", "1 01.03.2011 100 90 2 30 50 00:01:00" }
        << QStringList { "Всего ошибок:  3   (7.5%)", "Среднее количество ошибок:  1.5", "Всего слов:  40",
               "Среднее количество слов:  20" };
    // Zero words would make the share a division by zero; the report shows 0% and still gives the
    // average per record.
    QTest::newRow("no words: the share shows 0")
        << QStringList { "1 01.03.2011 100 90 2 0 0 00:01:00" }
        << QStringList { "Всего ошибок:  2   (0%)", "Среднее количество ошибок:  2" };
    // 20 + 5 hours are 25 hours, shown as one day and 1:00:00. The average is taken from the full
    // sum: 25 / 2 = 12.5 hours.
    QTest::newRow("total time over a day")
        << QStringList { "1 01.03.2011 100 90 0 10 50 20:00:00", "1 01.03.2011 100 90 0 10 50 05:00:00" }
        << QStringList { "Всего времени затратили:  1 дней 1:00:00", "Среднее время:  12:30:00" };
    // The exact averages are 100.5, 90.5, 50.5 and 1.5 seconds; rounding up would show in each of
    // the four lines.
    QTest::newRow("averages drop the fraction")
        << QStringList { "1 01.03.2011 100 90 0 10 50 00:00:01", "1 01.03.2011 101 91 0 11 51 00:00:02" }
        << QStringList { "Средняя скорость:  100", "Средняя ритмичность:  90",
               "Среднее количество символов:  50", "Среднее время:  0:00:01" };

    // 26 errors in 21 records: 1.238..., cut, not rounded.
    QStringList many;
    // Five records with 2 errors and sixteen with 1 make 26. Rounded, the average would be 1.24.
    for (int i = 0; i < 21; ++i)
        many.append(QStringLiteral("1 01.03.2011 100 90 %1 10 50 00:01:00").arg(i < 5 ? 2 : 1));
    QTest::newRow("average errors cut to two decimals")
        << many << QStringList { "Среднее количество ошибок:  1.23" };
}

void TestTotalsReport::lines()
{
    QFETCH(QStringList, results);
    QFETCH(QStringList, expected);
    const QStringList report = reportOf(results);
    // contains compares entire lines, so a line with extra text doesn't match. Neither the order
    // nor the other lines are checked here.
    for (const QString &line : expected)
        QVERIFY2(
            report.contains(line), qPrintable(line + QStringLiteral("\n--- in ---\n") + report.join('\n')));
}

void TestTotalsReport::wholeReport()
{
    totals::ReportContext context = english();
    // Selects the wording for a selection: "по выделенным данным" in the title and "записей
    // выделено" in the count.
    context.selectedOnly = true;
    context.student = QStringLiteral("Петя");
    // A fixed time makes the heading repeatable. Hour 9 must appear without a leading zero, but
    // minutes and seconds keep two digits: 9:05:07.
    context.now = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7));
    const QStringList report = reportOf(
        { "5 01.03.2011 200 90 3 40 210 00:05:00", "7 02.03.2011 150 80 1 20 100 00:02:00" }, context);
    // Adds the details of the first record to a value, as the minimum and maximum lines show them;
    // row2 does the same for the second record.
    auto row1 = [](const QString &value) {
        return value
            + "   (дата=01.03.2011;  упр.=5;  скор.=200;  ритм.=90;  ошиб.=3;  слов=40;  симв.=210;  "
              "время=00:05:00)";
    };
    auto row2 = [](const QString &value) {
        return value
            + "   (дата=02.03.2011;  упр.=7;  скор.=150;  ритм.=80;  ошиб.=1;  слов=20;  симв.=100;  "
              "время=00:02:00)";
    };
    // Worked values: 4 errors in 60 words are 6.666...%, cut to 6.66, and 5 + 2 minutes give
    // 0:07:00 with an average of 0:03:30. Times quoted from a record keep two hour digits
    // (00:05:00), computed ones don't. The total time stands in the report twice, in the opening
    // block and in the time block.
    const QStringList expected = {
        "Итоги (по выделенным данным) по работе в программе \"Дактилон\"",
        "пользователя \"Петя\" на  14.12.2026  9:05:07",
        "",
        "Всего записей выделено:  2",
        "Всего пройдено упражнений:  2   ( c  5  по  7 )",
        "Всего дней упражнялись:  2   ( c  01.03.2011  по  02.03.2011 )",
        "Всего времени затратили:  0:07:00",
        "",
        "Минимальная скорость:  " + row2("150"),
        "Максимальная скорость:  " + row1("200"),
        "Средняя скорость:  175",
        "",
        "Минимальная ритмичность:  " + row2("80"),
        "Максимальная ритмичность:  " + row1("90"),
        "Средняя ритмичность:  85",
        "",
        "Всего ошибок:  4   (6.66%)",
        "Минимум ошибок:  " + row2("1"),
        "Максимум ошибок:  " + row1("3"),
        "Среднее количество ошибок:  2",
        "",
        "Всего слов:  60",
        "Минимум слов:  " + row2("20"),
        "Максимум слов:  " + row1("40"),
        "Среднее количество слов:  30",
        "",
        "Всего символов:  310",
        "Минимум символов:  " + row2("100"),
        "Максимум символов:  " + row1("210"),
        "Среднее количество символов:  155",
        "",
        "Всего времени затратили:  0:07:00",
        "Минимальное время:  " + row2("00:02:00"),
        "Максимальное время:  " + row1("00:05:00"),
        "Среднее время:  0:03:30",
    };
    QCOMPARE(report, expected);
}

void TestTotalsReport::decimals_data()
{
    // Values are passed as whole hundredths, so 750 means 7.5 and no floating-point rounding gets
    // into the text.
    QTest::addColumn<qint64>("hundredths");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");

    QTest::newRow("7.5") << qint64(750) << "7.5"
                         << "7,5";
    QTest::newRow("1.23") << qint64(123) << "1.23"
                          << "1,23";
    // The zero after the separator has to stay, while trailing zeros go: 5 gives 0.05, 750 gives
    // 7.5, and 200 gives 2 with no separator.
    QTest::newRow("0.05") << qint64(5) << "0.05"
                          << "0,05";
    QTest::newRow("whole") << qint64(200) << "2"
                           << "2";
}

void TestTotalsReport::decimals()
{
    QFETCH(qint64, hundredths);
    QTEST(totals::hundredthsText(hundredths, QLocale(QLocale::English, QLocale::UnitedStates)), "english");
    QTEST(totals::hundredthsText(hundredths, QLocale(QLocale::Russian, QLocale::Russia)), "russian");
}

void TestTotalsReport::durations_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("under an hour") << qint64(330) << "0:05:30";
    // 3930 = 3600 + 5 * 60 + 30.
    QTest::newRow("hours without a leading zero") << qint64(3930) << "1:05:30";
    QTest::newRow("25:00:00") << qint64(25 * 3600) << "1 дней 1:00:00";
    // The day part starts at exactly 86400 seconds; one second less would still be shown in hours.
    // The word "дней" stays the same for any number of days tested here.
    QTest::newRow("exactly a day") << qint64(24 * 3600) << "1 дней 0:00:00";
    QTest::newRow("three days") << qint64(3 * 24 * 3600 + 59) << "3 дней 0:00:59";
}

void TestTotalsReport::durations()
{
    QFETCH(qint64, seconds);
    QTEST(totals::durationText(seconds), "text");
}

void TestTotalsReport::unreadableCell_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("error");

    QTest::newRow("exercise") << "x 01.03.2011 100 90 0 10 50 00:01:00"
                              << "\"x\" - недопустимое значение";
    // The shape is right but the day doesn't exist, so checking digits and dots alone would not be
    // enough.
    QTest::newRow("date") << "1 31.02.2011 100 90 0 10 50 00:01:00"
                          << "\"31.02.2011\" - недопустимое значение";
    QTest::newRow("speed") << "1 01.03.2011 1o0 90 0 10 50 00:01:00"
                           << "\"1o0\" - недопустимое значение";
    // Minutes above 59 are refused, not carried over into the hours.
    QTest::newRow("time") << "1 01.03.2011 100 90 0 10 50 00:61:00"
                          << "\"00:61:00\" - недопустимое значение";
}

void TestTotalsReport::unreadableCell()
{
    QFETCH(QString, result);
    QFETCH(QString, error);
    // A readable record comes first, so the test also shows that one bad cell replaces the full
    // report and that no partial lines are returned.
    QCOMPARE(reportOf({ "1 01.03.2011 100 90 0 10 50 00:01:00", result }), QStringList { "error: " + error });
}

void TestTotalsReport::noResults()
{
    const stats::Rows g = grid({});
    // No results is a success with no lines, not even a heading.
    QCOMPARE(totals::report(g, statschart::resultRows(g), english()), QStringList());
}

QTEST_GUILESS_MAIN(TestTotalsReport)
#include "test_totals_report.moc"
