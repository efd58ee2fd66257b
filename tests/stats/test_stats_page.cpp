/*
 * Drives the statistics page and the progress window through real widgets and checks what the user
 * would see. Most tests build a fixture that writes column files and a settings file to a folder,
 * reads the settings into a table and shows the page over it. Simulated clicks, drags and keys
 * then go in at the widgets, and results are read back from the grid's model or straight from the
 * table. Table rows 0 and 1 are the sort marks and headers, so grid row 0 is table row 2.
 */
#include "platform/IniFile.h"
#include "platform/ScriptedPrompts.h"
#include "platform/TextFiles.h"
#include "stats/ResultRow.h"
#include "stats/StatsTable.h"
#include "stats/widgets/ProgressWindow.h"
#include "stats/widgets/StatsHeaderView.h"
#include "stats/widgets/StatsPage.h"
#include "support/TestFolder.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// A student's data folder with a stored table of results "number exercise errors".
struct Fixture
{
    TestFolder folder;
    StatsTable table;
    ScriptedPrompts prompts;
    // The page is built from the table and the prompts, so it must be declared after them; it is
    // then also destroyed before them.
    StatsPage page{table, prompts};

    explicit Fixture(const QStringList &results)
    {
        const QStringList headers = StatsTable::defaultHeaders();
        QList<QStringList> columns(StatsTable::ColumnCount);
        // Each column file starts with its sort mark, here a blank, and then its header text.
        for (int c = 0; c < StatsTable::ColumnCount; ++c)
            columns[c] = {QStringLiteral(" "), headers[c]};
        for (const QString &r : results) {
            const QStringList p = r.split(QLatin1Char(' '));
            // Each result needs three parts, as they are indexed unchecked: "1 3 5" gives row
            // number 1, exercise 3 in column 1 and 5 errors in column 5. The other cells are the
            // same for all results.
            const QStringList cells = {p[0], p[1], QStringLiteral("05.03.2011"), QStringLiteral("100"),
                                       QStringLiteral("90"), p[2], QStringLiteral("10"), QStringLiteral("50"),
                                       QStringLiteral("00:01:00")};
            for (int c = 0; c < StatsTable::ColumnCount; ++c)
                columns[c].append(cells[c]);
        }
        for (int c = 0; c < StatsTable::ColumnCount; ++c) {
            // The empty last line is the trailing row that follows the results.
            columns[c].append(QString());
            textfiles::writeLines(data() + QLatin1Char('/') + StatsTable::columnFileName(c), columns[c]);
        }
        // Two header rows and the trailing row come on top of the results: two results give ROW=5
        // and ROWEND=4, the index of the trailing row.
        const int rows = int(results.size()) + 3;
        folder.write(QStringLiteral("Sys/sys.ini"),
                     QStringLiteral("[STAT]\r\nROW=%1\r\nROWEND=%2\r\n").arg(rows).arg(rows - 1).toLatin1());
        IniFile settings(folder.path(QStringLiteral("Sys/sys.ini")));
        settings.load();
        table.resetTrailingRow();
        table.readRowCounts(settings);
        table.readColumnSettings(settings);
        page.resize(1000, 500);
        page.show();
        // This is the only call that hands over the data folder, so the files must be written and
        // the settings read before it.
        page.pageShown(QString(), data());
    }
    QString data() const { return folder.path(QStringLiteral("Sys")); }
    // Gives null when no child has both this name and this type; most callers use the result
    // unchecked.
    template<typename T>
    T *find(const char *name) const
    {
        return page.findChild<T *>(QLatin1String(name));
    }
    // Joins the displayed cells of one column with blanks, top to bottom, leaving out the last row
    // because it is the trailing one.
    QString column(int column) const
    {
        QStringList cells;
        const QAbstractItemModel *model = page.grid()->model();
        for (int row = 0; row < model->rowCount() - 1; ++row)
            cells.append(model->index(row, column).data().toString());
        return cells.join(QLatin1Char(' '));
    }
    void clickSortRow(int column, Qt::MouseButton button = Qt::LeftButton)
    {
        // The event goes to the viewport, as the header is a scroll area and its cell rectangles
        // are measured there.
        QTest::mouseClick(page.header()->viewport(), button, {}, page.header()->sortCellRect(column).center());
    }
};

} // namespace

