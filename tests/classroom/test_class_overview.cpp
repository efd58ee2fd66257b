/*
 * Checks the teacher's view of a class from the files on disk to what is shown and exported.
 * FolderClassSource turns each pupil's column files into a PupilRecord, overviewOf condenses a
 * record into an OverviewRow for a given day, and the models sort and filter those rows. The same
 * rows then go out as CSV, while the report is built from cells given directly. Tests that need
 * files work in a TestFolder of their own, mostly on a copy of the class fixture, and take
 * ClassFixtureToday as the current day so that counts of recent days do not drift.
 */
#include "ClassFixture.h"
#include "charts/StatsChartData.h"
#include "classroom/ClassAccess.h"
#include "classroom/ClassExport.h"
#include "classroom/ClassModels.h"
#include "classroom/ClassOverview.h"
#include "classroom/FolderClassSource.h"
#include "classroom/PupilResults.h"
#include "platform/TextFiles.h"
#include "stats/ResultRow.h"
#include "stats/StatsTable.h"
#include "students/StudentList.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QTest>

using namespace classroom;

namespace {

// Each call reads the folder afresh, so changes a test makes to the files beforehand are seen.
QList<PupilRecord> fixturePupils(const TestFolder &folder)
{
    FolderClassSource source { ProgramFolder(folder.root()) };
    return source.readPupils();
}

// Returns a pointer into the given list, or null when no pupil has exactly this name. The pointer
// holds only while the list lives and is not changed.
const PupilRecord *pupil(const QList<PupilRecord> &pupils, const QString &name)
{
    for (const PupilRecord &p : pupils) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

// A pupil's statistics of `count` results, exercise 1 on 01.03.2024, the k-th at speed 100 + k.
PupilRecord rampOf(int count)
{
    // All results share one date, so only their position tells which are the latest. The values
    // follow the default column order: number, exercise, date, speed, rhythm, errors, words,
    // characters, time.
    PupilRecord record;
    record.name = QStringLiteral("Ученик1");
    for (int k = 1; k <= count; ++k)
        record.results.append({ k, QStringLiteral("1"), QDate(2024, 3, 1), 100 + k, 70, 1, 20, 100, 60 });
    return record;
}

// Reads through the model's own indexes, so for a sort model the names come in the order shown and
// without the rows filtered out.
QStringList names(const QAbstractItemModel &model)
{
    QStringList result;
    for (int r = 0; r < model.rowCount(); ++r)
        result.append(model.index(r, NameColumn).data().toString());
    return result;
}

// The cells of a statistics table with two results, as a pupil's column files hold it.
stats::Rows twoResults()
{
    // The row index here becomes the line index in each column file: 0 the sort marks, 1 the
    // header, 2 and 3 the results, 4 the trailing empty row. damagedFolder picks its lines by
    // these numbers.
    QStringList sortRow(StatsTable::ColumnCount, stats::markNone);
    return { sortRow, StatsTable::defaultHeaders(),
        { "1", "4", "04.03.2024", "100", "80", "2", "20", "100", "00:01:00" },
        { "2", "5", "05.03.2024", "110", "82", "1", "21", "105", "00:01:05" }, QStringList(9) };
}

// Turns the grid on its side: the file for a position gets that position's cell from every row,
// one per line. Each row therefore needs at least ColumnCount cells.
void writeColumnFiles(const QString &folder, const stats::Rows &grid)
{
    for (int position = 0; position < StatsTable::ColumnCount; ++position) {
        QStringList lines;
        for (const QStringList &row : grid)
            lines.append(row[position]);
        textfiles::writeLines(folder + QLatin1Char('/') + StatsTable::columnFileName(position), lines);
    }
}

} // namespace

class TestClassOverview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtureOverview_data()
    {
        QTest::addColumn<QString>("name");
        // Аня's speeds are 120, 150 and 140 on 01.03, 11.03 and 14.03. Their mean, 136.67, is
        // shown as 136 with the fraction cut. Seven days up to 15.03 start at 09.03 and take in
        // two of the dates, thirty days take in all three.
        QTest::addColumn<QStringList>("cells");
        // Упражнений, Последнее упр., Дата последнего, Дней из 7, из 30, Время, Ср. скор. (10),
        // Ср. ритм. (10), Лучшая скор., Ошибок, % (10), Тренд скор., Примечание
        QTest::newRow("named exercise last, columns moved, sorted by speed")
            << "Аня"
            << QStringList { "3", "Слабые клавиши", "14.03.2024", "2", "3", "00:05:30", "136", "85", "150",
                   "4.66", "", "" };
        // A damaged folder leaves even the counts empty, which sets it apart from a pupil who has
        // simply done nothing. The line number in the note counts from 1 and includes the sort
        // marks and the header.
        QTest::newRow("damaged: only the note")
            << "Боря"
            << QStringList { "", "", "", "", "", "", "", "", "", "", "",
                   "Повреждена статистика: \"1\"2;3\" в колонке «Ср. скор.», строка 4" };
        // No results is not damage: counts and time are zero, averages and best speed stay empty,
        // and there is no note.
        QTest::newRow("folder without results")
            << "Вера" << QStringList { "0", "", "", "0", "0", "00:00:00", "", "", "", "", "", "" };
        // The last ten speeds average 275 and the ten before them 175, hence +100. With a result
        // every other day, 09.03 to 15.03 holds four of them, and the thirty days from 15.02 hold
        // fifteen.
        QTest::newRow("last ten against the ten before")
            << "Гена"
            << QStringList { "22", "22", "15.03.2024", "4", "15", "00:22:00", "275", "70", "320", "5", "+100",
                   "" };
        // Where the file system tells capitals from small letters, this result is found only if
        // the names are matched regardless of case.
        QTest::newRow("file names in capitals")
            << "Ученик2"
            << QStringList { "1", "1", "15.03.2024", "1", "1", "00:00:30", "90", "60", "90", "0", "", "" };
        // A pupil in the list whose folder does not exist reads the same as one with an empty
        // folder.
        QTest::newRow("no folder at all")
            << "Ученик10" << QStringList { "0", "", "", "0", "0", "00:00:00", "", "", "", "", "", "" };
    }
    void fixtureOverview()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, cells);
        TestFolder folder;
        copyClassFixture(folder);
        const QList<PupilRecord> pupils = fixturePupils(folder);
        // Pupils without a folder are counted too, since the list of names decides who is in the
        // class.
        QCOMPARE(pupils.size(), 7);
        const PupilRecord *record = pupil(pupils, name);
        QVERIFY(record);
        // value(0) gives an empty list instead of failing when no row comes back, and mid(1) drops
        // the name, which the expected cells leave out. The C locale fixes the decimal point, so
        // the share of errors reads 4.66 on any machine.
        const QStringList shown
            = overviewCells({ overviewOf(*record, ClassFixtureToday) }, QLocale::c()).value(0);
        QCOMPARE(shown.mid(1), cells);
    }

    void readsWithoutWriting()
    {
        TestFolder folder;
        copyClassFixture(folder);
        // Read-only files read as well, and the reading changes nothing.
        const auto before = snapshot(folder.path(QStringLiteral("Sys")));
        // The snapshot holds bytes and times of last change but no permissions, and changing
        // permissions does not touch the time of last change. The two snapshots therefore still
        // compare equal after this loop.
        for (const QString &file : before.keys())
            QFile::setPermissions(file, QFileDevice::ReadOwner);
        const QList<PupilRecord> pupils = fixturePupils(folder);
        QCOMPARE(pupil(pupils, QStringLiteral("Гена"))->results.size(), 22);
        // A file rewritten with the same bytes would still differ here by its time.
        QCOMPARE(snapshot(folder.path(QStringLiteral("Sys"))), before);
    }

    void countsUnsavedResultsOfCurrentPupil()
    {
        TestFolder folder;
        copyClassFixture(folder);
        const ProgramFolder program(folder.root());
        StatsTable table;
        // The table starts with the three results on disk; the one appended below exists only in
        // memory.
        table.ensureLoaded(QStringLiteral("Аня"), program.dataFolder(QStringLiteral("Аня")));
        ResultRow result;
        result.exercise = 6;
        result.date = ClassFixtureToday;
        result.speed = QStringLiteral("200");
        result.rhythm = QStringLiteral("95");
        result.errors = QStringLiteral("0");
        result.words = QStringLiteral("30");
        result.characters = QStringLiteral("150");
        result.time = QStringLiteral("00:00:50");
        table.appendResult(result);
        // Taken after the append, so the comparison at the end covers what the reading does.
        const auto before = snapshot(folder.path(QStringLiteral("Sys")));

        FolderClassSource source(program);
        // For this pupil the source takes the table in place of the files. It is handed a pointer,
        // so the table has to live until the pupils are read.
        source.setLiveTable(QStringLiteral("Аня"), &table);
        const QList<PupilRecord> pupils = source.readPupils();
        const OverviewRow anya = overviewOf(*pupil(pupils, QStringLiteral("Аня")), ClassFixtureToday);
        // Three results from the files and one from memory make 4. The new one is also the last,
        // with exercise 6, and its speed of 200 beats the 150 on disk.
        QCOMPARE(anya.finished, 4);
        QCOMPARE(anya.lastExercise, QStringLiteral("6"));
        QCOMPARE(anya.bestSpeed, 200);
        // The others still come from their files, and nothing was written.
        QCOMPARE(pupil(pupils, QStringLiteral("Гена"))->results.size(), 22);
        QCOMPARE(snapshot(folder.path(QStringLiteral("Sys"))), before);
    }

    void damagedFolder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line"); // -1: no such file; -2: a link to nothing
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a column file missing") << "st5.st" << -1 << ""
                                               << "Повреждена статистика: нет файла st5.st";
        // A link to nothing has a name in the folder but cannot be opened, so it gets another
        // message than a missing file.
        QTest::newRow("a column file unreadable") << "st5.st" << -2 << ""
                                                  << "Повреждена статистика: не читается файл st5.st";
        // Columns are known by their header, as the user can move them. The problem therefore
        // names the column that is not found, not the file.
        QTest::newRow("a header renamed") << "st3.st" << 1 << "Скорость"
                                          << "Повреждена статистика: нет колонки «Ср. скор.»";
        // The form is right but February has no 31st day, so checking the pattern alone would let
        // it through.
        QTest::newRow("no such date") << "st2.st" << 3 << "31.02.2024"
                                      << "Повреждена статистика: \"31.02.2024\" в колонке «Дата», строка 4";
        QTest::newRow("no such time") << "st8.st" << 2 << "00:75:00"
                                      << "Повреждена статистика: \"00:75:00\" в колонке «Время», строка 3";
        // A name in this column is not damage in itself: Аня's «Слабые клавиши» is read as an
        // exercise, «Разминка» is not.
        QTest::newRow("an exercise without a number")
            << "st1.st" << 2 << "Разминка"
            << "Повреждена статистика: \"Разминка\" в колонке «Упр.», строка 3";
        QTest::newRow("a row number that is none")
            << "st0.st" << 3 << "x"
            << "Повреждена статистика: \"x\" в колонке «№ п/п», строка 4";
    }
    void damagedFolder()
    {
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        TestFolder folder;
        // Дима comes first in the list, so pupils[0] is the damaged one and pupils[1] the one left
        // whole.
        folder.write(
            QStringLiteral("Sys/Usr.rhp"), "\xC4\xE8\xEC\xE0-Pr\r\n\xC5\xE2\xE0-Pr\r\n"); // Дима, Ева
        const ProgramFolder program(folder.root());
        for (const QString &name : { QStringLiteral("Дима"), QStringLiteral("Ева") }) {
            QDir().mkpath(program.dataFolder(name));
            // Both pupils get the same files, so a difference between them can only come from the
            // change made below.
            writeColumnFiles(program.dataFolder(name), twoResults());
        }
        const QString path = program.dataFolder(QStringLiteral("Дима")) + QLatin1Char('/') + file;
        if (line < 0) {
            // The file has to go first even for the link, because QFile::link does not replace a
            // file that already has that name.
            QFile::remove(path);
            if (line == -2)
                QFile::link(path + QStringLiteral(".gone"), path);
        } else {
            QStringList lines = textfiles::readLines(path).lines;
            // One line is replaced and none added or taken away, so the line numbers in the
            // expected problem stay right.
            lines[line] = text;
            textfiles::writeLines(path, lines);
        }

        const QList<PupilRecord> pupils = FolderClassSource(program).readPupils();
        QCOMPARE(pupils.size(), 2);
        QCOMPARE(pupils[0].problem, problem);
        // One bad line costs the pupil all results, the sound ones included: no averages are made
        // from half-read statistics.
        QVERIFY(pupils[0].results.isEmpty());
        // The folder beside it is read as ever.
        QCOMPARE(pupils[1].problem, QString());
        QCOMPARE(pupils[1].results.size(), 2);
    }

    void recentResults_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("trend");
        QTest::newRow("one result") << 1 << 101 << "";
        // The last ten speeds are 102 to 111; their mean of 106.5 is cut to 106.
        QTest::newRow("eleven: the last ten") << 11 << 106 << "";
        // The last ten, 110 to 119, average 114.5 and give 114. Only nine results come before
        // them, one short of a trend.
        QTest::newRow("nineteen: no ten before the ten") << 19 << 114 << "";
        // The last ten, 111 to 120, average 115.5 and the ten before, 101 to 110, average 105.5.
        // That gives a speed of 115 and a trend of +10.
        QTest::newRow("twenty") << 20 << 115 << "+10";
    }
    void recentResults()
    {
        QFETCH(int, count);
        QFETCH(int, speed);
        QFETCH(QString, trend);
        const OverviewRow row = overviewOf(rampOf(count), QDate(2024, 3, 1));
        QCOMPARE(row.speed, speed);
        // The trend is compared as cell text, because the plus sign and the empty cell for no
        // trend belong to what is shown.
        QCOMPARE(cellText(row, TrendColumn, QLocale::c()), trend);
    }

    // The class opens to anybody as long as the list has no teacher. Once it has one, only a
    // teacher may open it, so having nobody chosen is refused as well.
    void teacherRule_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("opens");
        QTest::newRow("no pupils") << QStringList() << "" << true;
        QTest::newRow("no teacher, a pupil") << QStringList { "Аня-Pr", "Боря-Pr" } << "Аня" << true;
        QTest::newRow("no teacher, nobody chosen") << QStringList { "Аня-Pr" } << "" << true;
        QTest::newRow("a teacher exists, nobody chosen")
            << QStringList { "Аня-Pr", "Учитель_1-Pr" } << "" << false;
        QTest::newRow("a teacher exists, a pupil")
            << QStringList { "Аня-Pr", "Учитель_1-Pr" } << "Аня" << false;
        QTest::newRow("the teacher") << QStringList { "Аня-Pr", "Учитель_1-Pr" } << "Учитель_1" << true;
        QTest::newRow("another teacher")
            << QStringList { "Аня-Pr", "Учитель_1-Pr", "Учитель_2-Pr" } << "Учитель_2" << true;
        // «учитель» with a small letter does not count as a teacher, so the list has none and the
        // pupil may open the class.
        QTest::newRow("lower case is no teacher") << QStringList { "Аня-Pr", "учитель-Pr" } << "Аня" << true;
    }
    void teacherRule()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, current);
        QFETCH(bool, opens);
        TestFolder folder;
        const QString path = folder.path(QStringLiteral("Sys/Usr.rhp"));
        // The lines carry the ending -Pr as the list file does, while current is the bare name.
        textfiles::writeLines(path, lines);
        students::StudentList pupils;
        pupils.load(path);
        QCOMPARE(mayOpenClass(pupils, current), opens);
    }

    void sorting_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("expected");
        // Compared letter by letter, Ученик10 would come before Ученик2, as 1 sorts before 2. The
        // digits are compared as numbers instead.
        QTest::newRow("names: Russian order, numbers by value")
            << int(NameColumn) << Qt::AscendingOrder
            << QStringList { "Аня", "Боря", "Вера", "Гена", "Ученик2", "Ученик10", "Учитель_1" };
        QTest::newRow("names backwards")
            << int(NameColumn) << Qt::DescendingOrder
            << QStringList { "Учитель_1", "Ученик10", "Ученик2", "Гена", "Вера", "Боря", "Аня" };
        // Speeds run 275, 136, 90. The four pupils without a speed follow in ascending name order,
        // although the column itself is sorted descending.
        QTest::newRow("fastest first, no speed last, ties by name")
            << int(SpeedColumn) << Qt::DescendingOrder
            << QStringList { "Гена", "Аня", "Ученик2", "Боря", "Вера", "Ученик10", "Учитель_1" };
        // Боря's empty count comes ahead of the three zeros, then follow 1, 3 and 22.
        QTest::newRow("fewest exercises first")
            << int(FinishedColumn) << Qt::AscendingOrder
            << QStringList { "Боря", "Вера", "Ученик10", "Учитель_1", "Ученик2", "Аня", "Гена" };
        // A named exercise ranks above every number, so descending order puts Аня before Гена's
        // 22.
        QTest::newRow("last exercise: the named one after the numbered")
            << int(LastExerciseColumn) << Qt::DescendingOrder
            << QStringList { "Аня", "Гена", "Ученик2", "Боря", "Вера", "Ученик10", "Учитель_1" };
        // Гена and Ученик2 both finished on 15.03.2024, so the name decides between them; Аня's
        // last day is 14.03.2024.
        QTest::newRow("the most recent first")
            << int(LastDateColumn) << Qt::DescendingOrder
            << QStringList { "Гена", "Ученик2", "Аня", "Боря", "Вера", "Ученик10", "Учитель_1" };
    }
    void sorting()
    {
        QFETCH(int, column);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, expected);
        TestFolder folder;
        copyClassFixture(folder);
        ClassOverviewModel overview;
        ClassSortModel sorted;
        // Attached before the source model is set, so the tester watches the signals and indexes
        // through the setting, the filling and the sorting. In this mode a broken model rule fails
        // the test.
        QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        sorted.setSourceModel(&overview);
        // Reversed, so that the order is the sort's own.
        QList<OverviewRow> rows = overviewOf(fixturePupils(folder), ClassFixtureToday);
        std::reverse(rows.begin(), rows.end());
        overview.setRows(rows);
        sorted.sort(column, order);
        QCOMPARE(names(sorted), expected);
        // shownRows is what the export takes its rows from, so it has to give the same order as
        // the model's own indexes.
        QCOMPARE(names(sorted), [&] {
            QStringList shown;
            for (const OverviewRow &row : sorted.shownRows())
                shown.append(row.name);
            return shown;
        }());
    }

    void nameFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty: everyone")
            << "" << QStringList { "Аня", "Боря", "Вера", "Гена", "Ученик2", "Ученик10", "Учитель_1" };
        QTest::newRow("any letter case") << "уЧ" << QStringList { "Ученик2", "Ученик10", "Учитель_1" };
        // The blanks around the text are dropped before the search; with them « ена » would match
        // no name.
        QTest::newRow("inside a name, blanks around") << " ена " << QStringList { "Гена" };
        QTest::newRow("nobody") << "Zoe" << QStringList();
    }
    void nameFilter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        TestFolder folder;
        copyClassFixture(folder);
        ClassOverviewModel overview;
        overview.setRows(overviewOf(fixturePupils(folder), ClassFixtureToday));
        ClassSortModel sorted;
        sorted.setSourceModel(&overview);
        sorted.sort(NameColumn);
        // The filter is set after the sort, and the pupils that remain must keep their order.
        sorted.setNameFilter(text);
        QCOMPARE(names(sorted), expected);
    }

    void chartIsSpeedOverTime()
    {
        TestFolder folder;
        copyClassFixture(folder);
        // The list from fixturePupils is a temporary that lives to the end of this statement.
        // Keeping the pointer from pupil() for a later line would leave it dangling.
        const stats::Rows grid = chartGrid(pupil(fixturePupils(folder), QStringLiteral("Аня"))->results);
        const auto series = statschart::buildSeries(grid, statschart::resultRows(grid));
        // Without this check a failed build of the series would be dereferenced in the loop below.
        QVERIFY(series);
        QList<int> speeds;
        QStringList labels;
        for (const ChartPoint &p : series->speed) {
            speeds.append(p.value);
            labels.append(p.label);
        }
        // The files are sorted by speed, with columns moved, yet the points come by date: 150
        // stands before 140. chartGrid thus sets up an order of its own, and the axis title names
        // the date as the sorted column.
        QCOMPARE(speeds, (QList<int> { 120, 150, 140 }));
        QCOMPARE(labels, (QStringList { "01.03.2024", "11.03.2024", "14.03.2024" }));
        QCOMPARE(
            statschart::axisTitle(grid), QStringLiteral("Дата   (значение первой отсортированной колонки)"));
    }

    void csvField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Аня"
                               << ","
                               << "Аня";
        QTest::newRow("empty") << ""
                               << ","
                               << "";
        QTest::newRow("the separator") << "4,66"
                                       << ","
                                       << "\"4,66\"";
        // The same text as in the row before, but a comma needs no quotes when the fields are
        // parted by semicolons.
        QTest::newRow("the other separator") << "4,66"
                                             << ";"
                                             << "4,66";
        QTest::newRow("semicolon") << "a;b"
                                   << ";"
                                   << "\"a;b\"";
        // Each quote inside is doubled and the whole is then put in quotes, so the field starts
        // with three: one that opens it and two for the first quote of the text.
        QTest::newRow("quotes doubled") << "\"5\" и \"6\""
                                        << ";"
                                        << "\"\"\"5\"\" и \"\"6\"\"\"";
        QTest::newRow("line break") << "a\r\nb"
                                    << ","
                                    << "\"a\r\nb\"";
        // Blanks at the ends are neither trimmed nor a reason for quotes.
        QTest::newRow("blanks kept") << " a "
                                     << ","
                                     << " a ";
    }
    void csvField()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QString, field);
        // The namespace is spelled out because inside this class csvField means the test method.
        // The separator must not be empty, as its first character is taken.
        QCOMPARE(classroom::csvField(text, separator[0]), field);
    }

    void csvOfFixture_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        // Already in CSV form, with the inner quotes doubled; the rows below add the outer pair
        // around %1.
        const QString note
            = QStringLiteral("Повреждена статистика: \"\"1\"\"2;3\"\" в колонке «Ср. скор.», строка 4");
        // The percent sign in the header «Ошибок, % (10)» has no digit after it, so arg replaces
        // only %1.
        QTest::newRow("semicolons")
            << ";"
            << QStringLiteral("Ученик;Упражнений;Последнее упр.;Дата последнего;Дней из 7;Дней из "
                              "30;Время;Ср. скор. (10);"
                              "Ср. ритм. (10);Лучшая скор.;Ошибок, % (10);Тренд скор.;Примечание\r\n"
                              "Аня;3;Слабые клавиши;14.03.2024;2;3;00:05:30;136;85;150;4,66;;\r\n"
                              "Боря;;;;;;;;;;;;\"%1\"\r\n"
                              "Вера;0;;;0;0;00:00:00;;;;;;\r\n"
                              "Гена;22;22;15.03.2024;4;15;00:22:00;275;70;320;5;+100;\r\n"
                              "Ученик2;1;1;15.03.2024;1;1;00:00:30;90;60;90;0;;\r\n"
                              "Ученик10;0;;;0;0;00:00:00;;;;;;\r\n"
                              "Учитель_1;0;;;0;0;00:00:00;;;;;;\r\n")
                   .arg(note);
        // The comma now forces quotes around the header «Ошибок, % (10)» and around 4,66, which
        // has a decimal comma in the Russian locale.
        QTest::newRow("commas")
            << ","
            << QStringLiteral("Ученик,Упражнений,Последнее упр.,Дата последнего,Дней из 7,Дней из "
                              "30,Время,Ср. скор. (10),"
                              "Ср. ритм. (10),Лучшая скор.,\"Ошибок, % (10)\",Тренд скор.,Примечание\r\n"
                              "Аня,3,Слабые клавиши,14.03.2024,2,3,00:05:30,136,85,150,\"4,66\",,\r\n"
                              "Боря,,,,,,,,,,,,\"%1\"\r\n"
                              "Вера,0,,,0,0,00:00:00,,,,,,\r\n"
                              "Гена,22,22,15.03.2024,4,15,00:22:00,275,70,320,5,+100,\r\n"
                              "Ученик2,1,1,15.03.2024,1,1,00:00:30,90,60,90,0,,\r\n"
                              "Ученик10,0,,,0,0,00:00:00,,,,,,\r\n"
                              "Учитель_1,0,,,0,0,00:00:00,,,,,,\r\n")
                   .arg(note);
    }
    void csvOfFixture()
    {
        QFETCH(QString, separator);
        QFETCH(QString, text);
        TestFolder folder;
        copyClassFixture(folder);
        // As the window exports it: in the order shown, names sorted.
        ClassOverviewModel overview;
        overview.setRows(overviewOf(fixturePupils(folder), ClassFixtureToday));
        ClassSortModel sorted;
        sorted.setSourceModel(&overview);
        sorted.sort(NameColumn);
        QList<QStringList> records { overviewHeaders() };
        records.append(overviewCells(sorted.shownRows(), QLocale(QLocale::Russian)));
        const QByteArray bytes = csvBytes(records, separator[0]);
        // The file starts with the UTF-8 byte order mark. It is checked as bytes and cut off, so
        // that the text compared below begins with the header.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(QString::fromUtf8(bytes.mid(3)), text);
    }

    void separatorFollowsTheLocale()
    {
        // Numbers in this locale have a decimal comma, which would need quotes in a file parted by
        // commas.
        QCOMPARE(defaultSeparator(QLocale(QLocale::Russian, QLocale::Russia)), QLatin1Char(';'));
        QCOMPARE(defaultSeparator(QLocale(QLocale::English, QLocale::UnitedStates)), QLatin1Char(','));
    }

    void exportName_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("name");
        QTest::newRow("class") << "5А"
                               << ""
                               << "5А 15.03.2024";
        QTest::newRow("class and pupil") << "5А"
                                         << "Аня"
                                         << "5А Аня 15.03.2024";
        // A class name of blanks only counts as none, and «Класс» takes its place.
        QTest::newRow("no class named") << " "
                                        << ""
                                        << "Класс 15.03.2024";
        // The slash, the colon and both quotes each turn into an underscore, while the blank after
        // the colon stays.
        QTest::newRow("what no file name holds") << "5/А: \"лучший\""
                                                 << ""
                                                 << "5_А_ _лучший_ 15.03.2024";
    }
    void exportName()
    {
        QFETCH(QString, className);
        QFETCH(QString, pupil);
        QFETCH(QString, name);
        // Qualified like csvField above, since the test method of the same name hides the
        // function.
        QCOMPARE(classroom::exportName(className, ClassFixtureToday, pupil), name);
    }

    void report()
    {
        ClassReport report;
        // The angle brackets are there to show that the name is escaped; put in raw, <А> would be
        // taken for a tag.
        report.className = QStringLiteral("5<А>");
        report.date = ClassFixtureToday;
        report.overviewHeaders = overviewHeaders();
        report.overview = { { "Аня", "3", "Слабые клавиши" } };
        report.pupil = QStringLiteral("Аня");
        report.resultHeaders = resultHeaders();
        report.results = { { "1", "3", "01.03.2024", "120" } };
        report.chart = QImage(40, 20, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before use.
        report.chart.fill(Qt::blue);

        const QString html = QString::fromUtf8(reportHtmlFile(report));
        QVERIFY(html.contains(QStringLiteral("<h1>Класс «5&lt;А&gt;» — 15.03.2024</h1>")));
        QVERIFY(html.contains(QStringLiteral("<td>Слабые клавиши</td>")));
        QVERIFY(html.contains(QStringLiteral("<h2>Ученик: Аня</h2>")));
        // The chart is embedded in the page as data, so the HTML file needs no picture beside it.
        QVERIFY(html.contains(QStringLiteral("<img src=\"data:image/png;base64,")));
        QVERIFY(html.contains(QStringLiteral("<td>01.03.2024</td>")));

        const QByteArray pdf = reportPdf(report);
        QVERIFY(pdf.startsWith("%PDF-"));
        // A line break may follow the end mark, hence trimmed.
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        // Page and image entries are looked for as plain bytes: the report has to contain a page,
        // and the chart has to get into it as a picture.
        QVERIFY(pdf.contains("/Type /Page"));
        QVERIFY(pdf.contains("/Subtype /Image"));
    }
};

QTEST_MAIN(TestClassOverview)
#include "test_class_overview.moc"
