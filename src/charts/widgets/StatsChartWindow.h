#pragma once

#include "stats/StatsSort.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <utility>

class ChartSettings;
class Prompts;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SeriesChart;
class StatsTable;

// TFormStat "Диаграмма по общей статистике": average speed, rhythm and errors of every result
// row of the statistics table, or of the rows selected there.
class StatsChartWindow : public QDialog
{
    Q_OBJECT

public:
    // The selected table rows (top, bottom), nothing when none is selected.
    using Selection = std::function<std::optional<std::pair<int, int>>()>;
    // The table's cells, read each time the chart opens.
    using Grid = std::function<stats::Rows()>;

    StatsChartWindow(StatsTable &table, ChartSettings &settings, Prompts &prompts, Selection selection,
        QWidget *parent = nullptr);
    // Over a table the window does not own, such as another pupil's.
    StatsChartWindow(
        Grid grid, ChartSettings &settings, Prompts &prompts, Selection selection, QWidget *parent = nullptr);

    // The chart this window shows, without the window: speed, rhythm and errors.
    static SeriesChart *makeChart(QWidget *parent);
    // The window's caption; "Диаграмма по общей статистике" unless set.
    void setCaption(const QString &caption) { m_caption = caption; }

    // Builds the series from the table and shows the window modally; false when a value cell
    // is not a number (after the message), and the window stays closed.
    bool showChart();

    SeriesChart *chart() const { return m_chart; }
    QLineEdit *countEdit() const { return m_count; }
    QCheckBox *signsBox() const { return m_signs; }
    QCheckBox *wholeRangeBox() const { return m_whole; }
    QCheckBox *selectedOnlyBox() const { return m_selectedOnly; }

    void ok();
    void back();
    void forward();
    void toStart();
    void toEnd();
    // The save step unticks "Показать выделенные в таблице" so that it is never stored ticked.
    void leaveSelectedOnly();

Q_SIGNALS:
    // "Итоги": the totals, over the selected rows when they are what the chart shows.
    void totalsRequested(bool selectedOnly);

private:
    void applySettings();
    bool fill(const QList<int> &rows);
    void showRange();
    void setWholeRange(bool on);
    void setSelectedOnly(bool on);
    void countEdited(const QString &text);
    void showPointDetails(int series, int index, QPoint at);

    Grid m_source;
    QString m_caption;
    ChartSettings &m_settings;
    Prompts &m_prompts;
    Selection m_selection;
    stats::Rows m_grid;
    // Table row of the first point: 2, or the top selected row.
    int m_firstRow = 2;
    SeriesChart *m_chart;
    QLineEdit *m_count;
    QCheckBox *m_signs;
    QCheckBox *m_whole;
    QCheckBox *m_selectedOnly;
    QLabel *m_status;
    // The window writes its own state into the settings: nothing to apply back.
    bool m_writingSettings = false;
    // The window and view before only the selected rows were shown.
    double m_keptMin = 0;
    double m_keptMax = 25;
    bool m_keptWhole = false;
};
