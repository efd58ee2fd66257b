#pragma once

#include "frame/widgets/Module.h"

class AppContext;
class ChartSettings;
class StatsChartWindow;
class StatsPageRequests;
class StatsTable;
class TotalsWindow;

// The statistics chart (TFormStat) and the totals (TFormItog) over the general statistics
// table, and the charts of the word speed window. Windows are made when first opened.
class ChartsModule : public Module
{
public:
    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;

    StatsChartWindow *chartWindow();
    TotalsWindow *totalsWindow();

private:
    void openChart();
    void openTotals();

    AppContext *m_context = nullptr;
    ChartSettings *m_settings = nullptr;
    StatsTable *m_table = nullptr;
    StatsPageRequests *m_requests = nullptr;
    StatsChartWindow *m_chart = nullptr;
    TotalsWindow *m_totals = nullptr;
};
