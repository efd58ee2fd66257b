/*
 * Drives the per-key statistics tab through a real main window. A test puts a key file into Sys,
 * opens the window through AppFixture, brings up the tab and then checks the tables, the note, the
 * buttons or the file as saved. The key file has to be in place before the statistics are first
 * needed, because they are loaded late and stay in memory until the settings are saved. Two tests
 * go further and press the drill button, following what it does to the running exercise and to the
 * general statistics.
 */
#include "app/AppFixture.h"
#include "frame/widgets/Shell.h"
#include "keystats/KeyStats.h"
#include "keystats/WeakKeysText.h"
#include "keystats/widgets/KeyStatsPanel.h"
#include "platform/TextFiles.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

QTabWidget *statsTabs(MainWindow *w)
{
    return w->findChild<QTabWidget *>(QStringLiteral("PageControl2"));
}

// Shows the page "Статистика" on the tab "По клавишам" and returns its panel.
KeyStatsPanel *showKeyTab(MainWindow *w)
{
    // The page and the tab are switched first and the panel is looked up last: a window that has
    // only opened an exercise has no KeyStatsPanel child yet, as
    // typedKeysAreSavedWithTheSettings() checks.
    w->context().pages->showPage(Page::Statistics);
    QTabWidget *tabs = statsTabs(w);
    tabs->setCurrentWidget(w->findChild<QWidget *>(QStringLiteral("TabKeyStats")));
    return w->findChild<KeyStatsPanel *>();
}

// Reads what is on disk, not the totals in memory, so saveSettings() has to run first for new
// presses or a clearing to show. The lines come back without their line endings.
QStringList keyFile(const AppFixture &f)
{
    return textfiles::readLines(f.folder.path(QStringLiteral("Sys/") + KeyStats::fileName())).lines;
}

} // namespace

