/*
 * Builds the statistics page and ties the result table and the word lists to the rest of the
 * program. Finished exercises arrive by signal and are appended to the table, and edits of table
 * or lists are passed on to a record keeper. Reading and writing are registered as settings
 * blocks, each with its own load, save or first-run steps. Much is put off until needed: the
 * table's page, the word speed window and the contents of the word lists. build() must run before
 * the other methods, because they use the objects it creates.
 */
#include "stats/widgets/StatsModule.h"

#include "frame/AppContext.h"
#include "frame/widgets/GlobalKeyRegistry.h"
#include "frame/widgets/Shell.h"
#include "platform/TextFiles.h"
#include "settings/SettingsTable.h"
#include "stats/ResultLog.h"
#include "stats/SlowWords.h"
#include "stats/StatsPageRequests.h"
#include "stats/StatsTable.h"
#include "stats/WordLists.h"
#include "stats/widgets/GeneralStatsTab.h"
#include "stats/widgets/ProgressWindow.h"
#include "stats/widgets/StatsPage.h"
#include "stats/widgets/WordSpeedWindow.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <memory>

void StatsModule::build(AppContext &context)
{
    m_context = &context;
    m_table = new StatsTable(context.window);
    m_table->setProgressSink(new ProgressWindow(context.window));
    context.publish(m_table);
    m_lists = new WordLists(context.window);
    context.publish(m_lists);
    m_slowWords = new SlowWordSettings(context.window);
    context.publish(m_slowWords);
    context.publish<WordSpeedView>(this);
    auto *results = new ResultLog(context.window);
    context.publish(results);
    // With m_table as the context object, the connection ends when the table is destroyed, so
    // recordResult is not called for a table that is gone.
    QObject::connect(results, &ResultLog::resultAdded, m_table, [this](const ResultRow &row) { recordResult(row); });
    // A result, a deleted row and every change of a word list are on disk within a second.
    if (RecordKeeper *keeper = context.find<RecordKeeper>()) {
        // The keeper is looked up once, here, and the lambdas hold its pointer; when none is
        // found, edits are simply not reported.
        QObject::connect(m_table, &StatsTable::edited, m_table, [keeper] { keeper->recordChanged(); });
        QObject::connect(m_lists, &WordLists::listChanged, m_table, [keeper] { keeper->recordChanged(); });
    }

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(QStringLiteral("PageControl2"));
    tabs->setAccessibleName(QStringLiteral("Статистика"));
    // Showing the page puts the focus on its tabs, the choice of what to look at.
    page->setFocusProxy(tabs);
    m_tabs = tabs;
    context.publish<StatsTabs>(this);
    // Other modules add their tabs in their build(); the table's own is made when the page is first shown.
    m_tab = new GeneralStatsTab(*m_table, *context.services.prompts, tabs);
    auto *requests = new StatsPageRequests(m_tab);
    context.publish(requests);
    // The selection is asked for at the moment of a request, so it follows the user's current
    // choice and is empty until the table's page exists.
    requests->setSelectionSource([tab = m_tab] { return tab->selectedRows(); });
    QObject::connect(m_tab, &GeneralStatsTab::chartRequested, requests, &StatsPageRequests::requestChart);
    QObject::connect(m_tab, &GeneralStatsTab::totalsRequested, requests, &StatsPageRequests::requestTotals);
    tabs->addTab(m_tab, QStringLiteral("Общая"));
    layout->addWidget(tabs);
    context.pages->addPage(Page::Statistics, page,
        { QStringLiteral("Статистика"), QStringLiteral("ToolButton10"), QStringLiteral("N12"), QStringLiteral("F4") });
    // Student name and data folder are read at each showing, not captured at build time, so after
    // a change of student the page gets the new values.
    context.pages->onPageShown([this](Page shown) {
        if (shown == Page::Statistics)
            m_tab->ensurePage()->pageShown(m_context->studentName, m_context->dataFolder());
    });
}

void StatsModule::addTab(QWidget *tab, const QString &caption)
{
    m_tabs->addTab(tab, caption);
}

