/*
 * Runs a StatsTable through its whole life: column files and a [STAT] section are written to a
 * test folder, the table loads them, is sorted, appended to or cut, and its cells, return values,
 * signals and saved files are compared. The expected numbers rest on one row layout: row 0 holds
 * sort marks, row 1 headers, results start at row 2 and one trailing row closes the table, so n
 * results make n + 3 rows. DataFolder builds the stored data and repeats the start-up order, while
 * columnOf, numbers and marks reduce a table to short text for comparison.
 */
#include "RecordingProgress.h"
#include "platform/Cp1251.h"
#include "platform/IniFile.h"
#include "platform/TextFiles.h"
#include "stats/ResultRow.h"
#include "stats/StatsTable.h"
#include "stats/StatsTableModel.h"
#include "support/TestFolder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using stats::markAscending;
using stats::markDescending;
using stats::markNone;

namespace {

// The default date of appended results. Cells show it as day.month.year, so tests expect
// "05.03.2011".
const QDate day(2011, 3, 5);

// A result row as the information panel would give it: "errors speed" is enough to tell rows apart.
ResultRow result(int exercise, const QString &errors, const QString &speed = QStringLiteral("100"),
                 const QDate &date = day)
{
    // Rhythm, words, characters and time are fixed and differ from one another, so a value that
    // lands in the wrong column shows up in the comparison.
    ResultRow row;
    row.exercise = exercise;
    row.date = date;
    row.speed = speed;
    row.rhythm = QStringLiteral("90");
    row.errors = errors;
    row.words = QStringLiteral("10");
    row.characters = QStringLiteral("50");
    row.time = QStringLiteral("00:01:00");
    return row;
}

// The column files of a stored table: sort row, header row, "number date errors" results, trailing row.
QList<QStringList> storedColumns(const QStringList &results)
{
    // One string list per column, not per row: columns[c][r] is the cell at table row r. With k
    // results each list ends up with k + 3 lines, the row count expected after loading.
    QList<QStringList> columns(StatsTable::ColumnCount);
    const QStringList headers = StatsTable::defaultHeaders();
    for (int c = 0; c < StatsTable::ColumnCount; ++c)
        columns[c] = {QString(), headers[c]};
    for (const QString &r : results) {
        // Splits on single spaces and needs all three parts, because p[2] is read without a check.
        // "2 02.01.2020 7" becomes number 2, date 02.01.2020 in column 2 and 7 errors in column 5.
        const QStringList p = r.split(QLatin1Char(' '));
        // The remaining cells are the same for every stored result. Exercise 3 is what deleteRows
        // expects after the colon in "4:3".
        const QStringList cells = {p[0], QStringLiteral("3"), p[1], QStringLiteral("100"), QStringLiteral("90"),
                                   p[2], QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("00:01:00")};
        for (int c = 0; c < StatsTable::ColumnCount; ++c)
            columns[c].append(cells[c]);
    }
    // The empty last line stands for the trailing row. Without it the last line would hold a
    // value, and the table would add a trailing row of its own, as the "a longer file adds rows"
    // case shows.
    for (QStringList &column : columns)
        column.append(QString());
    return columns;
}

// The stored data of one test: column files and sys.ini lie side by side in "Sys". A test that
// makes its own DataFolder shares no files with another test through it.
struct DataFolder
{
    TestFolder folder;
    QString data() const { return folder.path(QStringLiteral("Sys")); }
    QString settingsPath() const { return folder.path(QStringLiteral("Sys/sys.ini")); }

    // Takes only the lines below the section header, each ending in CRLF. Calling it with an empty
    // string still creates the file, so load() then takes the branch for existing settings.
    void writeSettings(const QString &statLines) const
    {
        folder.write(QStringLiteral("Sys/sys.ini"), "[STAT]\r\n" + statLines.toLatin1());
    }
    // A failed QVERIFY returns from this helper alone. The calling test is marked as failed but
    // carries on with its next statement.
    void writeColumns(const QList<QStringList> &columns) const
    {
        for (int c = 0; c < columns.size(); ++c)
            QVERIFY(textfiles::writeLines(data() + QLatin1Char('/') + StatsTable::columnFileName(c), columns[c]));
    }
    // What the program does at start-up and on showing the page: settings, then the lazy load.
    void load(StatsTable &table, const QString &student = {}) const
    {
        // load() has to succeed for a missing file too, since the case without settings passes
        // this check. Only exists() below tells the two situations apart.
        IniFile settings(settingsPath());
        QVERIFY(settings.load());
        // Called before the settings are applied, so a trailing row read from ROWEND is not reset
        // afterwards.
        table.resetTrailingRow();
        if (!settings.exists()) {
            table.applyFirstRunState();
        } else {
            QVERIFY(table.readRowCounts(settings));
            QVERIFY(table.readColumnSettings(settings));
        }
        // Comes last because the column files have the final word on the rows, while a header
        // taken from the settings stays in place where its column file is missing.
        table.ensureLoaded(student, data());
    }
    // Reads back what was saved, one entry per table row, so index 0 is the sort mark and index 1
    // the header.
    QStringList column(int position) const
    {
        return textfiles::readLines(data() + QLatin1Char('/') + StatsTable::columnFileName(position)).lines;
    }
};

// Runs to the end of the table and so includes the trailing row: with two results it returns three
// cells. Callers cut the last one off with mid() when they want results alone.
QStringList columnOf(const StatsTable &table, int column, int fromRow = StatsTable::FirstResultRow)
{
    QStringList cells;
    for (int row = fromRow; row < table.rowCount(); ++row)
        cells.append(table.cell(row, column));
    return cells;
}

// Stops before the trailing row, unlike columnOf. The running numbers tell in which order results
// were added, so "2 4 3 1 5" shows at once how a sort arranged them.
QString numbers(const StatsTable &table)
{
    QStringList out;
    for (int row = StatsTable::FirstResultRow; row < table.trailingRow(); ++row)
        out.append(table.cell(row, 0));
    return out.join(QLatin1Char(' '));
}

// One character for each column from 1 on, so character i belongs to column i + 1; column 0 is
// left out. ".>..<..." means column 2 ascending and column 5 descending. An empty cell gives '?',
// because it differs from the blank of markNone.
QString marks(const StatsTable &table)
{
    QString out;
    for (int column = 1; column < StatsTable::ColumnCount; ++column) {
        const QString mark = table.sortMark(column);
        out += mark == markAscending ? QLatin1Char('>') : mark == markDescending ? QLatin1Char('<')
                                                         : mark == markNone      ? QLatin1Char('.')
                                                                                 : QLatin1Char('?');
    }
    return out;
}

} // namespace

