#pragma once

#include <QWidget>
#include <optional>
#include <utility>

class Prompts;
class StatsPage;
class StatsTable;

// The tab "Общая" of the page "Статистика", as other features reach it: its page is made only
// when first needed, while its buttons' requests and the selected rows are asked of this tab.
class GeneralStatsTab : public QWidget
{
    Q_OBJECT

public:
    GeneralStatsTab(StatsTable &table, Prompts &prompts, QWidget *parent = nullptr);
    ~GeneralStatsTab() override;

    // The page, made at the first call.
    StatsPage *ensurePage();

    // The selected rows of the table; nothing while the page is not made.
    std::optional<std::pair<int, int>> selectedRows() const;

Q_SIGNALS:
    void chartRequested();
    void totalsRequested();

private:
    StatsTable &m_table;
    Prompts &m_prompts;
    StatsPage *m_page = nullptr;
};