QWidget *StatsModule::currentTab() const
{
    return m_tabs->currentWidget();
}

QString StatsModule::currentTabCaption() const
{
    return m_tabs->tabText(m_tabs->currentIndex());
}

void StatsModule::onTabShown(std::function<void(QWidget *tab)> handler)
{
    // The handler hears only later changes, not the tab that is current when it is registered. It
    // may receive null, since Qt also emits currentChanged when the last tab goes.
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs,
        [tabs = m_tabs, handler = std::move(handler)](int) { handler(tabs->currentWidget()); });
}

WordSpeedWindow *StatsModule::wordSpeedWindow()
{
    // Made at the first request and reused afterwards. The chart filler runs only here, so one set
    // after this point has no effect on the existing window.
    if (!m_wordSpeedWindow) {
        m_wordSpeedWindow = new WordSpeedWindow(m_slowWords, m_context->window);
        if (m_fillCharts)
            m_fillCharts(*m_wordSpeedWindow);
        QObject::connect(m_wordSpeedWindow, &WordSpeedWindow::helpRequested, m_wordSpeedWindow,
            [this](const QString &page) { m_context->help->showHelpPage(page); });
        // While it is open its own F1 and F6 rule, not the global keys.
        m_context->get<GlobalKeyRegistry>().stepAsideWhileShown(m_wordSpeedWindow);
    }
    return m_wordSpeedWindow;
}

void StatsModule::open(const QStringList &sessionWordSpeeds)
{
    wordSpeedWindow()->openFor(sessionWordSpeeds);
}

QStringList StatsModule::slowWords(const QStringList &sessionWordSpeeds)
{
    // Asking for slow words does not create the window: before it exists the settings object
    // answers, afterwards the window fills its own list and returns it.
    return m_wordSpeedWindow ? m_wordSpeedWindow->fillWordList(sessionWordSpeeds)
                             : m_slowWords->slowWords(sessionWordSpeeds);
}

void StatsModule::setChartFiller(std::function<void(WordSpeedChartPlace &place)> fill)
{
    m_fillCharts = std::move(fill);
}

void StatsModule::recordResult(const ResultRow &row)
{
    // The table is loaded by showing its page, as the pupil would see it.
    if (!m_table->isLoaded()) {
        // Showing the page runs the handler registered in build(), which passes student and folder
        // to the page; then the previous page comes back. This has to happen before the append, so
        // that the new row joins the stored rows, and because saveColumnFiles writes only a loaded
        // table.
        const Page back = m_context->pages->currentPage();
        m_context->pages->showPage(Page::Statistics);
        m_context->pages->showPage(back);
    }
    m_table->appendResult(row);
}

