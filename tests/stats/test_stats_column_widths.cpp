#include "platform/IniFile.h"
#include "platform/ScriptedPrompts.h"
#include "stats/ExerciseNames.h"
#include "stats/ResultRow.h"
#include "stats/StatsTable.h"
#include "stats/widgets/StatsHeaderView.h"
#include "stats/widgets/StatsPage.h"

#include <QDate>
#include <QFontMetricsF>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QtMath>

namespace {

int textWidth(const QWidget *widget, const QString &text)
{
    return qCeil(QFontMetricsF(widget->font()).horizontalAdvance(text));
}

// The page over a table whose settings are this text of a settings file.
struct WidthFixture
{
    StatsTable table;
    ScriptedPrompts prompts;
    StatsPage page { table, prompts };

    explicit WidthFixture(const QString &settingsText)
    {
        IniFile settings;
        settings.parse(settingsText);
        table.applyFirstRunState();
        table.readColumnSettings(settings);
        page.resize(1100, 500);
        page.show();
    }

    int column(const QString &header) const { return header == u"№ п/п" ? 0 : table.columnOfHeader(header); }
    int shownWidth(const QString &header) const { return page.grid()->columnWidth(column(header)); }

    // The width a cell gives its text: the grid line and the text margins of the view's style come off.
    int cellTextRoom(const QString &header) const
    {
        const QTableView *grid = page.grid();
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        return shownWidth(header) - (grid->showGrid() ? 1 : 0) - 2 * margin;
    }
    int headerTextRoom(const QString &header) const
    {
        const StatsHeaderView *h = page.header();
        return shownWidth(header) - 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    }
};

} // namespace

class TestStatsColumnWidths : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultWidthsFitHeaderAndValue_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("value");
        const QString firstRun;
        // A settings file of an earlier run holds the default widths it was given.
        const QString stored = QStringLiteral("[STAT]\r\nCOLWIDTH2=100\r\nCOLWIDTH8=80\r\n");
        QTest::newRow("date") << firstRun << "Дата"
                              << "31.12.2026";
        QTest::newRow("time") << firstRun << "Время"
                              << "00:00:00";
        QTest::newRow("date, stored default") << stored << "Дата"
                                              << "31.12.2026";
        QTest::newRow("time, stored default") << stored << "Время"
                                              << "00:00:00";
        QTest::newRow("exercise") << firstRun << "Упр."
                                  << "100";
        QTest::newRow("speed") << firstRun << "Ср. скор."
                               << "3000";
        QTest::newRow("rhythm") << firstRun << "Ср. ритм."
                                << "100";
        QTest::newRow("errors") << firstRun << "Ошибок"
                                << "1000";
        QTest::newRow("words") << firstRun << "Слов"
                               << "9999";
        QTest::newRow("characters") << firstRun << "Символов"
                                    << "99999";
        QTest::newRow("row number") << firstRun << "№ п/п"
                                    << "9999";
    }
    void defaultWidthsFitHeaderAndValue()
    {
        QFETCH(QString, settings);
        QFETCH(QString, header);
        QFETCH(QString, value);
        WidthFixture f(settings);
        QVERIFY(f.column(header) >= 0);
        QVERIFY2(f.cellTextRoom(header) >= textWidth(f.page.grid(), value),
            qPrintable(QStringLiteral("%1 is %2 wide").arg(header).arg(f.shownWidth(header))));
        QVERIFY2(f.headerTextRoom(header) >= textWidth(f.page.header(), header),
            qPrintable(QStringLiteral("%1 is %2 wide").arg(header).arg(f.shownWidth(header))));
        // The grid leaves no band of its own width unused to the right of its columns.
        QVERIFY(f.page.grid()->maximumWidth() >= f.page.header()->length());
        // What the user did not choose is not written back as a choice.
        QCOMPARE(f.table.columnWidth(f.column(header)), StatsTable::defaultWidths().value(f.column(header)));
    }

    // The drill of the weakest keys has a name, not a number: its row's cell shows the name whole.
    void namedExerciseFitsItsCell()
    {
        WidthFixture f(QString {});
        ResultRow row;
        row.exercise = stats::WeakKeysExercise;
        row.date = QDate(2026, 3, 1);
        row.time = QStringLiteral("00:01:00");
        f.table.appendResult(row);
        const QString name = stats::exerciseCell(stats::WeakKeysExercise);
        QVERIFY(f.cellTextRoom(QStringLiteral("Упр.")) >= textWidth(f.page.grid(), name));
        QCOMPARE(f.table.columnWidth(f.column(QStringLiteral("Упр."))), StatsTable::defaultWidths().value(1));
    }

    void chosenWidthIsKept()
    {
        WidthFixture f(QStringLiteral("[STAT]\r\nCOLWIDTH2=60\r\nCOLWIDTH8=45\r\n"));
        QCOMPARE(f.shownWidth(QStringLiteral("Дата")), 60);
        QCOMPARE(f.shownWidth(QStringLiteral("Время")), 45);

        // A width the user drags is the table's width from then on.
        f.page.header()->resizeSection(f.column(QStringLiteral("Ошибок")), 140);
        QCOMPARE(f.table.columnWidth(f.column(QStringLiteral("Ошибок"))), 140);
        QCOMPARE(f.shownWidth(QStringLiteral("Ошибок")), 140);
    }

    void movedColumnKeepsFitting()
    {
        WidthFixture f(QString {});
        const int room = textWidth(f.page.grid(), QStringLiteral("31.12.2026"));
        f.table.moveColumn(2, 6); // "Дата" now stands where "Слов" stood
        QCOMPARE(f.column(QStringLiteral("Дата")), 6);
        QVERIFY(f.cellTextRoom(QStringLiteral("Дата")) >= room);
        QVERIFY(f.shownWidth(QStringLiteral("Слов")) < f.shownWidth(QStringLiteral("Дата")));
    }
};

QTEST_MAIN(TestStatsColumnWidths)
#include "test_stats_column_widths.moc"
