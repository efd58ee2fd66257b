/*
 * Stands in for a statistics page that is built on first demand, and passes the page's two
 * requests on as its own signals.
 */
#include "stats/widgets/GeneralStatsTab.h"

#include "stats/widgets/StatsPage.h"

#include <QVBoxLayout>

GeneralStatsTab::GeneralStatsTab(StatsTable &table, Prompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_table(table)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("TabGeneralStats"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

GeneralStatsTab::~GeneralStatsTab() = default;

StatsPage *GeneralStatsTab::ensurePage()
{
    if (m_page)
        return m_page;
    m_page = new StatsPage(m_table, m_prompts, this);
    layout()->addWidget(m_page);
    // A layout shows a widget added to a shown parent only once events were handled.
    m_page->show();
    // Signal is tied to signal, so others can connect to this tab before the page exists. The
    // early return above keeps these connections from being made twice.
    connect(m_page, &StatsPage::chartRequested, this, &GeneralStatsTab::chartRequested);
    connect(m_page, &StatsPage::totalsRequested, this, &GeneralStatsTab::totalsRequested);
    return m_page;
}

std::optional<std::pair<int, int>> GeneralStatsTab::selectedRows() const
{
    return m_page ? m_page->selectedRows() : std::nullopt;
}
