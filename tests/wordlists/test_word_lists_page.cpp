#include "app/AppFixture.h"
#include "platform/IniFile.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTabWidget>
#include <QTextEdit>

// The word list tabs of the statistics page in the main window.
struct ListsRig
{
    AppFixture f;
    MainWindow *w = nullptr;
    bool active = false;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

    ListsRig()
    {
        w = f.open();
        // The context menu acts on the list with the keyboard focus, which needs an active window.
        w->activateWindow();
        active = QTest::qWaitForWindowActive(w);
        for (const char *name :
            { "ListBox1", "ListBox2", "ListBox3", "ListBox4", "ListBox5", "ListBoxErrSound" })
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                view(name)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    QWidget *page() const { return w->findChild<QWidget *>(QStringLiteral("TabSheet3")); }
    QListView *view(const char *name) const { return page()->findChild<QListView *>(QLatin1String(name)); }
    WordLists &lists() const { return part<WordLists>(w); }
    void select(const char *name, const QList<int> &rows) const
    {
        QListView *v = view(name);
        v->setFocus();
        v->clearSelection();
        for (int r : rows)
            v->selectionModel()->select(v->model()->index(r, 0), QItemSelectionModel::Select);
    }
    QAction *popupItem(const QString &text) const
    {
        auto *menu = w->findChild<QMenu *>(QStringLiteral("PopupMenu2"));
        Q_EMIT menu->aboutToShow();
        for (QAction *a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    void click(const char *button) const { page()->findChild<QPushButton *>(QLatin1String(button))->click(); }
};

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
        QVERIFY(titles.contains(QStringLiteral("По проблемным словам")));
        QVERIFY(titles.contains(QStringLiteral("Ошибки озвучивания")));
        QCOMPARE(rig.view("ListBox3")->model()->rowCount(), 2237);
        QCOMPARE(rig.view("ListBox3")->model()->index(0, 0).data().toString(), QStringLiteral("и  1791"));
    }

    void selectingWithAndWithoutRepeat_data()
    {
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QStringList>("selected");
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
        QCOMPARE(ini.value(u"STAT", u"REPWORD"), QString::number(int(repeat)));
    }

    void deletionLock()
    {
        ListsRig rig;
        QVERIFY(rig.active);
        rig.lists().setList(WordLists::ProblemWords, { "a  1", "b  2" });
        rig.lists().setList(WordLists::SelectedWords, { "a  1", "b  2" });
        part<StatsTable>(rig.w).setDeletionForbidden(true);

        rig.select("ListBox1", { 0 });
        QAction *remove = rig.popupItem(QStringLiteral("Удалить строки"));
        QVERIFY(!remove->isEnabled());
        remove->trigger();
        QCOMPARE(rig.lists().list(WordLists::ProblemWords).size(), 2);

        rig.select("ListBox2", { 1 });
        remove = rig.popupItem(QStringLiteral("Удалить строки"));
        QVERIFY(remove->isEnabled());
        rig.f.prompts.push(true);
        remove->trigger();
        QCOMPARE(rig.f.prompts.records().constLast().text, QStringLiteral("Удалить выделенные строки?"));
        QCOMPARE(rig.lists().list(WordLists::SelectedWords), QStringList { "a  1" });

        rig.select("ListBox3", { 0 });
        QVERIFY(!rig.popupItem(QStringLiteral("Удалить строки"))->isVisible());
        QVERIFY(rig.popupItem(QStringLiteral("Сортировать по частоте исп."))->isVisible());
        QVERIFY(!rig.popupItem(QStringLiteral("Сортировать по кол. ошибок"))->isVisible());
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
        rig.select("ListBox5", { 2, 0 });
        rig.popupItem(item)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    void sortingAndRemovingThroughTheButtons()
    {
        ListsRig rig;
        rig.lists().setList(WordLists::ProblemWords, { "a  2", "b  10", "c  2" });
        rig.click("ListBox1SortNumbers");
        QCOMPARE(rig.lists().list(WordLists::ProblemWords), (QStringList { "b  10", "a  2", "c  2" }));
        rig.lists().setList(WordLists::WordSpeeds, { "x 250", "y 75", "z 1200" });
        rig.click("ListBox4SortNumbers");
        QCOMPARE(rig.lists().list(WordLists::WordSpeeds), (QStringList { "y 75", "x 250", "z 1200" }));

        rig.lists().setList(WordLists::SelectedWords, { "a  2", "b  10", "c  2" });
        rig.select("ListBox2", { 0, 2 });
        rig.click("BitBtn2");
        QCOMPARE(rig.lists().list(WordLists::SelectedWords), QStringList { "b  10" });
    }

    void randomChoiceAddsFrequentWords()
    {
        ListsRig rig;
        rig.page()->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QString());
        rig.click("BitBtn8");
        QCOMPARE(rig.lists().list(WordLists::SelectedWords).size(), 1);
        QCOMPARE(rig.page()->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("1"));
    }

    void runningTheSelectedWords()
    {
        ListsRig rig;
        part<TextOptions>(rig.w).wordOrderAction()->setChecked(true);
        rig.lists().setList(WordLists::SelectedWords, { "кот  3", "дом 120" });
        rig.w->showPage(Page::Statistics);
        rig.click("BitBtn5");
        QCOMPARE(rig.w->currentPage(), Page::Execution);
        QCOMPARE(rig.w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit1"))->toPlainText(),
            QStringLiteral("кот дом "));
        QCOMPARE(part<TypingSession>(rig.w).currentWord, QStringLiteral("кот"));
    }
};

QTEST_MAIN(TestWordListsPage)
#include "test_word_lists_page.moc"
