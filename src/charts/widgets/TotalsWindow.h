#pragma once

#include "stats/StatsSort.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <optional>
#include <utility>

class Prompts;
class QCheckBox;
class QPlainTextEdit;
class StatsTable;

// TFormItog "Итоги": the totals report over the statistics table, or over the rows selected there.
class TotalsWindow : public QDialog
{
    Q_OBJECT

public:
    using Selection = std::function<std::optional<std::pair<int, int>>()>;
    // The table's cells, read each time the report is built.
    using Grid = std::function<stats::Rows()>;

    TotalsWindow(StatsTable &table, Prompts &prompts, Selection selection, std::function<QString()> student,
        QWidget *parent = nullptr);
    // Over a table the window does not own, such as another pupil's.
    TotalsWindow(Grid grid, Prompts &prompts, Selection selection, std::function<QString()> student,
        QWidget *parent = nullptr);

    // Shows the window modally; the report is built as it is shown.
    void showTotals();
    // Opened from the chart: "Только по выделенным в таблице" as the chart had it.
    void showTotals(bool selectedOnly);

    QCheckBox *selectedOnlyBox() const { return m_selectedOnly; }
    QPlainTextEdit *reportBox() const { return m_report; }
    // The clock of the report's first lines; the system's by default.
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }

    // FormShow and CheckBoxSelClick.
    void buildReport();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Grid m_source;
    Prompts &m_prompts;
    Selection m_selection;
    std::function<QString()> m_student;
    std::function<QDateTime()> m_now;
    QCheckBox *m_selectedOnly;
    QPlainTextEdit *m_report;
};
