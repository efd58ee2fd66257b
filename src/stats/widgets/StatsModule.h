#pragma once

#include "frame/widgets/Module.h"
#include "frame/widgets/TextWindows.h"
#include "frame/widgets/WordSpeedView.h"

class AppContext;
class GeneralStatsTab;
class QTabWidget;
class SlowWordSettings;
class StatsTable;
class WordLists;
class WordSpeedWindow;

// The page "Статистика": the general statistics table and its files, and the word lists. It
// publishes the page's tabs and the word speed window.
class StatsModule : public Module, public StatsTabs, public WordSpeedView
{
public:
    void build(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;
    // The word lists not read yet are read now, before a typed word may need them.
    void firstInput() override;

    void addTab(QWidget *tab, const QString &caption) override;
    QWidget *currentTab() const override;
    QString currentTabCaption() const override;
    void onTabShown(std::function<void(QWidget *tab)> handler) override;

    void open(const QStringList &sessionWordSpeeds) override;
    QStringList slowWords(const QStringList &sessionWordSpeeds) override;
    void setChartFiller(std::function<void(WordSpeedChartPlace &place)> fill) override;

private:
    void recordResult(const struct ResultRow &row);
    WordSpeedWindow *wordSpeedWindow();

    AppContext *m_context = nullptr;
    StatsTable *m_table = nullptr;
    WordLists *m_lists = nullptr;
    SlowWordSettings *m_slowWords = nullptr;
    GeneralStatsTab *m_tab = nullptr;
    QTabWidget *m_tabs = nullptr;
    WordSpeedWindow *m_wordSpeedWindow = nullptr;
    std::function<void(WordSpeedChartPlace &place)> m_fillCharts;
};
