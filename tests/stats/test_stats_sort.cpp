/*
 * Checks the sorting rules of the statistics table on plain grids of strings, without a table
 * object or files behind them. The tests go from the parts to the whole: a cell becomes an integer
 * key, a click moves a mark on, marked columns become a key list, one range is sorted by one
 * column, and all results are sorted by several keys. Row 0 of a grid holds the marks, row 1 the
 * headers, and results start at row 2. Expected orders are strings of row labels or numbers, so
 * the placing of ties is checked as well.
 */
#include "RecordingProgress.h"
#include "stats/StatsSort.h"

#include <QRegularExpression>
#include <QTest>

using namespace stats;

namespace {

// The header text decides how a cell is read: "05.03.2011" gives a key under "Дата" and none under
// "Упр.". Changing a spelling here can therefore change which rule a test reaches.
const QStringList headers = {QStringLiteral("№ п/п"), QStringLiteral("Упр."), QStringLiteral("Дата"),
                             QStringLiteral("Ср. скор."), QStringLiteral("Ср. ритм."), QStringLiteral("Ошибок"),
                             QStringLiteral("Слов"), QStringLiteral("Символов"), QStringLiteral("Время")};

// A whole grid: sort row, header row, one row per result, trailing empty row. A result is
// "number date errors", the other cells fixed.
Rows grid(const QStringList &results)
{
    Rows rows{QStringList(9, markNone), headers};
    for (const QString &result : results) {
        // Each result needs three parts separated by single spaces; with fewer, parts[1] or
        // parts[2] would be read past the end of the list.
        const QStringList parts = result.split(QLatin1Char(' '));
        rows.append({parts[0], QStringLiteral("1"), parts[1], QStringLiteral("100"), QStringLiteral("90"), parts[2],
                     QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("00:01:00")});
    }
    rows.append(QStringList(9));
    return rows;
}

// Joins column 0 of the result rows and leaves out the last row, so it fits only grids that end
// with the trailing row. With three results the grid has six rows and rows 2, 3 and 4 are read.
QString numbers(const Rows &rows)
{
    QStringList out;
    for (qsizetype row = 2; row < rows.size() - 1; ++row)
        out.append(rows[row][0]);
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestStatsSort : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sortKey_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("key"); // -1: not a key
        QTest::newRow("date") << "Дата" << "05.03.2011" << 1005601;
        // The key of a time is its length in seconds: 1 * 3600 + 2 * 60 + 3 = 3723.
        QTest::newRow("time") << "Время" << "01:02:03" << 3723;
        QTest::newRow("number") << "Ошибок" << "42" << 42;
        QTest::newRow("leading blanks") << "Ср. скор." << "  42" << 42;
        QTest::newRow("negative") << "Упр." << "-7" << -7;
        // A known exercise name gets a key of its own, 101 here, but only under "Упр."; the next
        // two rows show that the same text under "Слов", or a part of the name, gives none.
        QTest::newRow("named exercise after the numbered ones") << "Упр." << "Слабые клавиши" << 101;
        QTest::newRow("exercise name only in its column") << "Слов" << "Слабые клавиши" << -1;
        QTest::newRow("unknown exercise name") << "Упр." << "Слабые" << -1;
        // Blanks are accepted before a number but not after it, and a blank alone is no number
        // either.
        QTest::newRow("trailing blank") << "Ошибок" << "42 " << -1;
        QTest::newRow("single space from an empty line") << "Ошибок" << " " << -1;
        QTest::newRow("empty") << "Слов" << "" << -1;
        QTest::newRow("word") << "Слов" << "много" << -1;
        // 99999999999 is beyond 2147483647, so it must give no key; a wrapped value would put the
        // row at an arbitrary place.
        QTest::newRow("too large") << "Слов" << "99999999999" << -1;
        // Dates and times need their full width: a one-digit day or hour gives no key, nor does a
        // date without its year.
        QTest::newRow("short date") << "Дата" << "5.3.2011" << -1;
        QTest::newRow("date cut short") << "Дата" << "05.03." << -1;
        QTest::newRow("short time") << "Время" << "1:02:03" << -1;
        QTest::newRow("date column read as number elsewhere") << "Упр." << "05.03.2011" << -1;
    }
    void sortKey()
    {
        QFETCH(QString, header);
        QFETCH(QString, cell);
        QFETCH(int, key);
        const auto got = sortKeyOf(header, cell);
        // Both checks are needed. value_or turns a missing key into -1, so a cell that really had
        // the key -1 would pass here for "not a key"; has_value tells the two apart.
        QCOMPARE(got.value_or(-1), key);
        QCOMPARE(got.has_value(), key != -1);
    }