// Every test builds its own widgets, so none depends on another's table. The clipboard and the
// override cursor belong to the whole application and do carry over.
class TestStatsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheTable()
    {
        Fixture f({"1 3 5", "2 7 1"});
        auto *grid = f.find<QTableView>("StringGrid1");
        QVERIFY(grid);
        QCOMPARE(grid->model()->rowCount(), 3); // two results and the trailing row
        QCOMPARE(f.column(1), QStringLiteral("3 7"));
        QCOMPARE(grid->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Ошибок"));
        QCOMPARE(grid->rowHeight(0), 22);
        QCOMPARE(grid->font().pixelSize(), 17);
        QCOMPARE(grid->horizontalHeader()->height(), 44);
        QVERIFY(grid->columnWidth(2) >= 100); // the default, or what the font needs
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid->maximumWidth(), grid->horizontalHeader()->length() + 50);
        QVERIFY(f.find<QPlainTextEdit>("MemoStatHelp")->toPlainText().endsWith(u"столбец cортировки\n "));
        QVERIFY(f.find<QCheckBox>("CheckBox1")->isChecked());
    }

    void clickInSortRowSorts()
    {
        Fixture f({"1 3 5", "2 7 1", "3 4 9"});
        f.clickSortRow(5); // "Ошибок" ascending
        QCOMPARE(f.table.sortMark(5), QStringLiteral("  >>"));
        // Errors 5, 1 and 9 belong to numbers 1, 2 and 3, so ascending errors give 2 1 3.
        QCOMPARE(f.column(0), QStringLiteral("2 1 3"));
        f.clickSortRow(1, Qt::RightButton); // "Упр." added as a further key
        QCOMPARE(f.table.sortMark(1), QStringLiteral("  >>"));
        QCOMPARE(f.table.sortMark(5), QStringLiteral("  >>"));
        // Exercises 3, 7 and 4 now decide the order, giving 1 3 2; with errors still as the first
        // key it would have stayed 2 1 3.
        QCOMPARE(f.column(0), QStringLiteral("1 3 2"));

        // The lower header row is no sort row.
        const QRect lower = f.page.header()->headerCellRect(5);
        QTest::mouseClick(f.page.header()->viewport(), Qt::LeftButton, {}, lower.center());
        QCOMPARE(f.table.sortMark(5), QStringLiteral("  >>"));

        // With "Разрешить сортировку" off a click moves the mark only; on again, it sorts.
        auto *sortAllowed = f.find<QCheckBox>("CheckBox1");
        sortAllowed->click();
        QVERIFY(!f.table.sortAllowed());
        f.clickSortRow(5);
        QCOMPARE(f.table.sortMark(5), QStringLiteral("  <--"));
        QCOMPARE(f.column(0), QStringLiteral("1 3 2"));
        sortAllowed->click();
        // Descending errors 9, 5, 1 give 3 1 2. The exercise key no longer takes part, since the
        // plain left click replaced the set of keys.
        QCOMPARE(f.column(0), QStringLiteral("3 1 2"));
    }

    void draggingAColumnMovesItsCells()
    {
        Fixture f({"1 3 5"});
        StatsHeaderView *header = f.page.header();
        const int errorsWidth = header->sectionSize(5);
        const QPoint from = header->headerCellRect(5).center();
        const QPoint to = header->headerCellRect(1).topLeft() + QPoint(5, 10);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(header->viewport(), (from + to) / 2);
        QTest::mouseMove(header->viewport(), to);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(f.table.headerText(1), QStringLiteral("Ошибок"));
        QCOMPARE(f.column(1), QStringLiteral("5"));
        // The drag reorders the table's columns, not the view's sections, so logical and visual
        // index must still agree afterwards.
        QCOMPARE(header->logicalIndex(1), 1); // the header shows the table's own order
        QCOMPARE(f.page.grid()->columnWidth(1), errorsWidth);
        // The table keeps its own width of 70, while the grid may show more if the font needs it;
        // hence the shown width is compared with the one measured before the drag.
        QCOMPARE(f.table.columnWidth(1), 70);

        // The fixed column stays where it is.
        header->moveSection(3, 0);
        QCOMPARE(f.table.headerText(0), QStringLiteral("№ п/п"));
        QCOMPARE(header->logicalIndex(0), 0);
    }

    void deleteRowsAsks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("OK") << true << "1 2";
        QTest::newRow("Cancel") << false << "1 2 3 4";
    }
    void deleteRowsAsks()
    {
        QFETCH(bool, answer);
        QFETCH(QString, numbers);
        Fixture f({"1 3 5", "2 7 1", "3 4 9", "4 2 2"});
        QTableView *grid = f.page.grid();
        // Grid rows 2 to 4 hold numbers 3 and 4 and the trailing row. In table rows that is 4 to
        // 6, both ends included.
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(2, 0), grid->model()->index(4, 8)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(f.page.selectedRows(), std::optional(std::pair(4, 6)));
        // The answer must be queued before the click, because the question is asked while the
        // click is handled.
        f.prompts.push(answer);
        QTest::mouseClick(f.find<QPushButton>("BitBtn6"), Qt::LeftButton);
        QCOMPARE(f.prompts.texts(), QStringList{"Удалить выделенные строки?"});
        // With OK the trailing row survives although it was selected: had it gone, column() would
        // have dropped number 2 as the last row.
        QCOMPARE(f.column(0), numbers);
    }

    void deletionLockIsForTeachers()
    {
        Fixture f({"1 3 5"});
        auto *lock = f.find<QCheckBox>("CheckBox6");
        auto *deleteButton = f.find<QPushButton>("BitBtn6");
        QVERIFY(!lock->isVisible());
        f.page.pageShown(QStringLiteral("Учитель Анна"), f.data());
        QVERIFY(lock->isVisible());
        lock->click();
        QVERIFY(f.table.deletionForbidden());
        QVERIFY(!deleteButton->isVisible());
        // The lock is the table's state, not the user's: after the change of user the box is
        // hidden, but deletion stays forbidden.
        f.page.pageShown(QStringLiteral("Петя"), f.data());
        QVERIFY(!lock->isVisible());
        QVERIFY(!deleteButton->isVisible());
        // Changed at the table, not through the box, so this checks that the page follows the
        // table, even for a hidden box.
        f.table.setDeletionForbidden(false);
        QVERIFY(deleteButton->isVisible());
        QVERIFY(!lock->isChecked());
    }

    void copyLabelFillsClipboard()
    {
        Fixture f({"1 3 5", "2 7 1"});
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(f.find<QLabel>("Label9"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), f.table.copyText());
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(u"№ п/п\tУпр."));
    }

    // Reached by Tab, the command runs with Enter or Space as with a click.
    void copyLabelTakesTheKeyboard_data()
    {
        // QFETCH needs exactly the type declared here, so the keys are stored as int and cast back
        // when used.
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void copyLabelTakesTheKeyboard()
    {
        QFETCH(int, key);
        Fixture f({"1 3 5", "2 7 1"});
        auto *label = f.find<QLabel>("Label9");
        QVERIFY(label->focusPolicy() & Qt::TabFocus);
        // Both data rows copy the same text, so without this the second could pass on what the
        // first left behind.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(label, Qt::Key(key));
        QCOMPARE(QGuiApplication::clipboard()->text(), f.table.copyText());
    }

    void appendWithSortingOffSelectsTheNewRow()
    {
        Fixture f({"1 3 5", "2 7 1"});
        f.find<QCheckBox>("CheckBox1")->click();
        ResultRow row;
        row.exercise = 9;
        row.date = QDate(2011, 3, 5);
        row.errors = QStringLiteral("0");
        f.table.appendResult(row);
        // The two results fill table rows 2 and 3, so the new one lands in row 4, ahead of the
        // trailing row.
        QCOMPARE(f.page.selectedRows(), std::optional(std::pair(4, 4)));
        QCOMPARE(f.column(1), QStringLiteral("3 7 9"));
    }

    void totalsAndChartNeedAResult()
    {
        Fixture empty({});
        // A spy records only what is emitted after its construction, so both must exist before the
        // clicks.
        QSignalSpy totals(&empty.page, &StatsPage::totalsRequested);
        QSignalSpy chart(&empty.page, &StatsPage::chartRequested);
        empty.find<QPushButton>("BitBtn12")->click();
        empty.find<QPushButton>("BitBtn11")->click();
        QVERIFY(totals.isEmpty() && chart.isEmpty());
        Fixture one({"1 3 5"});
        QSignalSpy totalsOne(&one.page, &StatsPage::totalsRequested);
        one.find<QPushButton>("BitBtn12")->click();
        QCOMPARE(totalsOne.size(), 1);
    }

    void progressWindow()
    {
        ProgressWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("TForm4"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Прогресс"));
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        window.showProgress(QStringLiteral("Сортировка"));
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Сортировка"));
        // From 0 in steps of 1, two steps reach the upper end of 2.
        window.setBar(ProgressSink::Bar::Upper, 0, 2, 1);
        window.stepBar(ProgressSink::Bar::Upper);
        window.stepBar(ProgressSink::Bar::Upper);
        QCOMPARE(window.upperBar()->value(), 2);
        window.setBusy(true);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        window.setBusy(false);
        // Override cursors form a stack, so a null pointer here shows that setBusy(false) took off
        // everything setBusy(true) had put on.
        QVERIFY(!QGuiApplication::overrideCursor());
        window.hideProgress();
        QVERIFY(!window.isVisible());
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestStatsPage)
#include "test_stats_page.moc"
