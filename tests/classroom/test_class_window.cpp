/*
 * Runs the class window inside a real main window, started on a copy of a prepared class folder.
 * Each test copies the folder, makes its changes to the files, opens the program, loads a user and
 * only then opens the class through the file menu, because the menu decides who may do so. The
 * tests then compare the views, the files on disk and the recorded prompts with what the prepared
 * class should give. Answers to dialogs are queued before the click that asks for them, in the
 * order they will be asked.
 */
#include "ClassFixture.h"
#include "app/AppFixture.h"
#include "charts/ChartSettings.h"
#include "charts/widgets/SeriesChart.h"
#include "charts/widgets/StatsChartWindow.h"
#include "classroom/ClassModels.h"
#include "classroom/ClassOverview.h"
#include "classroom/widgets/ClassWindow.h"
#include "frame/widgets/Shell.h"
#include "platform/IniFile.h"
#include "platform/TextFiles.h"
#include "stats/ResultRow.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

namespace {

// Folder names under Sys that pupilFiles compares; a change in a folder not named here goes
// unnoticed by that comparison.
const QStringList ClassPupils { "Аня", "Боря", "Вера", "Гена", "Ученик2" };

QAction *classAction(MainWindow *w)
{
    return w->actions()->action(QStringLiteral("NClass"));
}

// The file menu as the user opens it: who may open the class is asked then.
void openFileMenu(MainWindow *w)
{
    // Emitting the signal runs the handlers connected to the menu without popping it up on the
    // screen.
    Q_EMIT w->actions()->menu(MenuId::File)->aboutToShow();
}

ClassWindow *classWindowOf(MainWindow *w)
{
    // A window that exists but is hidden counts as not open, so null means either never created or
    // closed.
    auto *window = w->findChild<ClassWindow *>(QStringLiteral("TFormClass"));
    return window && window->isVisible() ? window : nullptr;
}

ClassWindow *openClass(MainWindow *w)
{
    // The menu comes first because the action's state is settled there, and trigger() does nothing
    // on a disabled action. A refusal shows up as a null result.
    openFileMenu(w);
    classAction(w)->trigger();
    return classWindowOf(w);
}

QStringList column(const QAbstractItemModel *model, int column)
{
    QStringList cells;
    // Rows are read in the model's own order, so a view's model gives the cells as sorted and
    // filtered at that moment.
    for (int r = 0; r < model->rowCount(); ++r)
        cells.append(model->index(r, column).data().toString());
    return cells;
}

// Every file of the pupils' folders: what the class window must never touch.
QMap<QString, QPair<QByteArray, QDateTime>> pupilFiles(const AppFixture &f)
{
    QMap<QString, QPair<QByteArray, QDateTime>> files;
    for (const QString &name : ClassPupils)
        files.insert(snapshot(f.folder.path(QStringLiteral("Sys/") + name)));
    // The entries hold a time beside the bytes, so even a rewrite with identical content can make
    // two maps differ.
    return files;
}

void click(QWidget *window, const char *name)
{
    auto *button = window->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    // click() on a disabled button does nothing, so the failure is reported here with the button's
    // name and not later as a missing file. A failed check leaves only this helper; the calling
    // test goes on.
    QVERIFY2(button->isEnabled(), name);
    button->click();
}

} // namespace