    void nextMark()
    {
        QCOMPARE(nextSortMark(markNone), markAscending);
        QCOMPARE(nextSortMark(markAscending), markDescending);
        QCOMPARE(nextSortMark(markDescending), markNone);
        // An empty or unknown mark becomes the blank one, not ascending. From an empty cell it
        // thus takes two steps to reach markAscending.
        QCOMPARE(nextSortMark(QString()), markNone);
        QCOMPARE(nextSortMark(QStringLiteral(">>")), markNone);
    }

    void collectKeys()
    {
        QStringList marks(9, markNone);
        QVERIFY(collectSortKeys(marks).isEmpty());
        marks[0] = markAscending; // column 0 has no mark of its own
        QVERIFY(collectSortKeys(marks).isEmpty());
        marks[5] = markDescending;
        marks[2] = markAscending;
        marks[7] = QString();
        // Keys come in column order, whatever order the marks were set in, and the empty mark in
        // column 7 adds none. Column 0 closes the list as the last tie-breaker, but only once
        // another column is marked.
        const QList<SortKey> expected = {
            {2, SortDirection::Ascending}, {5, SortDirection::Descending}, {0, SortDirection::Ascending}};
        QCOMPARE(collectSortKeys(marks), expected);
    }

    // One column, rows labelled in column 0; the order after sorting the whole range.
    void range_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("sorted");
        // Each pass looks for the best row from the bottom up and swaps it with the first row. For
        // 3 5 5 the lower 5 (B) is met first, the upper 5 is not greater, and so X and B change
        // places: B A X.
        QTest::newRow("descending 3 5 5: the lower 5 comes up")
            << "Ошибок" << QStringList{"3", "5", "5"} << 2 << "X A B -> B A X" << true;
        QTest::newRow("descending 5 5 3 stays") << "Ошибок" << QStringList{"5", "5", "3"} << 2 << "A B X -> A B X" << true;
        QTest::newRow("ascending: the lowest-placed of equal minima comes up")
            << "Ошибок" << QStringList{"2", "1", "1"} << 1 << "A B C -> C B A" << true;
        QTest::newRow("ascending keeps an already smallest row")
            << "Ошибок" << QStringList{"1", "1", "2"} << 1 << "A B C -> A B C" << true;
        QTest::newRow("dates") << "Дата" << QStringList{"05.03.2011", "04.03.2011", "01.12.2010"} << 1
                               << "A B C -> C B A" << true;
        // 01.02.2011 is the later date and goes first in descending order; comparing from the day
        // on would leave 31.01.2011 on top.
        QTest::newRow("dates: month outweighs day") << "Дата" << QStringList{"31.01.2011", "01.02.2011"} << 2
                                                    << "A B -> B A" << true;
        QTest::newRow("times") << "Время" << QStringList{"01:00:00", "00:59:59"} << 1 << "A B -> B A" << true;
        // As text " 10" comes before "9" and nothing would move; as numbers 9 goes first.
        QTest::newRow("numbers, not text") << "Слов" << QStringList{" 10", "9"} << 1 << "A B -> B A" << true;
        // One cell without a key makes sortRange return false and leave every row in place, even 3
        // and 1, which could be compared.
        QTest::newRow("unreadable cell leaves the range") << "Слов" << QStringList{"3", "x", "1"} << 1
                                                          << "A B C -> A B C" << false;
        QTest::newRow("empty-line cell leaves the range") << "Слов" << QStringList{"3", " ", "1"} << 1
                                                          << "A B C -> A B C" << false;
    }
    void range()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, cells);
        QFETCH(int, direction);
        QFETCH(QString, order);
        QFETCH(bool, sorted);
        const QStringList labels = order.section(QStringLiteral(" -> "), 0, 0).split(QLatin1Char(' '));
        // This grid has no trailing row, so the range passed below runs to the very last row.
        // Column 3 carries the tested header, whatever its usual place.
        Rows rows{QStringList(9, markNone), QStringList(9)};
        rows[1][3] = header;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            QStringList row(9);
            row[0] = labels[i];
            row[3] = cells[i];
            rows.append(row);
        }
        RecordingProgress progress;
        QCOMPARE(sortRange(rows, 3, SortDirection(direction), 2, int(rows.size()) - 1, &progress), sorted);
        QStringList got;
        for (qsizetype row = 2; row < rows.size(); ++row)
            got.append(rows[row][0]);
        QCOMPARE(got.join(QLatin1Char(' ')), order.section(QStringLiteral(" -> "), 1, 1));
        QCOMPARE(progress.busyDepth, 0);
        // The upper limit reported is one past the last row: three cells make five rows, rows 2 to
        // 4 are sorted and the log says "lower 2..5 at 2". The entry is expected for a failed sort
        // too.
        QCOMPARE(progress.log.value(1), QStringLiteral("lower 2..%1 at 2").arg(rows.size()));
        // A sorted range leaves the progress visible and a refused one does not; sortRows, in
        // contrast, has to finish with "hide".
        QCOMPARE(progress.visible, sorted);
    }

    // The fast sort gives exactly the order of the plain selection sort it replaces, ties included.
    void rangeMatchesTheSelectionSort_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("distinctKeys");
        QTest::addColumn<int>("direction");
        QTest::newRow("many ties, ascending") << 300 << 4 << 1;
        QTest::newRow("many ties, descending") << 300 << 4 << 2;
        QTest::newRow("few ties") << 257 << 1000 << 1;
        QTest::newRow("one key for all") << 50 << 1 << 2;
        QTest::newRow("two rows") << 2 << 2 << 1;
    }
    void rangeMatchesTheSelectionSort()
    {
        QFETCH(int, rowCount);
        QFETCH(int, distinctKeys);
        QFETCH(int, direction);
        // The fixed seed makes a failure repeatable. It is set outside the loop, so the 20 rounds
        // run on through the sequence and get different keys.
        quint32 seed = 12345;
        for (int round = 0; round < 20; ++round) {
            Rows rows{QStringList(9, markNone), QStringList(9)};
            rows[1][3] = QStringLiteral("Ошибок");
            QList<int> keys;
            for (int i = 0; i < rowCount; ++i) {
                // The arithmetic is unsigned and wraps modulo 2^32 by definition. The low bits of
                // such a generator repeat quickly, hence the shift before the remainder is taken.
                seed = seed * 1664525u + 1013904223u;
                keys.append(int((seed >> 8) % quint32(distinctKeys)));
                QStringList row(9);
                row[0] = QString::number(i);
                row[3] = QString::number(keys.last());
                rows.append(row);
            }
            // The selection sort as the table always did it.
            QList<int> expected(rowCount);
            for (int i = 0; i < rowCount; ++i)
                expected[i] = i;
            const bool ascending = direction == 1;
            for (int j = 0; j < rowCount - 1; ++j) {
                int best = j;
                for (int i = rowCount - 1; i > j; --i) {
                    // The strict comparison settles the ties: row j stays if nothing beats it,
                    // otherwise the lowest-placed of the equal best rows wins. With <= or >= other
                    // rows would be swapped and the expected order would change.
                    if (ascending ? keys[i] < keys[best] : keys[i] > keys[best])
                        best = i;
                }
                // Keys and row labels must be swapped together, or the next pass would compare
                // keys that belong to other rows.
                std::swap(keys[j], keys[best]);
                std::swap(expected[j], expected[best]);
            }
            QVERIFY(sortRange(rows, 3, SortDirection(direction), 2, int(rows.size()) - 1));
            for (int i = 0; i < rowCount; ++i)
                QCOMPARE(rows[2 + i][0], QString::number(expected[i]));
        }
    }

    void rows_data()
    {
        QTest::addColumn<QStringList>("results"); // "number date errors"
        QTest::addColumn<QStringList>("marks");   // per column 1..8, "" for none, ">" or "<"
        QTest::addColumn<QString>("order");
        const QStringList five = {"1 02.01.2020 5", "2 01.01.2020 1", "3 02.01.2020 7", "4 01.01.2020 1",
                                  "5 02.01.2020 5"};
        // Without marks the key list is empty, and sortRows then sorts by the number in column 0.
        QTest::newRow("no marks: back to the order of adding")
            << QStringList{"3 01.01.2020 1", "1 01.01.2020 1", "2 01.01.2020 1"} << QStringList{} << "1 2 3";
        // The dates first give the runs 2 4 and 1 3 5. In the first both have 1 error, so the
        // number decides; in the second 7 errors put 3 ahead of 1 and 5, which tie at 5.
        QTest::newRow("date ascending, errors descending, ties by number")
            << five << QStringList{"", ">", "", "", "<"} << "2 4 3 1 5";
        QTest::newRow("errors descending alone, ties by number")
            << five << QStringList{"", "", "", "", "<"} << "3 1 5 2 4";
        QTest::newRow("an unreadable errors cell leaves its date run unsorted, the other run sorts")
            << QStringList{"1 01.01.2020 x", "2 02.01.2020 1", "3 01.01.2020 9", "4 02.01.2020 8"}
            << QStringList{"", ">", "", "", "<"} << "1 3 4 2";
        // The date sort is refused and the rows stay 1 3 2. The neighbours 1 and 3 still share the
        // date text "xx" and form a run, where 2 errors put 3 before 1.
        QTest::newRow("an unreadable date: date runs still sort by errors")
            << QStringList{"1 xx 1", "3 xx 2", "2 01.01.2020 1"} << QStringList{"", ">", "", "", "<"} << "3 1 2";
    }
    void rows()
    {
        QFETCH(QStringList, results);
        QFETCH(QStringList, marks);
        QFETCH(QString, order);
        Rows rows = grid(results);
        for (qsizetype i = 0; i < marks.size(); ++i) {
            if (marks[i] == u">")
                rows[0][i + 1] = markAscending;
            else if (marks[i] == u"<")
                rows[0][i + 1] = markDescending;
            else if (!marks[i].isEmpty())
                QFAIL(qPrintable(QStringLiteral("unknown mark ") + marks[i]));
        }
        RecordingProgress progress;
        // The last row handed over is size - 2, so the trailing empty row stays out of the sort;
        // the check of rows.last() below depends on it.
        sortRows(rows, collectSortKeys(rows[0]), 2, int(rows.size()) - 2, &progress);
        QCOMPARE(numbers(rows), order);
        QCOMPARE(rows.last(), QStringList(9));
        QCOMPARE(progress.log.first(), QStringLiteral("show Сортировка"));
        QCOMPARE(progress.log.last(), QStringLiteral("hide"));
        QCOMPARE(progress.busyDepth, 0);
    }

    void refinementStopsWhenNoRowsTie()
    {
        // Distinct dates: after the first key no run exists, so no later range is sorted.
        Rows rows = grid({"2 02.01.2020 1", "1 01.01.2020 1"});
        rows[0][2] = markAscending;
        rows[0][5] = markDescending;
        RecordingProgress progress;
        sortRows(rows, collectSortKeys(rows[0]), 2, 3, &progress);
        QCOMPARE(numbers(rows), QStringLiteral("1 2"));
        // Three keys are collected (columns 2, 5 and 0), yet a single lower range and a single
        // upper step may appear: with no equal dates the other two have nothing to order.
        QCOMPARE(progress.log.filter(QRegularExpression(QStringLiteral("^lower "))).size(), 1);
        QCOMPARE(progress.log.filter(QStringLiteral("step upper")).size(), 1);
        QVERIFY(progress.log.contains(QStringLiteral("upper 0..3 at 1")));
    }

    // With no results the range is 2..1, its end before its start. Both the call without keys and
    // the one with a marked column must accept that and keep the three fixed rows.
    void emptyRange()
    {
        Rows rows = grid({});
        sortRows(rows, {}, 2, 1);
        rows[0][2] = markAscending;
        sortRows(rows, collectSortKeys(rows[0]), 2, 1);
        QCOMPARE(rows.size(), 3);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestStatsSort)
#include "test_stats_sort.moc"
