/*
 * Drives the word lists of the statistics page through the real main window and checks both what
 * the widgets show and what the lists behind them hold. Most tests build a ListsRig, which opens
 * the window, shows the two list tabs and attaches model testers; they then fill the lists
 * directly, select rows, and act through buttons or the context menu. The test of late tab
 * creation works on a bare AppFixture instead, since the rig would already have made the widgets.
 * Selection has to come before the menu is asked for an item, because the menu's state follows the
 * focused list and its selected rows.
 */
#include "app/AppFixture.h"
#include "platform/IniFile.h"
#include "stats/ResultLog.h"
#include "stats/widgets/StatsPage.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

namespace {

// Shows the page "Статистика" on this tab.
void showTab(MainWindow *w, const char *tab)
{
    // The page comes first: one of the tests relies on there being no StatsPage before the page is
    // shown.
    w->showPage(Page::Statistics);
    w->findChild<QTabWidget *>(QStringLiteral("PageControl2"))
        ->setCurrentWidget(w->findChild<QWidget *>(QLatin1String(tab)));
}

// The texts of a list or of one column of a table.
QStringList texts(const QAbstractItemView *view, int column = 0)
{
    QStringList out;
    // The row count is read again on each pass, and an empty model gives an empty list.
    for (int row = 0; row < view->model()->rowCount(); ++row)
        out.append(view->model()->index(row, column).data().toString());
    return out;
}

} // namespace

// The word list tabs of the statistics page in the main window.
struct ListsRig
{
    // Declared before the testers, so it is destroyed after them; the testers watch models that
    // belong to the window opened here.
    AppFixture f;
    MainWindow *w = nullptr;
    // Only recorded here. Tests that use the context menu check it themselves, because a failed
    // check inside the constructor would not end the test function.
    bool active = false;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

