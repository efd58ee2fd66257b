#pragma once

#include "frame/widgets/Module.h"
#include "frame/widgets/TextWindows.h"

class AppContext;
class GeneralStatsTab;
class ResultLog;
class SlowWordSettings;
class StatsTable;
class WordLists;

// The page "Статистика": the general statistics table and its files, and the word lists.
class StatsModule : public Module, public StatsTabs
{
public:
    void build(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;
    // The word lists not read yet are read now, before a typed word may need them.
    void firstInput() override;

    void addTab(QWidget *tab, const QString &caption) override;
    QString currentTabCaption() const override;
    void onTabShown(std::function<void(QWidget *tab)> handler) override;

private:
    void recordResult(const struct ResultRow &row);

    AppContext *m_context = nullptr;
    StatsTable *m_table = nullptr;
    WordLists *m_lists = nullptr;
    GeneralStatsTab *m_tab = nullptr;
    class QTabWidget *m_tabs = nullptr;
};