// Each private slot is a test with its own AppFixture, so no test depends on what another left
// behind. teacherRule_data supplies the rows that teacherRule fetches.
class TestClassWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void teacherRule_data()
    {
        // With a teacher in the list only the teacher gets in; with none listed everybody does,
        // even when nobody is chosen.
        QTest::addColumn<bool>("teacherListed");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a teacher listed, nobody chosen") << true << "" << false;
        QTest::newRow("a teacher listed, a pupil chosen") << true << "Гена" << false;
        QTest::newRow("the teacher chosen") << true << "Учитель_1" << true;
        QTest::newRow("no teacher, nobody chosen") << false << "" << true;
        QTest::newRow("no teacher, a pupil chosen") << false << "Гена" << true;
    }
    void teacherRule()
    {
        QFETCH(bool, teacherListed);
        QFETCH(QString, current);
        QFETCH(bool, opens);
        AppFixture f;
        copyClassFixture(f.folder);
        if (!teacherListed) {
            const QString list = f.folder.path(QStringLiteral("Sys/Usr.rhp"));
            QStringList lines = textfiles::readLines(list).lines;
            // removeAll drops whole lines equal to this text. The list is rewritten before the
            // program opens, so the program starts with a class that has no teacher.
            lines.removeAll(QStringLiteral("Учитель_1-Pr"));
            textfiles::writeLines(list, lines);
        }
        MainWindow *w = f.open();
        if (!current.isEmpty())
            part<StudentHost>(w).loadStudentData(current);

        openFileMenu(w);
        QCOMPARE(classAction(w)->isEnabled(), opens);
        // Its key or a stale menu does not get round the rule.
        classAction(w)->setEnabled(true);
        classAction(w)->trigger();
        QCOMPARE(bool(classWindowOf(w)), opens);
        // The refusal must appear exactly when the window does not: a pupil beside a listed
        // teacher gets the message, and the teacher must not see it.
        QCOMPARE(f.prompts.texts().contains(QStringLiteral("Таблицу класса может открыть только учитель.")),
            !opens);
    }

    void showsEachPupilAndTheirChart()
    {
        AppFixture f;
        copyClassFixture(f.folder);
        MainWindow *w = f.open();
        part<StudentHost>(w).loadStudentData(QStringLiteral("Учитель_1"));
        // Taken after the teacher is loaded and before the class opens, so the comparison at the
        // end covers only what the class window and the chart did.
        const auto before = pupilFiles(f);
        ClassWindow *window = openClass(w);
        QVERIFY(window);
        // Numbers inside names count as numbers: Ученик2 stands before Ученик10, which a plain
        // text comparison would reverse.
        QCOMPARE(column(window->overviewView()->model(), classroom::NameColumn),
            (QStringList { "Аня", "Боря", "Вера", "Гена", "Ученик2", "Ученик10", "Учитель_1" }));

        // Sorted by a click on a column's header, and filtered by name.
        window->overviewView()->horizontalHeader()->setSortIndicator(
            classroom::SpeedColumn, Qt::DescendingOrder);
        QCOMPARE(column(window->overviewView()->model(), classroom::NameColumn).mid(0, 3),
            (QStringList { "Гена", "Аня", "Ученик2" }));
        // The filter matches inside a name, not only at its start, and the descending speed order
        // set above stays in force.
        window->filterEdit()->setText(QStringLiteral("ен"));
        QCOMPARE(column(window->overviewView()->model(), classroom::NameColumn),
            (QStringList { "Гена", "Ученик2", "Ученик10" }));
        // «Аня» does not contain «ен», so the filter has to go before she is selected.
        window->filterEdit()->clear();

        window->selectPupil(QStringLiteral("Аня"));
        QCOMPARE(window->selectedPupil(), QStringLiteral("Аня"));
        // The whole table, in the order the results were added.
        QCOMPARE(column(window->resultsView()->model(), 0), (QStringList { "1", "2", "3" }));
        QCOMPARE(column(window->resultsView()->model(), 1), (QStringList { "3", "5", "Слабые клавиши" }));

        window->selectPupil(QStringLiteral("Боря"));
        auto *label = window->findChild<QLabel *>(QStringLiteral("LabelPupil"));
        QVERIFY(label->text().contains(QStringLiteral("Повреждена статистика")));
        // A pupil with damaged statistics is still listed and selectable, but has no rows and so
        // nothing to chart.
        QCOMPARE(window->resultsView()->model()->rowCount(), 0);
        QVERIFY(!window->findChild<QPushButton *>(QStringLiteral("BtnChart"))->isEnabled());

        // The chart window of the statistics over the pupil's table, by date; the teacher's own
        // chart and its settings stay as they were.
        const bool teachersWholeView = part<ChartSettings>(w).viewTotal();
        // Back to a pupil with results, since the chart button is disabled for the one selected
        // before.
        window->selectPupil(QStringLiteral("Аня"));
        click(window, "BtnChart");
        auto *chart = w->findChild<StatsChartWindow *>(QStringLiteral("TFormStatPupil"));
        QVERIFY(chart && chart->isVisible());
        QVERIFY(chart->windowTitle().endsWith(QStringLiteral("Аня")));
        QCOMPARE(chart->chart()->axisLabels(), (QStringList { "01.03.2024", "11.03.2024", "14.03.2024" }));
        // The second point of the first series is the speed of 11.03.2024, the same 150 that the
        // exported table shows for that day.
        QCOMPARE(chart->chart()->points(0).value(1).value, 150);
        // The pupil's chart has an object name of its own, so finding none under the other name
        // proves that the teacher's chart window was not opened.
        QVERIFY(!w->findChild<StatsChartWindow *>(QStringLiteral("TFormStat")));
        QCOMPARE(part<ChartSettings>(w).viewTotal(), teachersWholeView);
        chart->close();

        QCOMPARE(pupilFiles(f), before);
    }

    void countsTheCurrentPupilsUnsavedResults()
    {
        AppFixture f;
        copyClassFixture(f.folder);
        const QString list = f.folder.path(QStringLiteral("Sys/Usr.rhp"));
        QStringList lines = textfiles::readLines(list).lines;
        // Without a teacher in the list a pupil may open the class, which lets the current user be
        // the one whose results are counted.
        lines.removeAll(QStringLiteral("Учитель_1-Pr"));
        textfiles::writeLines(list, lines);
        MainWindow *w = f.open();
        part<StudentHost>(w).loadStudentData(QStringLiteral("Аня"));
        w->showPage(Page::Statistics);
        ResultRow result;
        result.exercise = 7;
        result.date = QDate::currentDate();
        result.speed = QStringLiteral("210");
        result.rhythm = QStringLiteral("90");
        result.errors = QStringLiteral("1");
        result.words = QStringLiteral("30");
        result.characters = QStringLiteral("160");
        result.time = QStringLiteral("00:00:45");
        // The result goes into the open table only; the test never saves before opening the class,
        // so a fourth result there cannot come from a save made here.
        part<StatsTable>(w).appendResult(result);

        ClassWindow *window = openClass(w);
        QVERIFY(window);
        window->selectPupil(QStringLiteral("Аня"));
        // selectPupil makes the pupil's row current. The row number belongs to the view's model,
        // so the cells must be read from that same model.
        const int row = window->overviewView()->currentIndex().row();
        QCOMPARE(window->overviewView()->model()->index(row, classroom::FinishedColumn).data().toString(),
            QStringLiteral("4"));
        // The new 210 beats the best stored speed, 150, so the unsaved result counts in the best
        // value as well as in the number of results.
        QCOMPARE(window->overviewView()->model()->index(row, classroom::BestSpeedColumn).data().toString(),
            QStringLiteral("210"));
        QCOMPARE(window->resultsView()->model()->rowCount(), 4);
    }

    void exports()
    {
        AppFixture f;
        copyClassFixture(f.folder);
        MainWindow *w = f.open();
        part<StudentHost>(w).loadStudentData(QStringLiteral("Учитель_1"));
        ClassWindow *window = openClass(w);
        QVERIFY(window);
        // The date is fixed and the window reloaded before any export, so the expected text does
        // not depend on the day the test runs.
        window->setToday([] { return ClassFixtureToday; });
        window->reload();
        // The expected lines below are separated by semicolons, so the box must be ticked before
        // the first export.
        window->semicolonBox()->setChecked(true);
        window->selectPupil(QStringLiteral("Аня"));

        f.prompts.push(f.folder.path(QStringLiteral("Txt/класс.csv")));
        click(window, "BtnCsvClass");
        const QByteArray bytes = f.folder.read(QStringLiteral("Txt/класс.csv"));
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The first three bytes are the UTF-8 byte order mark checked above; they are cut off
        // before decoding.
        const QString overview = QString::fromUtf8(bytes.mid(3));
        QVERIFY(overview.startsWith(QStringLiteral("Ученик;Упражнений;")));
        // Follows from the three results exported below: the times 1:40, 1:40 and 2:10 add up to
        // 00:05:30, the rhythms 80, 85 and 90 average 85, and 150 is the best speed. The leading
        // line break ties the match to the start of a row.
        QVERIFY(overview.contains(
            QStringLiteral("\r\nАня;3;Слабые клавиши;14.03.2024;2;3;00:05:30;136;85;150;")));

        // A name without an extension gets the export's own.
        f.prompts.push(f.folder.path(QStringLiteral("Txt/аня")));
        click(window, "BtnCsvPupil");
        QCOMPARE(
            textfiles::splitLines(QString::fromUtf8(f.folder.read(QStringLiteral("Txt/аня.csv")).mid(3))),
            (QStringList { "№ п/п;Упр.;Дата;Ср. скор.;Ср. ритм.;Ошибок;Слов;Символов;Время",
                "1;3;01.03.2024;120;80;2;40;200;00:01:40", "2;5;11.03.2024;150;85;1;50;250;00:01:40",
                "3;Слабые клавиши;14.03.2024;140;90;4;60;300;00:02:10" }));

        f.prompts.push(f.folder.path(QStringLiteral("Txt/отчёт.html")));
        click(window, "BtnHtml");
        const QString html = QString::fromUtf8(f.folder.read(QStringLiteral("Txt/отчёт.html")));
        QVERIFY(html.contains(QStringLiteral("<h2>Ученик: Аня</h2>")));
        // The pupil's chart, drawn by the chart of the statistics.
        QVERIFY(html.contains(QStringLiteral("<img src=\"data:image/png;base64,")));

        f.prompts.push(f.folder.path(QStringLiteral("Txt/отчёт.pdf")));
        click(window, "BtnPdf");
        QVERIFY(f.folder.read(QStringLiteral("Txt/отчёт.pdf")).startsWith("%PDF-"));

        // A file that exists is replaced only when the user says so.
        f.folder.write(QStringLiteral("Txt/старый.csv"), "old");
        f.prompts.push(f.folder.path(QStringLiteral("Txt/старый.csv")));
        // The second answer is for the question about replacing, which comes after the file name
        // has been chosen.
        f.prompts.push(false);
        click(window, "BtnCsvClass");
        QCOMPARE(f.prompts.texts().last(), QStringLiteral("Такой файл существует. Заменить?"));
        QCOMPARE(f.folder.read(QStringLiteral("Txt/старый.csv")), QByteArray("old"));
        f.prompts.push(f.folder.path(QStringLiteral("Txt/старый.csv")));
        f.prompts.push(true);
        click(window, "BtnCsvClass");
        // The class, date and separator are unchanged since the first export, so the replaced file
        // must match it byte for byte.
        QCOMPARE(f.folder.read(QStringLiteral("Txt/старый.csv")), bytes);

        // Cancelled: nothing written, nothing said.
        const qsizetype said = f.prompts.records().size();
        click(window, "BtnCsvClass");
        // No answer is queued, so the request for a file name counts as cancelled. That request is
        // the single new record; a message after it would make two.
        QCOMPARE(f.prompts.records().size(), said + 1);
        // The five are класс.csv, аня.csv, отчёт.html, отчёт.pdf and старый.csv.
        QCOMPARE(QDir(f.folder.path(QStringLiteral("Txt"))).entryList(QDir::Files).size(), 5);
    }

    void classNameIsKeptForEveryPupil()
    {
        AppFixture f;
        copyClassFixture(f.folder);
        MainWindow *w = f.open();
        part<StudentHost>(w).loadStudentData(QStringLiteral("Учитель_1"));
        ClassWindow *window = openClass(w);
        QVERIFY(window);
        // Emptied first so that the typed name does not join on to text already in the field.
        window->classEdit()->clear();
        typeText(window->classEdit(), QStringLiteral("5А"));
        window->close();
        QVERIFY(w->saveStudentData());
        // Read afresh from the disk, so the name must really have been written to the settings
        // shared by the whole program.
        IniFile programWide(f.folder.path(QStringLiteral("Sys/sys.ini")));
        QVERIFY(programWide.load());
        QCOMPARE(programWide.value(u"CLASS", u"Name"), QStringLiteral("5А"));
        QVERIFY(!f.folder.exists(QStringLiteral("Sys/Учитель_1/sys.ini"))
            || !IniFile(f.folder.path(QStringLiteral("Sys/Учитель_1/sys.ini"))).contains(u"CLASS", u"Name"));

        // Read again after a pupil change, and at the next start.
        part<StudentHost>(w).loadStudentData(QStringLiteral("Гена"));
        // Destroys the main window, which leaves w and window dangling until both are assigned
        // again below. The folder stays, so the next open() starts from the saved files.
        f.window.reset();
        w = f.open();
        part<StudentHost>(w).loadStudentData(QStringLiteral("Учитель_1"));
        window = openClass(w);
        QVERIFY(window);
        QCOMPARE(window->classEdit()->text(), QStringLiteral("5А"));
    }
};

// Supplies main() with an application object. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestClassWindow)
#include "test_class_window.moc"