    ListsRig()
    {
        w = f.open();
        // The context menu acts on the list with the keyboard focus, which needs an active window.
        w->activateWindow();
        active = QTest::qWaitForWindowActive(w);
        // The lists are made when their tabs are first shown, as the pupil opens them.
        showTab(w, "TabSheetErrSound");
        // Shown last so that this tab stays current: ListBox1 to ListBox5 are on it, and a widget
        // on a hidden tab cannot take the keyboard focus.
        showTab(w, "TabSheet6");
        // In QtTest mode an inconsistent model signal or index fails the running test, so each
        // later change to a list also checks its model. The views must exist by now, as their
        // models are read here.
        for (const char *name :
            { "ListBox1", "ListBox2", "ListBox3", "ListBox4", "ListBox5", "ListBoxErrSound" })
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                view(name)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    QWidget *page() const { return w->findChild<QWidget *>(QStringLiteral("TabSheet3")); }
    QListView *view(const char *name) const { return page()->findChild<QListView *>(QLatin1String(name)); }
    WordLists &lists() const { return part<WordLists>(w); }
    // Replaces the selection of a list with the given rows. Rows are added one by one through the
    // selection model, so they need not be adjacent or in order.
    void select(const char *name, const QList<int> &rows) const
    {
        QListView *v = view(name);
        // The context menu takes its target from the focus, so this decides which list popupItem()
        // will be about.
        v->setFocus();
        v->clearSelection();
        for (int r : rows)
            v->selectionModel()->select(v->model()->index(r, 0), QItemSelectionModel::Select);
    }
    // Finds an item by its exact text, counters included, or returns null. Call it after select(),
    // and again after each new selection, since the items are brought up to date for the state of
    // that moment.
    QAction *popupItem(const QString &text) const
    {
        auto *menu = w->findChild<QMenu *>(QStringLiteral("PopupMenu2"));
        // Emitting the signal runs the menu's preparation without opening it, which would bring a
        // popup into the test.
        Q_EMIT menu->aboutToShow();
        for (QAction *a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // Goes through the button's own click(), which does nothing on a disabled button. The name
    // must exist on the page, as the result is used unchecked.
    void click(const char *button) const { page()->findChild<QPushButton *>(QLatin1String(button))->click(); }
};

// Each test function builds its own window and lists, so none depends on what another left behind.
// A slot ending in _data supplies the rows for the slot of the same name without the ending.
class TestWordListsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tabsOfTheStatisticsPage()
    {
        ListsRig rig;
        auto *tabs = rig.w->findChild<QTabWidget *>(QStringLiteral("PageControl2"));
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles.append(tabs->tabText(i));
        QCOMPARE(
            titles, (QStringList { "Общая", "По проблемным словам", "Ошибки озвучивания", "По клавишам" }));
        // No list is set in this test, so these are the entries a new window has: a word, two
        // spaces and its number.
        QCOMPARE(rig.view("ListBox3")->model()->rowCount(), 2237);
        QCOMPARE(rig.view("ListBox3")->model()->index(0, 0).data().toString(), QStringLiteral("и  1791"));
    }

    // The statistics page's tabs are made when first shown: a window just opened has none of their
    // widgets, and once shown they show what the lists, the settings and the table held before.
    void tabsAreMadeWhenFirstShown_data()
    {
        // An empty tab name stands for the case in which no tab is shown. The widgets in "made"
        // must exist afterwards, and those in "notMade" must still be absent.
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QStringList>("notMade");
        const QStringList problemTab { "ListBox1", "ListBox2", "ListBox3", "ListBox4", "ListBox5",
            "CheckBox4", "Label2" };
        // No tab shown: a result recorded before the statistics page was ever shown loads the table
        // through that page, which makes the tab "Общая" only; the result is recorded after the others.
        QTest::newRow("result recorded")
            << QString() << QStringList { "StringGrid1" } << problemTab + QStringList { "ListBoxErrSound" };
        QTest::newRow("Общая") << "TabGeneralStats" << QStringList { "StringGrid1" }
                               << problemTab + QStringList { "ListBoxErrSound" };
        QTest::newRow("По проблемным словам")
            << "TabSheet6" << QStringList { "StringGrid1" } + problemTab << QStringList { "ListBoxErrSound" };
        QTest::newRow("Ошибки озвучивания")
            << "TabSheetErrSound" << QStringList { "StringGrid1", "ListBoxErrSound" } << problemTab;
    }
    void tabsAreMadeWhenFirstShown()
    {
        QFETCH(QString, tab);
        QFETCH(QStringList, made);
        QFETCH(QStringList, notMade);
        AppFixture f;
        // Written before the window is opened, so that the flag is there when the settings are
        // read.
        f.folder.write(QStringLiteral("Sys/sys.ini"), "[STAT]\r\nREPWORD=1\r\n");
        MainWindow *w = f.open();
        QWidget *page = w->findChild<QWidget *>(QStringLiteral("TabSheet3"));
        QVERIFY(!page->findChild<StatsPage *>());
        // Both groups are checked, so a widget found later must have been made by the step under
        // test.
        for (const QString &name : made + notMade)
            QVERIFY2(!page->findChild<QWidget *>(name), qPrintable(name));
        // The repeat flag is kept without its check box.
        QVERIFY(w->saveSettings());
        // Read afresh from disk, so the check covers what was really saved and not a value held in
        // memory.
        IniFile ini(f.folder.path(QStringLiteral("Sys/sys.ini")));
        QVERIFY(ini.load());
        QCOMPARE(ini.value(u"STAT", u"REPWORD"), QStringLiteral("1"));

        // Set while no view exists; views made later have to pick up these entries, not just later
        // changes.
        part<WordLists>(w).setList(WordLists::ProblemWords, { "кот  3", "дом  1" });
        part<WordLists>(w).setList(WordLists::SelectedWords, { "дом  1" });
        part<WordLists>(w).setList(WordLists::SoundErrors, { "слон 2" });
        ResultRow result;
        result.exercise = 7;
        result.date = QDate(2011, 3, 5);
        result.speed = QStringLiteral("120");
        result.rhythm = QStringLiteral("90");
        result.errors = QStringLiteral("1");
        result.words = QStringLiteral("10");
        result.characters = QStringLiteral("50");
        result.time = QStringLiteral("00:01:00");
        if (tab.isEmpty()) {
            part<ResultLog>(w).add(result);
            // Recording the result must load the table without taking the pupil away from the
            // current page.
            QCOMPARE(w->currentPage(), Page::Exercise);
        } else {
            showTab(w, qPrintable(tab));
        }

        for (const QString &name : notMade)
            QVERIFY2(!page->findChild<QWidget *>(name), qPrintable(name));
        for (const QString &name : made)
            QVERIFY2(page->findChild<QWidget *>(name), qPrintable(name));
        // With a tab shown, the result arrives after the table was made, so the table must also
        // take in a new row. In the case without a tab it was added above, before the table
        // existed.
        if (!tab.isEmpty())
            part<ResultLog>(w).add(result);
        // Column 1 holds the exercise number, here the 7 set above. Other rows may be present, so
        // only its presence is checked.
        QVERIFY(texts(page->findChild<QTableView *>(QStringLiteral("StringGrid1")), 1)
                    .contains(QStringLiteral("7")));
        const auto list
            = [page](const char *name) { return texts(page->findChild<QListView *>(QLatin1String(name))); };
        if (made.contains(QStringLiteral("ListBox1"))) {
            QCOMPARE(list("ListBox1"), (QStringList { "кот  3", "дом  1" }));
            QCOMPARE(list("ListBox2"), QStringList { "дом  1" });
            QCOMPARE(list("ListBox3").size(), 2237);
            // The number in brackets is the size of the selected list, one word here.
            QCOMPARE(page->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
                QStringLiteral("Выбранные слова (1)"));
            // Comes from REPWORD=1 in the file written at the start, although the box did not
            // exist when it was read.
            QVERIFY(page->findChild<QCheckBox *>(QStringLiteral("CheckBox4"))->isChecked());
            // isVisible() is true only if all parents are visible too, so this also proves that
            // the tab is the current one.
            QVERIFY(page->findChild<QListView *>(QStringLiteral("ListBox1"))->isVisible());
        }
        if (made.contains(QStringLiteral("ListBoxErrSound"))) {
            QCOMPARE(list("ListBoxErrSound"), QStringList { "слон 2" });
            QVERIFY(page->findChild<QListView *>(QStringLiteral("ListBoxErrSound"))->isVisible());
        }
    }

    void selectingWithAndWithoutRepeat_data()
    {
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QStringList>("selected");
        // The entries "кот  1" and "кот  3" differ in number but share the word. Without repeat
        // the second is left out, so the comparison goes by word and not by the whole entry; with
        // repeat both stay.
        QTest::newRow("no repeat") << false << QStringList { "кот  1" };
        QTest::newRow("repeat") << true << QStringList { "кот  1", "кот  3" };
    }
    void selectingWithAndWithoutRepeat()
    {
        QFETCH(bool, repeat);
        QFETCH(QStringList, selected);
        ListsRig rig;
        rig.lists().setList(WordLists::ProblemWords, { "кот  3" });
        rig.lists().setList(WordLists::SelectedWords, { "кот  1" });
        rig.w->findChild<QCheckBox *>(QStringLiteral("CheckBox4"))->setChecked(repeat);
        rig.select("ListBox1", { 0 });
        rig.click("BitBtn3");
        QCOMPARE(rig.lists().list(WordLists::SelectedWords), selected);
        QCOMPARE(rig.w->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
            QStringLiteral("Выбранные слова (%1)").arg(selected.size()));

        // Stored as REPWORD.
        QVERIFY(rig.w->saveSettings());
        IniFile ini(rig.f.folder.path(QStringLiteral("Sys/sys.ini")));
        QVERIFY(ini.load());
        // The flag is stored as a digit, "0" or "1".
        QCOMPARE(ini.value(u"STAT", u"REPWORD"), QString::number(int(repeat)));
    }

    void deletionLock()
    {
        ListsRig rig;
        QVERIFY(rig.active);
        rig.lists().setList(WordLists::ProblemWords, { "a  1", "b  2" });
        rig.lists().setList(WordLists::SelectedWords, { "a  1", "b  2" });
        // The lock is set on the results table, yet it has to reach the menu of the problem words
        // as well.
        part<StatsTable>(rig.w).setDeletionForbidden(true);

        rig.select("ListBox1", { 0 });
        QAction *remove = rig.popupItem(QStringLiteral("Удалить строки"));
        QVERIFY(!remove->isEnabled());
        // Triggering a disabled action has no effect, so the list must keep both entries.
        remove->trigger();
        QCOMPARE(rig.lists().list(WordLists::ProblemWords).size(), 2);

        // The selected words are not covered by the lock and can still be removed.
        rig.select("ListBox2", { 1 });
        remove = rig.popupItem(QStringLiteral("Удалить строки"));
        QVERIFY(remove->isEnabled());
        // The answer has to be queued first, because the question is asked while trigger() is
        // running.
        rig.f.prompts.push(true);
        remove->trigger();
        QCOMPARE(rig.f.prompts.records().constLast().text, QStringLiteral("Удалить выделенные строки?"));
        QCOMPARE(rig.lists().list(WordLists::SelectedWords), QStringList { "a  1" });

        // The frequency list has its own set of items: no removal, and sorting by frequency of use
        // in place of sorting by errors.
        rig.select("ListBox3", { 0 });
        QVERIFY(!rig.popupItem(QStringLiteral("Удалить строки"))->isVisible());
        QVERIFY(rig.popupItem(QStringLiteral("Сортировать по частоте исп."))->isVisible());
        QVERIFY(!rig.popupItem(QStringLiteral("Сортировать по кол. ошибок"))->isVisible());
        // The text itself carries the counts, so finding the item proves both the total and the
        // one selected row.
        QVERIFY(rig.popupItem(QStringLiteral("! Всего слов: 2237, выделено 1")));
    }

    void copying_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole entries") << "Копировать"
                                       << "a  1\nb  2";
        QTest::newRow("only words") << "Копировать только слова"
                                    << "a\nb";
    }
    void copying()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        ListsRig rig;
        QVERIFY(rig.active);
        rig.lists().setList(WordLists::TranslationErrors, { "a  1", "c  5", "b  2" });
        // Row 2 is selected before row 0, yet the copied text must follow the list: "a" first,
        // then "b", with the unselected "c" left out.
        rig.select("ListBox5", { 2, 0 });
        rig.popupItem(item)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    void sortingAndRemovingThroughTheButtons()
    {
        ListsRig rig;
        rig.lists().setList(WordLists::ProblemWords, { "a  2", "b  10", "c  2" });
        rig.click("ListBox1SortNumbers");
        // Sorted downwards by number: 10 comes before 2, where a comparison as text would put "2"
        // first. The two entries with 2 keep their order.
        QCOMPARE(rig.lists().list(WordLists::ProblemWords), (QStringList { "b  10", "a  2", "c  2" }));
        rig.lists().setList(WordLists::WordSpeeds, { "x 250", "y 75", "z 1200" });
        rig.click("ListBox4SortNumbers");
        // Speeds are sorted upwards, slowest first, again as numbers: as text, "1200" would come
        // before "75".
        QCOMPARE(rig.lists().list(WordLists::WordSpeeds), (QStringList { "y 75", "x 250", "z 1200" }));

        rig.lists().setList(WordLists::SelectedWords, { "a  2", "b  10", "c  2" });
        // Two rows that are not adjacent, so removing the first must not shift the second onto a
        // wrong entry.
        rig.select("ListBox2", { 0, 2 });
        rig.click("BitBtn2");
        QCOMPARE(rig.lists().list(WordLists::SelectedWords), QStringList { "b  10" });
    }

    void randomChoiceAddsFrequentWords()
    {
        ListsRig rig;
        // An empty count is taken as 1: one word is added and the field is filled in with the
        // number used.
        rig.page()->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QString());
        rig.click("BitBtn8");
        QCOMPARE(rig.lists().list(WordLists::SelectedWords).size(), 1);
        QCOMPARE(rig.page()->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("1"));
    }

    void runningTheSelectedWords()
    {
        ListsRig rig;
        // With this option checked the words come in list order, which lets the text be compared
        // exactly.
        part<TextOptions>(rig.w).wordOrderAction()->setChecked(true);
        rig.lists().setList(WordLists::SelectedWords, { "кот  3", "дом 120" });
        rig.w->showPage(Page::Statistics);
        rig.click("BitBtn5");
        QCOMPARE(rig.w->currentPage(), Page::Execution);
        // Only the words are typed: the numbers are dropped, whether one or two spaces stand
        // before them, and each word is followed by a space, the last one too.
        QCOMPARE(rig.w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit1"))->toPlainText(),
            QStringLiteral("кот дом "));
        QCOMPARE(part<TypingSession>(rig.w).currentWord, QStringLiteral("кот"));
    }
};

// Supplies main() with the application object that the widgets need. The class is declared in a
// .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestWordListsPage)
#include "test_word_lists_page.moc"
