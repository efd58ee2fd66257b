#pragma once

#include <QAbstractTableModel>

class StatsTable;

// The result rows of the statistics table for a view: model row m is table row m + 2, the
// trailing empty row included. The sort row and the header row are the horizontal header:
// DisplayRole gives the header text, SortMarkRole the sort mark.
class StatsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int SortMarkRole = Qt::UserRole + 1;

    explicit StatsTableModel(StatsTable &table, QObject *parent = nullptr);

    static int tableRow(int modelRow);
    static int modelRow(int tableRow);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    StatsTable &m_table;
};