// Each test builds its own AppFixture, so the key file and the scripted answers of one test cannot
// reach the next.
class TestKeyStatsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Keys typed in an exercise reach the totals; the file is read only when needed and written
    // with the settings.
    void typedKeysAreSavedWithTheSettings()
    {
        AppFixture f;
        // After the key's name and the 0 come presses, errors, summed time in milliseconds and the
        // number of timed presses: here 4 presses, no error, 800 ms over 4 timed ones.
        f.folder.write(QStringLiteral("Sys/") + KeyStats::fileName(), "ru AC03 0 4 0 800 4\r\n");
        MainWindow *w = f.openExercise1(QStringLiteral("фыва олдж"));
        QVERIFY(!part<KeyStats>(w).loaded());
        QVERIFY(!w->findChild<KeyStatsPanel *>());

        // «у» is struck where the exercise wants «в»; the error must be charged to the key that
        // was due, AC03, and not to the one that was hit.
        f.typeTimed(QStringLiteral("фыуа "), 200);
        QVERIFY(!part<KeyStats>(w).loaded());
        QVERIFY(w->saveSettings());
        // Saving merges the file with the new presses. AC03 goes from 4 presses, 0 errors, 800 ms,
        // 4 timed to 5, 1, 1000, 5. AC01 was the first key struck, so there is no interval to time
        // and its last two fields stay 0. The blank counts as a key too, as SPCE.
        QCOMPARE(keyFile(f),
            (QStringList { "ru AC01 0 1 0 0 0", "ru AC02 0 1 0 200 1", "ru AC03 0 5 1 1000 5",
                "ru AC04 0 1 0 200 1", "ru SPCE 0 1 0 200 1" }));
    }

    void tabShowsTheTotals()
    {
        AppFixture f;
        f.folder.write(
            QStringLiteral("Sys/") + KeyStats::fileName(), "ru AC03 0 4 1 800 4\r\nru AC01 0 9 0 900 9\r\n");
        MainWindow *w = f.open();
        QStringList titles;
        for (int i = 0; i < statsTabs(w)->count(); ++i)
            titles.append(statsTabs(w)->tabText(i));
        QVERIFY(titles.contains(QStringLiteral("По клавишам")));

        KeyStatsPanel *panel = showKeyTab(w);
        QVERIFY(panel);
        QAbstractItemModel *keys = panel->keyTable()->model();
        QCOMPARE(keys->rowCount(), 2);
        // Sorted by error share, the weaker key comes first.
        panel->keyTable()->sortByColumn(KeyStatsPanel::ShareColumn, Qt::DescendingOrder);
        // «В» has 1 error in 4 presses, 25.0 percent, against 0 in 9 for «Ф». Sorted by presses
        // the order turns round, 9 before 4.
        QCOMPARE(keys->index(0, KeyStatsPanel::KeyColumn).data().toString(), QStringLiteral("В"));
        QCOMPARE(keys->index(0, KeyStatsPanel::ShareColumn).data().toString(), QStringLiteral("25.0"));
        panel->keyTable()->sortByColumn(KeyStatsPanel::PressesColumn, Qt::DescendingOrder);
        QCOMPARE(keys->index(0, KeyStatsPanel::KeyColumn).data().toString(), QStringLiteral("Ф"));
        // Both keys are struck by the left hand's fingers; the left pinky has «Ф».
        QAbstractItemModel *fingers = panel->fingerTable()->model();
        QCOMPARE(fingers->index(0, 0).data().toString(), QStringLiteral("Левый мизинец"));
        QCOMPARE(fingers->index(0, 1).data().toString(), QStringLiteral("9"));
    }

    // Both tables beside the map show every column whole, with no scroll to the side.
    void tablesFitTheTab_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("the first start's size") << QSize(1125, 700);
        QTest::newRow("1280×800") << QSize(1280, 800);
    }
    void tablesFitTheTab()
    {
        QFETCH(QSize, window);
        AppFixture f;
        // Long numbers, so that the columns are tested with wide contents as well as with their
        // captions.
        f.folder.write(QStringLiteral("Sys/") + KeyStats::fileName(), "ru AC03 0 4123 1234 876000 4000\r\n");
        MainWindow *w = f.open();
        w->resize(window);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        KeyStatsPanel *panel = showKeyTab(w);
        // Lets the pending layout and resize events run; the section sizes read below would
        // otherwise be those from before the tab was shown.
        QCoreApplication::processEvents();
        for (QTableView *table : { panel->keyTable(), panel->fingerTable() }) {
            QVERIFY2(!table->horizontalScrollBar()->isVisible(), qPrintable(table->objectName()));
            const QHeaderView *header = table->horizontalHeader();
            // The style leaves this margin on both sides of a caption, hence twice.
            const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int i = 0; i < header->count(); ++i) {
                const QString caption = table->model()->headerData(i, Qt::Horizontal).toString();
                int widest = 0;
                // A caption may be broken over several lines, so its width is that of its longest
                // line and not of the whole string.
                for (const QString &line : caption.split(QLatin1Char('\n')))
                    widest = qMax(widest, header->fontMetrics().horizontalAdvance(line));
                QVERIFY2(header->sectionSize(i) >= widest + margins, qPrintable(caption));
                // The right edge of the column has to lie inside the viewport: a section at 180
                // that is 60 wide needs a viewport of at least 240.
                QVERIFY2(header->sectionViewportPosition(i) + header->sectionSize(i) <= header->viewport()->width(),
                    qPrintable(caption));
            }
        }
    }

    // Without word order no key is counted, and the tab says why.
    void tabSaysWhenNothingIsCounted()
    {
        AppFixture f;
        MainWindow *w = f.open();
        part<TextOptions>(w).wordOrderAction()->setChecked(false);
        KeyStatsPanel *panel = showKeyTab(w);
        // isVisibleTo() asks whether the note would show if the panel did, so the check does not
        // depend on the window being on the screen.
        QVERIFY(panel->note()->isVisibleTo(panel));
        QVERIFY(panel->note()->text().contains(QStringLiteral("уч. слов")));
        part<TextOptions>(w).wordOrderAction()->setChecked(true);
        QVERIFY(!panel->note()->isVisibleTo(panel));
    }

    void damagedFileIsReported()
    {
        AppFixture f;
        f.folder.write(
            QStringLiteral("Sys/") + KeyStats::fileName(), "ru AC01 0 9 0 900 9\r\nчто-то не то\r\n");
        MainWindow *w = f.open();
        QVERIFY(showKeyTab(w));
        // The number in brackets is the count of lines that could not be read: one of the two
        // here. The good line must survive, as the next check shows.
        QVERIFY2(w->context().status->statusText().contains(QStringLiteral("(1)")),
            qPrintable(w->context().status->statusText()));
        QCOMPARE(part<KeyStats>(w).toLines(), QStringList { "ru AC01 0 9 0 900 9" });
    }

    void clearingAsksFirst()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/") + KeyStats::fileName(), "ru AC01 0 9 0 900 9\r\n");
        MainWindow *w = f.open();
        KeyStatsPanel *panel = showKeyTab(w);
        // No answer is scripted for this click, which counts as a refusal: the question is
        // recorded and the totals stay.
        panel->clearButton()->click();
        QCOMPARE(f.prompts.records().last().kind, QStringLiteral("question"));
        QVERIFY(!part<KeyStats>(w).isEmpty());
        f.prompts.push(true);
        panel->clearButton()->click();
        QVERIFY(part<KeyStats>(w).isEmpty());
        QCOMPARE(panel->keyTable()->model()->rowCount(), 0);
        // Clearing empties the totals in memory; the file follows with the next saving of the
        // settings.
        QVERIFY(w->saveSettings());
        QCOMPARE(keyFile(f), QStringList());
    }

    // The drill types words of the exercise's letters that hold its weakest keys, and its result
    // goes into the general statistics.
    void drillOfTheWeakestKeys()
    {
        AppFixture f;
        // «в» and «н» are weak; «ж» is weaker but not in the exercise.
        f.folder.write(QStringLiteral("Sys/") + KeyStats::fileName(),
            "ru AC03 0 10 5 2000 10\r\nru AD06 0 10 4 2000 10\r\nru AC10 0 10 9 2000 10\r\n"
            "ru AC04 0 10 0 2000 10\r\nru AC09 0 10 0 2000 10\r\nru AC07 0 10 0 2000 10\r\n");
        // The exercise has the letters в, о, д, а, н. By error share «ж» leads with 9 of 10, then
        // «в» with 5 and «н» with 4, so a drill that ignored the exercise's letters would show
        // «ж».
        MainWindow *w = f.openExercise1(QStringLiteral("вода два над она"));
        KeyStatsPanel *panel = showKeyTab(w);
        panel->drillButton()->click();

        ExerciseRunner &runner = part<ExerciseRunner>(w);
        // The drill runs under a number of its own, so that it is told apart from exercise 1,
        // which was open before.
        QCOMPARE(runner.runningExercise(), weakkeys::ExerciseNumber);
        QCOMPARE(w->context().pages->currentPage(), Page::Execution);
        const QString text = part<TypingSession>(w).display().text();
        QVERIFY(!text.isEmpty());
        // Capitals are let through by their lower-case form, since a word may begin with one.
        for (QChar c : text)
            QVERIFY2(QStringLiteral("вода нт").contains(c) || QStringLiteral("вода нт").contains(c.toLower()),
                qPrintable(text));
        QVERIFY(text.contains(u'в') && text.contains(u'н'));
        QVERIFY(!text.contains(u'ж'));

        // Made again while it runs, the drill keeps the letters of the exercise it was made for.
        panel->drillButton()->click();
        QVERIFY(!part<TypingSession>(w).display().text().contains(u'ж'));

        // One word is typed before the finish, so the drill ends with a result to record.
        f.typeTimed(part<TypingSession>(w).wordList().first() + QLatin1Char(' '), 200);
        auto *finish = w->findChild<QPushButton *>(QStringLiteral("BitBtn4"));
        QCOMPARE(finish->text(), QStringLiteral("Закончить упражнение «Слабые клавиши»"));
        finish->click();
        const StatsTable &table = part<StatsTable>(w);
        // The rows are searched for the drill's name instead of reading a fixed row, so the test
        // does not depend on where the result is placed.
        bool recorded = false;
        for (int r = StatsTable::FirstResultRow; r < table.rowCount(); ++r)
            recorded = recorded
                || table.cell(r, table.columnOfHeader(u"Упр.")) == QStringLiteral("Слабые клавиши");
        QVERIFY(recorded);
    }

    void noDrillWithoutPresses()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("вода"));
        // With no presses counted there is no weakest key to choose: the pupil gets a message and
        // exercise 1 runs on.
        showKeyTab(w)->drillButton()->click();
        QCOMPARE(f.prompts.records().last().kind, QStringLiteral("information"));
        QCOMPARE(part<ExerciseRunner>(w).runningExercise(), 1);
    }
};

QTEST_MAIN(TestKeyStatsPage)
#include "test_key_stats_page.moc"