// Qt Test runs the private slots; one ending in "_data" supplies the rows for the slot named
// without that ending. The class has no data members, so no test depends on what an earlier one
// left behind.
class TestStatsTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void studentWithoutColumnFiles_data()
    {
        QTest::addColumn<bool>("settingsFile");
        QTest::newRow("settings file, no column files") << true;
        QTest::newRow("no settings file at all") << false;
    }
    void studentWithoutColumnFiles()
    {
        QFETCH(bool, settingsFile);
        DataFolder folder;
        // The counts promise four results that no column file holds. The table must still come out
        // with three rows: sort row, header row and trailing row.
        if (settingsFile)
            folder.writeSettings(QStringLiteral("ROW=7\r\nROWEND=6\r\n"));
        StatsTable table;
        folder.load(table);
        QVERIFY(table.isLoaded());
        QCOMPARE(table.rowCount(), 3);
        QCOMPARE(table.trailingRow(), 2);
        QCOMPARE(table.headerText(2), QStringLiteral("Дата"));
        QCOMPARE(columnOf(table, 0), QStringList{QString()});

        // The new result takes over the place of the old trailing row, index 2, and a fresh
        // trailing row follows. That makes four rows, and four lines in each saved file.
        QCOMPARE(table.appendResult(result(7, QStringLiteral("2"))), 2);
        QCOMPARE(table.cell(2, 0), QStringLiteral("1"));
        QVERIFY(table.saveColumnFiles(folder.data()));
        for (int c = 0; c < StatsTable::ColumnCount; ++c)
            QCOMPARE(folder.column(c).size(), 4);
        QCOMPARE(folder.column(0).mid(1), (QStringList{"№ п/п", "1", ""}));
        // The first line is the sort cell. The first-run state fills it with a blank, whereas with
        // settings but no column files it stays empty.
        QCOMPARE(folder.folder.read(QStringLiteral("Sys/st2.st")),
                 textfiles::joinLines({settingsFile ? "" : " ", "Дата", "05.03.2011", ""}));
    }

    // Bad or odd column files: each keeps what could be read and never changes the other columns.
    void loadColumnFiles_data()
    {
        QTest::addColumn<QByteArray>("st5");   // the file of "Ошибок"; "-" for none
        QTest::addColumn<QStringList>("cells"); // column 5 from row 1 on, after loading
        QTest::addColumn<int>("rows");
        // Column files are stored in code page 1251, so the Cyrillic header has to be encoded
        // before it is written as raw bytes.
        const auto text = [](const char16_t *t) { return cp1251::encode(QStringView(t)); };
        // The third line is empty and comes back as " " in the first result row. The last line
        // belongs to the trailing row and is expected as an empty string instead.
        QTest::newRow("empty lines load as a single space")
            << text(u"\r\nОшибок\r\n\r\n4\r\n\r\n") << QStringList{"Ошибок", " ", "4", ""} << 5;
        // The longest file says how many rows there are; a last row holding a value gets an empty
        // trailing row after it.
        QTest::newRow("a longer file adds rows") << text(u"\r\nОшибок\r\n1\r\n2\r\n\r\n9\r\n9\r\n")
                                                 << QStringList{"Ошибок", "1", "2", " ", "9", "9", ""} << 8;
        // Three lines against five in the other columns: the table keeps five rows, and this
        // column has no value for the second result or the trailing row.
        QTest::newRow("a shorter file leaves its last cells empty")
            << text(u"\r\nОшибок\r\n1\r\n") << QStringList{"Ошибок", "1", "", ""} << 5;
        QTest::newRow("LF line ends") << text(u"\nОшибок\n1\n2\n\n") << QStringList{"Ошибок", "1", "2", ""} << 5;
        // The "-" makes the test delete st5.st after writing all the columns, so just this one
        // file is absent.
        QTest::newRow("a missing file keeps the header from the settings")
            << QByteArray("-") << QStringList{"Ошибок", "", "", ""} << 5;
        // Whatever the bytes decode to, the other columns stay.
        QTest::newRow("a binary file") << QByteArray("\x00\xff\x01\r\x98\n\x00\x00\xc0", 9) << QStringList{} << 5;
    }
    void loadColumnFiles()
    {
        QFETCH(QByteArray, st5);
        QFETCH(QStringList, cells);
        QFETCH(int, rows);
        DataFolder folder;
        // Both counts agree with the two stored results (2 + 2 + 1 = 5 rows), so a different row
        // total can come only from the replaced file.
        folder.writeSettings(QStringLiteral("ROW=5\r\nROWEND=4\r\n"));
        folder.writeColumns(storedColumns({"1 01.01.2020 1", "2 02.01.2020 2"}));
        if (st5 == "-")
            QVERIFY(QFile::remove(folder.data() + QStringLiteral("/st5.st")));
        else
            folder.folder.write(QStringLiteral("Sys/st5.st"), st5);
        StatsTable table;
        folder.load(table);
        QCOMPARE(table.rowCount(), rows);
        QCOMPARE(table.trailingRow(), rows - 1);
        // Starting at the header row drops only the sort row, hence rows - 1 cells.
        const QStringList got = columnOf(table, 5, StatsTable::HeaderRow);
        QCOMPARE(got.size(), rows - 1);
        // An empty list marks the binary case, where the decoded text is not compared; the row
        // count and the other columns still are.
        if (!cells.isEmpty())
            QCOMPARE(got, cells);
        QCOMPARE(columnOf(table, 0).mid(0, 2), (QStringList{"1", "2"}));
        QCOMPARE(columnOf(table, 2).mid(0, 2), (QStringList{"01.01.2020", "02.01.2020"}));
        QCOMPARE(columnOf(table, 2).constLast(), QString());
        // The table saves back what it shows.
        QVERIFY(table.saveColumnFiles(folder.data()));
        // The sort line was written empty but is saved as " ", since an empty line is loaded as a
        // single space.
        QCOMPARE(folder.column(2).mid(0, 4), (QStringList{" ", "Дата", "01.01.2020", "02.01.2020"}));
        QCOMPARE(folder.column(5).size(), rows);
    }

    // Another pupil's folder that differs only in letter case is never read; a file's own name may be
    // spelled otherwise, as a peer on a case-blind file system wrote it.
    void filesOfThePupilsOwnFolder_data()
    {
        // Four stored results give 4 + 3 = 7 rows when the files are found. The bare table of 3
        // rows means that nothing was read.
        QTest::addColumn<QString>("folderOnDisk");
        QTest::addColumn<bool>("upperCaseFiles");
        QTest::addColumn<int>("rows");
        QTest::newRow("the pupil's folder, ST0.ST") << QStringLiteral("Петя") << true << 7;
        QTest::newRow("a folder in another case") << QStringLiteral("ПЕТЯ") << false << 3;
    }
    void filesOfThePupilsOwnFolder()
    {
        QFETCH(QString, folderOnDisk);
        QFETCH(bool, upperCaseFiles);
        QFETCH(int, rows);
        DataFolder folder;
        const QString onDisk = folder.data() + u'/' + folderOnDisk;
        const QList<QStringList> columns = storedColumns({ "1 01.01.2020 1", "2 02.01.2020 2", "3 03.01.2020 3", "4 04.01.2020 4" });
        for (int c = 0; c < columns.size(); ++c) {
            const QString name = StatsTable::columnFileName(c);
            QVERIFY(textfiles::writeLines(onDisk + u'/' + (upperCaseFiles ? name.toUpper() : name), columns[c]));
        }
        folder.folder.write(QStringLiteral("Sys/%1/sys.ini").arg(folderOnDisk), "[STAT]\r\n");
        // Makes the folder that is loaded exist in both cases. In the second case it holds
        // settings but no column files, so results could come only from the other spelling.
        folder.folder.write(QStringLiteral("Sys/Петя/sys.ini"), "[STAT]\r\n");
        StatsTable table;
        // Called without reading any settings first, so the row count expected below comes from
        // the column files alone.
        table.ensureLoaded(QStringLiteral("Петя"), folder.data() + QStringLiteral("/Петя"));
        QCOMPARE(table.rowCount(), rows);
    }

    // ROW and ROWEND are a copy of what the files hold: wrong, negative or missing, they never cut the
    // table short, and the save writes every result back.
    void rowCountComesFromTheFiles_data()
    {
        // Four results are stored in every case, so only "as stored" matches the true 7 rows with
        // the trailing row at 6.
        QTest::addColumn<QString>("settings");
        QTest::newRow("as stored") << QStringLiteral("ROW=7\r\nROWEND=6\r\n");
        QTest::newRow("too few") << QStringLiteral("ROW=3\r\nROWEND=2\r\n");
        QTest::newRow("negative") << QStringLiteral("ROW=-5\r\nROWEND=-6\r\n");
        QTest::newRow("too many") << QStringLiteral("ROW=90000\r\nROWEND=3\r\n");
        QTest::newRow("missing") << QString();
    }
    void rowCountComesFromTheFiles()
    {
        QFETCH(QString, settings);
        DataFolder folder;
        folder.writeColumns(storedColumns(
            { "1 01.01.2020 1", "2 02.01.2020 2", "3 03.01.2020 3", "4 04.01.2020 4" }));
        folder.writeSettings(settings);
        StatsTable table;
        folder.load(table);
        QCOMPARE(table.rowCount(), 7);
        QCOMPARE(table.trailingRow(), 6);
        QCOMPARE(columnOf(table, 2).mid(0, 4), (QStringList{"01.01.2020", "02.01.2020", "03.01.2020", "04.01.2020"}));
        // Row 6 was the trailing row. Each saved file then has 8 lines: 2 above the results, 5
        // results and the new trailing row.
        QCOMPARE(table.appendResult(result(7, QStringLiteral("2"))), 6);
        QVERIFY(table.saveColumnFiles(folder.data()));
        for (int c = 0; c < StatsTable::ColumnCount; ++c)
            QCOMPARE(folder.column(c).size(), 8);
    }

    void loadingShowsProgressAndReadsSort()
    {
        DataFolder folder;
        folder.writeSettings(QStringLiteral("ROW=4\r\nROWEND=3\r\nSORT=0\r\n"));
        folder.writeColumns(storedColumns({"1 01.01.2020 1"}));
        StatsTable table;
        RecordingProgress progress;
        // The sink and the spy are attached before loading; otherwise neither would record what
        // the load does.
        table.setProgressSink(&progress);
        QSignalSpy sortSpy(&table, &StatsTable::sortAllowedChanged);
        folder.load(table, QStringLiteral("Петя"));
        QCOMPARE(progress.log.mid(0, 3),
                 (QStringList{"show Загрузка статистики", "lower 0..9 at 0", "step lower"}));
        // One step for each of the nine columns, matching the announced range 0..9.
        QCOMPARE(progress.log.filter(QStringLiteral("step lower")).size(), 9);
        QCOMPARE(progress.log.last(), QStringLiteral("hide"));
        QCOMPARE(progress.busyDepth, 0);
        // SORT=0 switches sorting off, and the signal comes once for the change from the allowed
        // state a new table starts in.
        QVERIFY(!table.sortAllowed());
        QCOMPARE(sortSpy.size(), 1);

        // Loaded once per student.
        progress.log.clear();
        // The false result says that nothing was loaded, and the empty log confirms that no
        // progress window was asked for.
        QVERIFY(!table.ensureLoaded(QStringLiteral("Петя"), folder.data()));
        QVERIFY(progress.log.isEmpty());
    }

    void notLoadedNeverOverwrites()
    {
        DataFolder folder;
        folder.writeSettings(QStringLiteral("ROW=4\r\nROWEND=3\r\n"));
        folder.writeColumns(storedColumns({"1 01.01.2020 1"}));
        const QByteArray before = folder.folder.read(QStringLiteral("Sys/st2.st"));
        StatsTable table;
        // Saving a table that was not loaded reports success but writes nothing. If it wrote its
        // empty cells, the stored results would be lost.
        QVERIFY(table.saveColumnFiles(folder.data()));
        QCOMPARE(folder.folder.read(QStringLiteral("Sys/st2.st")), before);

        // A change of student: saved, emptied, and the next showing loads again, even for the same name.
        folder.load(table, QStringLiteral("Петя"));
        // unload() empties the cells and clears the loaded state. The save that follows must leave
        // the files alone, just like the one before the first load.
        table.unload();
        QVERIFY(!table.isLoaded());
        QCOMPARE(table.cell(2, 2), QString());
        QVERIFY(table.saveColumnFiles(folder.data()));
        QCOMPARE(folder.folder.read(QStringLiteral("Sys/st2.st")), before);
        folder.load(table, QStringLiteral("Петя"));
        QCOMPARE(table.cell(2, 2), QStringLiteral("01.01.2020"));
    }

    void trailingRowFromDamagedSettings_data()
    {
        QTest::addColumn<QString>("stat");
        // Two results are stored, so the true trailing row is 4. The four values lie just past it,
        // far past it, inside the results and below zero.
        QTest::newRow("ROWEND at the row count") << "ROW=5\r\nROWEND=5\r\n";
        QTest::newRow("ROWEND far beyond") << "ROW=5\r\nROWEND=900\r\n";
        QTest::newRow("ROWEND below the last row") << "ROW=5\r\nROWEND=2\r\n";
        QTest::newRow("ROWEND negative") << "ROW=5\r\nROWEND=-3\r\n";
    }
    void trailingRowFromDamagedSettings()
    {
        QFETCH(QString, stat);
        DataFolder folder;
        folder.writeSettings(stat);
        folder.writeColumns(storedColumns({"1 01.01.2020 1", "2 02.01.2020 2"}));
        StatsTable table;
        folder.load(table);
        // No column carries a sort key, so this orders the rows by running number. A wrong
        // trailing row would show here as lost or misplaced results.
        table.sortTable();
        QCOMPARE(table.appendResult(result(4, QStringLiteral("0"))), 4);
        QCOMPARE(table.rowCount(), 6);
        QCOMPARE(table.trailingRow(), 5);
        // Results 1 and 2 keep rows 2 and 3, the new one gets row 4 and number 3, and the trailing
        // row moves on to 5.
        QCOMPARE(numbers(table), QStringLiteral("1 2 3"));
        QCOMPARE(table.cell(2, 5), QStringLiteral("1"));
        QCOMPARE(table.cell(3, 5), QStringLiteral("2"));
        QCOMPARE(table.cell(4, 1), QStringLiteral("4"));
    }

    // Read before the table is loaded, a trailing row at the int limit must not turn the end of the
    // result rows into a far row when sorting.
    void trailingRowAtTheIntLimit_data()
    {
        QTest::addColumn<QString>("rowEnd");
        // The two ends of the int range, where adding or subtracting one in a row calculation
        // would overflow.
        QTest::newRow("int minimum") << "-2147483648";
        QTest::newRow("int maximum") << "2147483647";
    }
    void trailingRowAtTheIntLimit()
    {
        QFETCH(QString, rowEnd);
        StatsTable table;
        IniFile settings;
        settings.parse(QStringLiteral("[STAT]\r\nROW=5\r\nROWEND=") + rowEnd + QStringLiteral("\r\n"));
        QVERIFY(table.readRowCounts(settings));
        // On a table not yet loaded the sort cells are empty. This left click sets column 2
        // ascending and the others to a blank, and only from a blank does the right click below
        // make column 3 a key.
        table.clickSortRow(2, true);
        table.clickSortRow(3, false); // two keys: the second walks the rows to the end
        QCOMPARE(table.rowCount(), 5);
        QCOMPARE(table.appendResult(result(4, QStringLiteral("0"))), 4);
        QCOMPARE(table.rowCount(), 6);
    }

    void badSettingValues()
    {
        StatsTable table;
        IniFile settings;
        settings.parse(u"[STAT]\r\nROW=много\r\nCOLWIDTH3=x1\r\n");
        QString bad;
        // Text that is not a number makes the call fail and hands back the offending value through
        // the second argument. The row count stays at 3.
        QVERIFY(!table.readRowCounts(settings, &bad));
        QCOMPARE(bad, QStringLiteral("много"));
        QVERIFY(!table.readColumnSettings(settings, &bad));
        QCOMPARE(bad, QStringLiteral("x1"));
        QCOMPARE(table.columnWidth(2), 100);
        QCOMPARE(table.rowCount(), 3);

        settings.parse(u"[STAT]\r\nROW=-4\r\n");
        // A negative count is still a number, so the call succeeds, but the table does not go
        // below its three basic rows.
        QVERIFY(table.readRowCounts(settings));
        QCOMPARE(table.rowCount(), 3);
    }

    void settingsRoundTrip()
    {
        StatsTable table;
        IniFile settings;
        // The key "1.5" names a cell by row and column: row 1, the header row, column 5. Column 6
        // has no such key and keeps its default header.
        settings.parse(u"[STAT]\r\nROW=6\r\nROWEND=5\r\n1.5=Ошибки\r\nCOLWIDTH4=33\r\n");
        QVERIFY(table.readRowCounts(settings));
        QVERIFY(table.readColumnSettings(settings));
        QCOMPARE(table.rowCount(), 6);
        QCOMPARE(table.headerText(5), QStringLiteral("Ошибки"));
        QCOMPARE(table.headerText(6), QStringLiteral("Слов"));
        QCOMPARE(table.columnWidth(4), 33);
        // Six rows leave rows 2 to 5 from the first result row on, and these carry the numbers 1
        // to 4 although no column file was loaded.
        QCOMPARE(columnOf(table, 0), (QStringList{"1", "2", "3", "4"}));

        table.setSortAllowed(false);
        IniFile out;
        table.writeSettings(out);
        // The comparison covers the order of the keys as well as their names. Header texts are not
        // among them, which the last check repeats for "1.5".
        QCOMPARE(out.keys(u"STAT"), (QStringList{"ROW", "ROWEND", "COLWIDTH0", "COLWIDTH1", "COLWIDTH2", "COLWIDTH3",
                                                 "COLWIDTH4", "COLWIDTH5", "COLWIDTH6", "COLWIDTH7", "COLWIDTH8",
                                                 "SORT"}));
        QCOMPARE(out.value(u"STAT", u"ROW"), QStringLiteral("6"));
        QCOMPARE(out.value(u"STAT", u"ROWEND"), QStringLiteral("5"));
        QCOMPARE(out.value(u"STAT", u"COLWIDTH4"), QStringLiteral("33"));
        QCOMPARE(out.value(u"STAT", u"SORT"), QStringLiteral("0"));
        QVERIFY(!out.contains(u"STAT", u"1.5"));
    }

    void deletionLock_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("forbidden");
        // A null string tells the test to leave the key out altogether, which must act like "0".
        QTest::newRow("missing") << QString() << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("any other text") << "да" << true;
    }
    void deletionLock()
    {
        QFETCH(QString, stored);
        QFETCH(bool, forbidden);
        IniFile programWide;
        if (!stored.isNull())
            programWide.setValue(u"UPR", u"sd", stored);
        StatsTable table;
        table.readDeletionForbidden(programWide);
        QCOMPARE(table.deletionForbidden(), forbidden);
        IniFile out;
        table.writeDeletionForbidden(out);
        // Whatever text was read, only "1" or "0" is written back, so "да" returns as "1".
        QCOMPARE(out.value(u"UPR", u"sd"), QString(forbidden ? "1" : "0"));
    }

    void appendFindsColumnsByHeader()
    {
        DataFolder folder;
        StatsTable table;
        folder.load(table);
        // Moving a column shifts those between. "Ошибок" goes to position 1 and pushes the rest
        // right, "Время" is still at 8, and the second move places it at 2.
        table.moveColumn(5, 1); // "Ошибок" to the front
        table.moveColumn(8, 2); // "Время" next
        QStringList headers;
        for (int c = 0; c < StatsTable::ColumnCount; ++c)
            headers.append(table.headerText(c));
        QCOMPARE(headers, (QStringList{"№ п/п", "Ошибок", "Время", "Упр.", "Дата", "Ср. скор.", "Ср. ритм.", "Слов",
                                       "Символов"}));
        QCOMPARE(table.columnWidth(1), 70);

        ResultRow row = result(12, QStringLiteral("3"), QStringLiteral("250"));
        row.time = QStringLiteral("00:02:05");
        const int r = table.appendResult(row);
        QCOMPARE(columnOf(table, 0, r).first(), QStringLiteral("1"));
        QStringList cells;
        for (int c = 0; c < StatsTable::ColumnCount; ++c)
            cells.append(table.cell(r, c));
        // The values follow their headers, not the original positions: 3 errors stand in column 1,
        // the time in column 2 and the exercise in column 3.
        QCOMPARE(cells, (QStringList{"1", "3", "00:02:05", "12", "05.03.2011", "250", "90", "10", "50"}));
        QCOMPARE(columnOf(table, 0, r + 1), QStringList{QString()});
    }

    void appendLeavesUnknownHeaderEmpty()
    {
        DataFolder folder;
        folder.writeSettings(QStringLiteral("ROW=3\r\nROWEND=2\r\n1.6=Абзацев\r\n"));
        StatsTable table;
        folder.load(table);
        const int r = table.appendResult(result(1, QStringLiteral("0")));
        // Column 6 has a header from the settings that belongs to no field of a result, so the
        // word count 10 is not written there. Column 7 still gets its 50 characters, so the values
        // do not slip sideways.
        QCOMPARE(table.cell(r, 6), QString());
        QCOMPARE(table.cell(r, 7), QStringLiteral("50"));
    }

    // Results stored with errors 1000, 999, ...: sorted ascending by errors each new one goes to the top.
    void rowLimit()
    {
        QStringList results;
        // Errors fall from 999 for result 1 to 502 for result 498. An ascending sort by errors
        // therefore puts number 498 first, in table row 2.
        for (int i = 1; i <= 498; ++i)
            results.append(QStringLiteral("%1 01.01.2020 %2").arg(i).arg(1000 - i));
        DataFolder folder;
        folder.writeSettings(QStringLiteral("ROW=501\r\nROWEND=500\r\n"));
        folder.writeColumns(storedColumns(results));
        StatsTable table;
        folder.load(table);
        table.clickSortRow(5, true);
        QCOMPARE(table.cell(2, 0), QStringLiteral("498"));
        QSignalSpy selectSpy(&table, &StatsTable::rowSelectionRequested);

        // The returned row is where the result was added, before sorting. With 1 error it then
        // moves to the top, so row 2 shows number 499 although 500 was returned.
        QCOMPARE(table.appendResult(result(1, QStringLiteral("1"))), 500); // the 499th
        QCOMPARE(table.rowCount(), 502);
        QVERIFY(table.sortAllowed());
        QCOMPARE(table.cell(2, 0), QStringLiteral("499"));
        QVERIFY(selectSpy.isEmpty());

        // With the 500th result the table switches sorting off. The result stays at row 501
        // despite having the fewest errors, and the table asks for that row to be selected.
        QCOMPARE(table.appendResult(result(1, QStringLiteral("0"))), 501); // the 500th
        QCOMPARE(table.rowCount(), 503);
        QVERIFY(!table.sortAllowed());
        QCOMPARE(table.cell(501, 0), QStringLiteral("500"));
        QCOMPARE(selectSpy.size(), 1);
        QCOMPARE(selectSpy.first().first().toInt(), 501);

        // Allowing sorting again applies the mark still set on "Ошибок", and the result with 0
        // errors reaches the top.
        table.setSortAllowed(true); // checking it again sorts once
        QCOMPARE(table.cell(2, 0), QStringLiteral("500"));
    }

    void keyPriorityFollowsColumnOrder()
    {
        DataFolder folder;
        folder.writeSettings(QStringLiteral("ROW=8\r\nROWEND=7\r\n"));
        folder.writeColumns(storedColumns(
            {"1 02.01.2020 5", "2 01.01.2020 1", "3 02.01.2020 7", "4 01.01.2020 1", "5 02.01.2020 5"}));
        StatsTable table;
        folder.load(table);
        // Keys rank from left to right by column. Date first puts 2 and 4 (01.01) before 3, 1 and
        // 5 (02.01); within the later date 7 errors come before 5. Equal rows follow their running
        // number.
        table.clickSortRow(2, true);  // "Дата" ascending
        table.clickSortRow(5, false); // "Ошибок" added ...
        table.clickSortRow(5, false); // ... and turned descending
        QCOMPARE(marks(table), QStringLiteral(".>..<..."));
        QCOMPARE(numbers(table), QStringLiteral("2 4 3 1 5"));

        // The mark travels with its column, so errors descending now ranks first: 7 for number 3,
        // 5 for 1 and 5, then 1 for 2 and 4. "Дата" is pushed from position 2 to 3.
        table.moveColumn(5, 1); // "Ошибок" left of "Дата": errors first now
        QCOMPARE(table.headerText(1), QStringLiteral("Ошибок"));
        QCOMPARE(numbers(table), QStringLiteral("3 1 5 2 4"));

        // With sorting off a click only moves the mark; checking "Разрешить сортировку" sorts.
        table.setSortAllowed(false);
        table.clickSortRow(3, true); // "Дата" alone, descending
        QCOMPARE(marks(table), QStringLiteral("..<....."));
        QCOMPARE(numbers(table), QStringLiteral("3 1 5 2 4"));
        table.setSortAllowed(true);
        // Numbers 1, 3 and 5 share a date and come out by running number, not in the order 3 1 5
        // they had before this sort.
        QCOMPARE(numbers(table), QStringLiteral("1 3 5 2 4"));
        table.clickSortRow(3, true); // no key left: back to the order of adding
        QCOMPARE(marks(table), QStringLiteral("........"));
        QCOMPARE(numbers(table), QStringLiteral("1 2 3 4 5"));
    }

    void movingColumnsResortsOnlyWhenPriorityChanges_data()
    {
        QTest::addColumn<QString>("marks"); // columns 1..8
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("sorts");
        // Keys stand at columns 2 and 5. Only a key that crosses another key changes their
        // ranking, so 5 to 1 sorts, while 2 to 1 crosses an unmarked column and does not.
        QTest::newRow("key passes a key") << ".>..<..." << 5 << 1 << true;
        QTest::newRow("key moves right past a key") << ".>..<..." << 2 << 6 << true;
        QTest::newRow("key passes no key") << ".>..<..." << 2 << 1 << false;
        QTest::newRow("unmarked column passes keys") << ".>..<..." << 7 << 1 << false;
        QTest::newRow("no move") << ".>..<..." << 5 << 5 << false;
        QTest::newRow("any text but a blank counts as marked") << ".>.x" << 2 << 4 << true;
    }
    void movingColumnsResortsOnlyWhenPriorityChanges()
    {
        QFETCH(QString, marks);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, sorts);
        DataFolder folder;
        folder.writeSettings(QStringLiteral("ROW=4\r\nROWEND=3\r\n"));
        QList<QStringList> columns = storedColumns({"1 01.01.2020 1"});
        for (int c = 1; c < StatsTable::ColumnCount; ++c) {
            // A pattern shorter than eight characters is filled up with blanks, so ".>.x" marks
            // columns 2 and 4 only.
            const QChar m = c - 1 < marks.size() ? marks[c - 1] : QChar(u'.');
            columns[c][0] = m == u'>' ? markAscending : m == u'<' ? markDescending : m == u'.' ? markNone : QString(m);
        }
        folder.writeColumns(columns);
        StatsTable table;
        RecordingProgress progress;
        table.setProgressSink(&progress);
        folder.load(table);
        // Drops what loading logged, so a "Сортировка" entry found below can come only from the
        // move.
        progress.log.clear();
        table.moveColumn(from, to);
        QCOMPARE(progress.log.contains(QStringLiteral("show Сортировка")), sorts);
    }

    void clicksInSortRow_data()
    {
        QTest::addColumn<QString>("before"); // columns 1..8; "_" an empty cell
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QString>("after");
        // A mark goes from blank to ascending, to descending and back to blank. The left button
        // also clears the other columns' marks; the right button leaves them as they are.
        QTest::newRow("left on empty starts ascending") << "________" << 3 << true << "..>.....";
        QTest::newRow("left makes it the only key") << ".<..>..." << 3 << true << "..>.....";
        QTest::newRow("left moves its own mark on") << ".<..>..." << 2 << true << "........";
        QTest::newRow("left: ascending to descending") << ".>..>..." << 2 << true << ".<......";
        QTest::newRow("right adds a key") << ".<......" << 5 << false << ".<..>...";
        QTest::newRow("right moves the mark on") << ".<..>..." << 5 << false << ".<..<...";
        // An empty cell is not the same as a blank one: here the right click only turns it into a
        // blank, and a further click is needed for ascending.
        QTest::newRow("right on an empty cell gives a blank") << "________" << 5 << false << "____.___";
    }
    void clicksInSortRow()
    {
        QFETCH(QString, before);
        QFETCH(int, column);
        QFETCH(bool, left);
        QFETCH(QString, after);
        // A table never loaded has empty sort-row cells; loaded ones hold the stored marks.
        StatsTable table;
        DataFolder folder;
        // The all-empty pattern skips loading, because an empty sort line in a file would come
        // back as a blank.
        if (before != QStringLiteral("________")) {
            folder.writeSettings(QStringLiteral("ROW=3\r\nROWEND=2\r\n"));
            QList<QStringList> columns = storedColumns({});
            for (int c = 1; c < StatsTable::ColumnCount; ++c) {
                const QChar m = before[c - 1];
                columns[c][0] = m == u'>' ? markAscending : m == u'<' ? markDescending : markNone;
            }
            folder.writeColumns(columns);
            folder.load(table);
        }
        QCOMPARE(marks(table), before.replace(QLatin1Char('_'), QLatin1Char('?')));
        table.clickSortRow(column, left);
        QCOMPARE(marks(table), after.replace(QLatin1Char('_'), QLatin1Char('?')));
    }

    void deleteRows_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("left"); // "number:exercise" of the rows left
        // The trailing row may be part of the selection but is neither removed nor counted, so
        // rows 6 to 6 delete nothing and rows 4 to 6 delete two.
        QTest::newRow("only the trailing row") << 6 << 6 << 0 << "4:3 2:3 3:3 1:3";
        QTest::newRow("three ending with the trailing row") << 4 << 6 << 2 << "4:3 2:3";
        // Rows below the deleted one are numbered by position, row - 1: those that held 3 and 1
        // become 2 and 3. The row above keeps its 4.
        QTest::newRow("one in the middle: rows below renumbered") << 3 << 3 << 1 << "4:3 2:3 3:3";
        QTest::newRow("the first two") << 2 << 3 << 2 << "1:3 2:3";
        QTest::newRow("all with the trailing row") << 2 << 6 << 4 << "";
    }
    void deleteRows()
    {
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(int, deleted);
        QFETCH(QString, left);
        DataFolder folder;
        folder.writeSettings(QStringLiteral("ROW=7\r\nROWEND=6\r\n"));
        // Sorted by something: numbers out of order.
        folder.writeColumns(storedColumns({"4 01.01.2020 1", "2 02.01.2020 2", "3 03.01.2020 3", "1 04.01.2020 4"}));
        StatsTable table;
        folder.load(table);
        const QStringList datesBefore = columnOf(table, 2);
        QCOMPARE(table.deleteRows(top, bottom), deleted);
        QCOMPARE(table.rowCount(), 7 - deleted);
        QCOMPARE(table.trailingRow(), 6 - deleted);
        QStringList got;
        for (int row = 2; row < table.trailingRow(); ++row)
            got.append(table.cell(row, 0) + QLatin1Char(':') + table.cell(row, 1));
        QCOMPARE(got.join(QLatin1Char(' ')), left);
        QCOMPARE(table.cell(table.trailingRow(), 0).trimmed(), QString());
        // The rows that stayed kept their own cells.
        QStringList expectedDates = datesBefore.mid(0, 4);
        // Results start at table row 2, so the row top has index top - 2 in this list. For rows 4
        // to 6, two entries go from index 2 on.
        expectedDates.remove(top - 2, deleted);
        QCOMPARE(columnOf(table, 2).mid(0, table.trailingRow() - 2), expectedDates);
    }

    void copyTwoResults()
    {
        DataFolder folder;
        StatsTable table;
        folder.load(table);
        table.appendResult(result(3, QStringLiteral("1")));
        table.appendResult(result(4, QStringLiteral("2"), QStringLiteral("120")));
        // The text starts with the headers and leaves out the sort row and the trailing row. Cells
        // are parted by tabs and rows by CRLF, with no line break at the end.
        QCOMPARE(table.copyText(),
                 QStringLiteral("№ п/п\tУпр.\tДата\tСр. скор.\tСр. ритм.\tОшибок\tСлов\tСимволов\tВремя\r\n"
                                "1\t3\t05.03.2011\t100\t90\t1\t10\t50\t00:01:00\r\n"
                                "2\t4\t05.03.2011\t120\t90\t2\t10\t50\t00:01:00"));
    }

    void nonNumericKeyKeepsOtherRowsSorted()
    {
        DataFolder folder;
        folder.writeSettings(QStringLiteral("ROW=7\r\nROWEND=6\r\n"));
        folder.writeColumns(
            storedColumns({"1 01.01.2020 x", "2 02.01.2020 1", "3 01.01.2020 9", "4 02.01.2020 8"}));
        StatsTable table;
        folder.load(table);
        table.clickSortRow(2, true);
        table.clickSortRow(5, false);
        // Date groups 1 and 3 before 2 and 4. The "x" is compared only within the first group, and
        // the second is still ordered by errors, 1 before 8.
        QCOMPARE(numbers(table), QStringLiteral("1 3 2 4"));
        QCOMPARE(table.rowCount(), 7);
    }

    void modelFollowsTheTable()
    {
        DataFolder folder;
        folder.writeSettings(QStringLiteral("ROW=5\r\nROWEND=4\r\n"));
        folder.writeColumns(storedColumns({"1 02.01.2020 1", "2 01.01.2020 2"}));
        StatsTable table;
        StatsTableModel model(table);
        // Created before the load so that the tester checks the model's own signals through every
        // later change: load, sort, append, delete and unload.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        folder.load(table);
        // The model leaves out the sort and header rows, so model row r is table row r + 2. Five
        // table rows give three here, the trailing row among them.
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("01.01.2020"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Дата"));
        QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(model.index(0, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

        QSignalSpy headerSpy(&model, &QAbstractItemModel::headerDataChanged);
        // The mark is shown through the header, so a click must announce changed header data as
        // well as reorder the rows. The earlier date, number 2, comes first.
        table.clickSortRow(2, true);
        QCOMPARE(model.headerData(2, Qt::Horizontal, StatsTableModel::SortMarkRole).toString(), markAscending);
        QVERIFY(!headerSpy.isEmpty());
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("2"));
        table.appendResult(result(5, QStringLiteral("0")));
        QCOMPARE(model.rowCount(), 4);
        // Both arguments are table rows, not model rows: 2 and 3 are the first two results. One
        // result and the trailing row remain.
        table.deleteRows(2, 3);
        QCOMPARE(model.rowCount(), 2);
        // Unloading empties the cells but keeps the number of rows. Only the first-run state
        // brings the model down to the trailing row alone.
        table.unload();
        QCOMPARE(model.rowCount(), 2);
        table.applyFirstRunState();
        QCOMPARE(model.rowCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestStatsTable)
#include "test_stats_table.moc"