void StatsModule::declareSettings(SettingsTable &table)
{
    // The lambdas below copy these pointers, so the table and the lists must already exist when
    // the blocks are declared.
    StatsTable *t = m_table;
    WordLists *lists = m_lists;

    // The deletion ban is program-wide, not the student's. That is why a first run, which resets
    // the table to its defaults, still reads the ban from the program-wide file.
    table.add(SettingsBlock(QStringLiteral("stats.deletion")).after({ QStringLiteral("session.counters") })
                  .beforeLoad([t](const SettingsFiles &) { t->resetTrailingRow(); })
                  .onLoad([t](const SettingsReader &, const SettingsFiles &f) { t->readDeletionForbidden(*f.programWide); })
                  .onSave([t](SettingsFiles &f, QString *) {
                      t->writeDeletionForbidden(*f.programWide);
                      return true;
                  })
                  .onFirstRun([t](const SettingsFiles &f) {
                      t->applyFirstRunState();
                      t->readDeletionForbidden(*f.programWide);
                  }));

    // This block only loads: ROW and ROWEND are written together with the column widths by the
    // save step of stats.columns. A value that is not a number is thrown with its text, while
    // counts read before it stay applied.
    table.add(SettingsBlock(QStringLiteral("stats.rows")).after({ QStringLiteral("session.bigPanel") }).onLoad([t](const SettingsReader &r, const SettingsFiles &) {
        QString bad;
        if (!t->readRowCounts(r.ini(), &bad))
            throw SettingsValueError { bad };
    }));

    // readColumnSettings also numbers the rows up to the last one, so it relies on the row count
    // being set by then.
    table.add(SettingsBlock(QStringLiteral("stats.columns")).after({ QStringLiteral("wordlists.repeat") })
                  .onLoad([t](const SettingsReader &r, const SettingsFiles &) {
                      QString bad;
                      if (!t->readColumnSettings(r.ini(), &bad))
                          throw SettingsValueError { bad };
                  })
                  .onSave([t](SettingsFiles &f, QString *) {
                      t->writeSettings(*f.student);
                      return true;
                  }));

    // The word lists kept as list files, in the order they are loaded. A list is read when it is
    // first needed (at the latest at the first key), and saved only once it was read: until then its
    // file holds it. They are the pupil's record and depend on no value of the settings file, so a
    // load stopped by a bad value there still reads them from the pupil's folder.
    SettingsBlock listFiles(QStringLiteral("stats.wordLists"));
    listFiles.after({ QStringLiteral("translation.shortDictionary") });
    const struct { const char *name; WordLists::List list; } files[] = {
        { "LBox1.rh", WordLists::ProblemWords },
        { "LBoxErrS.rh", WordLists::SoundErrors },
        { "LBox2.rh", WordLists::SelectedWords },
        { "LBox4.rh", WordLists::WordSpeeds },
        { "LBox5.rh", WordLists::TranslationErrors },
    };
    // One path per list, naming the file its loader was made for. It is shared because the load
    // and save lambdas both use it and outlive this function.
    auto readFrom = std::make_shared<std::array<QString, WordLists::Count>>();
    for (const auto &f : files) {
        const WordLists::List list = f.list;
        const QString name = QLatin1String(f.name);
        listFiles.beforeLoad([lists, list, name, readFrom](const SettingsFiles &at) {
            const QString path = at.inDataFolder(name);
            (*readFrom)[list] = path;
            // Only the path is captured here; the file is opened when the list is first read or
            // changed. Setting a new loader also announces listReplaced, so views drop the
            // previous student's lines.
            lists->setLoader(list, [path] {
                const textfiles::Lines lines = textfiles::readLines(path);
                return lines.status == textfiles::ReadStatus::Ok ? lines.lines : QStringList();
            });
        });
        listFiles.onSave([lists, list, name, readFrom](SettingsFiles &at, QString *error) {
            const QString path = at.inDataFolder(name);
            // An unread list may be skipped only when the target is the file it would be read
            // from. If the loader points to LBox1.rh in folder A and the save goes to folder B,
            // list() below first reads A's lines and then writes them to B.
            if (!lists->isLoaded(list) && path == (*readFrom)[list])
                return true;
            return textfiles::writeLines(path, lists->list(list), error);
        });
    }
    listFiles.guardsItsOwnFiles();
    // Setting each list to empty also drops a loader that still waits, so a new student cannot get
    // lines from a file chosen earlier.
    listFiles.onFirstRun([lists](const SettingsFiles &) {
        for (WordLists::List l : { WordLists::ProblemWords, WordLists::WordSpeeds, WordLists::SelectedWords,
                 WordLists::TranslationErrors, WordLists::SoundErrors })
            lists->setList(l, {});
    });
    table.add(std::move(listFiles));

    // Written only once the table was loaded from them.
    table.add(SettingsBlock(QStringLiteral("stats.columnFiles")).after({ QStringLiteral("shell.settingsFiles") })
                  .guardsItsOwnFiles()
                  .onSave([this](SettingsFiles &f, QString *error) {
                      return m_table->saveColumnFiles(f.dataFolder, error);
                  }));
}

void StatsModule::firstInput()
{
    // List values run from 0 to Count - 1, so the cast is valid for each index. A list that was
    // already read or set is left alone, because ensureLoaded calls only a loader that still
    // waits.
    for (int l = 0; l < WordLists::Count; ++l)
        m_lists->ensureLoaded(WordLists::List(l));
}
