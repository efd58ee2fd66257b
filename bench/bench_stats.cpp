// Appending the 499th result row (which sorts the table) and sorting 500 rows by two keys.
// Budget: under 100 ms on a 2-core machine. Also one sort of the largest table (100 000 rows)
// by a click on a sort cell: the window must not freeze.
#include "stats/ResultRow.h"
#include "stats/StatsSort.h"
#include "stats/StatsTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace {

ResultRow randomResult(QRandomGenerator &random, int exercise)
{
    ResultRow row;
    row.exercise = exercise;
    // Few dates, so that the second key has runs of equal dates to work through.
    row.date = QDate(2011, 3, 1).addDays(random.bounded(20));
    row.speed = QString::number(random.bounded(50, 400));
    row.rhythm = QString::number(random.bounded(40, 100));
    row.errors = QString::number(random.bounded(0, 30));
    row.words = QString::number(random.bounded(10, 200));
    row.characters = QString::number(random.bounded(50, 1500));
    row.time = QStringLiteral("00:%1:%2").arg(random.bounded(60), 2, 10, QLatin1Char('0')).arg(random.bounded(60), 2, 10, QLatin1Char('0'));
    return row;
}

// A table of 498 results, "Дата" ascending and "Ошибок" descending, sorting off while it fills.
void fill(StatsTable &table, QRandomGenerator &random)
{
    table.applyFirstRunState();
    table.setSortAllowed(false);
    for (int i = 0; i < 498; ++i)
        table.appendResult(randomResult(random, i % 100 + 1));
    table.clickSortRow(2, true);
    table.clickSortRow(5, false);
    table.clickSortRow(5, false);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int iterations = 200;
    QRandomGenerator random(1864);
    QList<double> appendTimes;
    QList<double> sortTimes;
    for (int i = 0; i < iterations; ++i) {
        StatsTable table;
        fill(table, random);
        table.setSortAllowed(true);

        QElapsedTimer timer;
        timer.start();
        table.appendResult(randomResult(random, 7)); // the 499th: sorted in
        appendTimes.append(timer.nsecsElapsed() / 1e6);
        if (!table.sortAllowed() || table.rowCount() != 502)
            return 1;

        // 500 rows by two keys: the rows scrambled again, then the table sort.
        table.setSortAllowed(false);
        table.appendResult(randomResult(random, 8));
        stats::Rows rows;
        for (int row = 0; row < table.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < StatsTable::ColumnCount; ++column)
                cells.append(table.cell(row, column));
            rows.append(cells);
        }
        std::shuffle(rows.begin() + 2, rows.end() - 1, *QRandomGenerator::global());
        const QList<stats::SortKey> keys = stats::collectSortKeys(rows[0]);
        timer.restart();
        stats::sortRows(rows, keys, 2, int(rows.size()) - 2);
        sortTimes.append(timer.nsecsElapsed() / 1e6);
    }
    // The largest table a settings file may hold, sorted by "Ошибок" descending with date runs.
    stats::Rows big{ QStringList(StatsTable::ColumnCount), QStringList(StatsTable::ColumnCount) };
    big[0][2] = stats::markAscending;
    big[0][5] = stats::markDescending;
    big[1][2] = QStringLiteral("Дата");
    big[1][5] = QStringLiteral("Ошибок");
    for (int i = 0; i < 100000; ++i) {
        const ResultRow r = randomResult(random, i % 100 + 1);
        big.append({ QString::number(i + 1), QString::number(r.exercise), r.date.toString(QStringLiteral("dd.MM.yyyy")),
                     r.speed, r.rhythm, r.errors, r.words, r.characters, r.time });
    }
    big.append(QStringList(StatsTable::ColumnCount));
    QElapsedTimer bigTimer;
    bigTimer.start();
    stats::sortRows(big, stats::collectSortKeys(big[0]), 2, int(big.size()) - 2);
    const double bigMs = bigTimer.nsecsElapsed() / 1e6;

    std::printf("append 499th row (sorted in, 2 keys): median %.3f ms over %d runs\n", median(appendTimes), iterations);
    std::printf("sort 500 rows by 2 keys:              median %.3f ms over %d runs (budget 100 ms)\n",
                median(sortTimes), iterations);
    std::printf("sort 100000 rows by 2 keys (a click):  %.1f ms\n", bigMs);
    return 0;
}
