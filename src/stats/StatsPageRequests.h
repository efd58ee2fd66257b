#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <utility>

// The tab "Общая" of the page "Статистика" as other features meet it: what its buttons ask for
// (the chart, the totals) and which rows of the table are selected. The statistics page feeds it;
// the charts answer it.
class StatsPageRequests : public QObject
{
    Q_OBJECT
public:
    using Rows = std::optional<std::pair<int, int>>;
    using QObject::QObject;

    // The selected rows as table rows (top, bottom); nothing while none is selected or the page is
    // not made yet.
    Rows selectedRows() const { return m_selection ? m_selection() : std::nullopt; }
    void setSelectionSource(std::function<Rows()> source) { m_selection = std::move(source); }

    // "Диаграмма" and "Итоги".
    void requestChart() { Q_EMIT chartRequested(); }
    void requestTotals() { Q_EMIT totalsRequested(); }

Q_SIGNALS:
    void chartRequested();
    void totalsRequested();

private:
    std::function<Rows()> m_selection;
};
