#pragma once

#include <QWidget>

#include <optional>
#include <utility>

class Prompts;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class StatsHeaderView;
class StatsTable;
class StatsTableModel;

// The tab "Общая" of the page "Статистика": the general statistics grid StringGrid1 with
// its sort row and header row, the help text beside it, and the controls of the table.
// Every rule lives in StatsTable; this page shows it and turns clicks into calls.
class StatsPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 22;

    StatsPage(StatsTable &table, Prompts &prompts, QWidget *parent = nullptr);
    ~StatsPage() override;

    StatsTable &table() const { return m_table; }
    QTableView *grid() const { return m_grid; }
    StatsHeaderView *header() const { return m_header; }

    // Showing the page "Статистика" (TabSheet3Show): loads the table the first time for this
    // student; "Запретить удалять статистику" is offered only to a teacher.
    void pageShown(const QString &student, const QString &dataFolder);

    // The selected rows as table rows (top, bottom); nothing when no row is selected.
    std::optional<std::pair<int, int>> selectedRows() const;
    void selectTableRow(int row);

    // Label9 "Скопировать таблицу в буфер обмена".
    void copyTable();
    // BitBtn6 "Удалить строки".
    void deleteSelectedRows();

Q_SIGNALS:
    // BitBtn11 "Диаграмма", only when the table holds a result row.
    void chartRequested();
    // BitBtn12 "Итоги", only when the table holds a result row.
    void totalsRequested();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyWidths();
    int fittingWidth(int column) const;
    void fitGridWidth();
    void columnMovedByUser(int logicalIndex, int oldVisual, int newVisual);
    void columnResizedByUser(int logicalIndex, int oldSize, int newSize);
    void showDeletionForbidden(bool forbidden);

    StatsTable &m_table;
    Prompts &m_prompts;
    StatsTableModel *m_model;
    QTableView *m_grid;
    StatsHeaderView *m_header;
    QPlainTextEdit *m_help;
    QCheckBox *m_sortAllowed;
    QCheckBox *m_deletionForbidden;
    QPushButton *m_deleteRows;
    QPushButton *m_chart;
    QPushButton *m_totals;
    QLabel *m_copyLabel;
    bool m_syncingHeader = false;
    int m_columnBeingResized = -1;
};
