/*
 * Shows a StatsTable to a Qt view without keeping any cells of its own: each read goes straight to
 * the table, with rows shifted past the sort and header rows. The table's signals drive the
 * updates, as a model reset when the row count may change and as data or header changes otherwise.
 * The table is held by reference and must outlive the model's use of it.
 */
#include "stats/StatsTableModel.h"

#include "stats/StatsSort.h"
#include "stats/StatsTable.h"

StatsTableModel::StatsTableModel(StatsTable &table, QObject *parent) : QAbstractTableModel(parent), m_table(table)
{
    // Qt requires each beginResetModel to be matched by endResetModel, so the table has to send
    // these two signals in pairs and change its row count only between them.
    connect(&m_table, &StatsTable::rowsAboutToChange, this, &StatsTableModel::beginResetModel);
    connect(&m_table, &StatsTable::rowsChanged, this, &StatsTableModel::endResetModel);
    connect(&m_table, &StatsTable::cellsChanged, this, [this] {
        // Sorting can move any result row, so the whole area is reported. Without rows there is no
        // valid last index to name.
        const int rows = rowCount();
        if (rows > 0)
            Q_EMIT dataChanged(index(0, 0), index(rows - 1, StatsTable::ColumnCount - 1));
    });
    connect(&m_table, &StatsTable::headerChanged, this,
            [this] { Q_EMIT headerDataChanged(Qt::Horizontal, 0, StatsTable::ColumnCount - 1); });
}

int StatsTableModel::tableRow(int modelRow)
{
    return modelRow + StatsTable::FirstResultRow;
}

int StatsTableModel::modelRow(int tableRow)
{
    // Table rows 0 and 1 give -2 and -1, which are not model rows.
    return tableRow - StatsTable::FirstResultRow;
}

int StatsTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table has no children under a cell. The smallest grid of 3 table rows gives 1 model
    // row, the trailing one.
    return parent.isValid() ? 0 : qMax(0, m_table.rowCount() - StatsTable::FirstResultRow);
}

int StatsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : StatsTable::ColumnCount;
}

QVariant StatsTableModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes that are invalid, out of range or from another model before they are turned
    // into table rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_table.cell(tableRow(index.row()), index.column());
    case Qt::ToolTipRole: {
        // A named exercise rarely fits the narrow number column: its whole name on hover.
        const QString cell = m_table.cell(tableRow(index.row()), index.column());
        // Testing the header text lets the tooltip follow the column when it is moved. A cell such
        // as "12" gets none.
        if (m_table.headerText(index.column()) == QStringLiteral("Упр.") && !stats::parseWholeNumber(cell))
            return cell;
        return {};
    }
    case Qt::TextAlignmentRole:
        // Column 0 is the fixed column of row numbers, drawn from the left.
        return index.column() == 0 ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter)) : QVariant(int(Qt::AlignCenter));
    default:
        return {};
    }
}

QVariant StatsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // There is no vertical header text, since column 0 already shows the row numbers.
    if (orientation != Qt::Horizontal || section < 0 || section >= StatsTable::ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_table.headerText(section);
    case SortMarkRole:
        return m_table.sortMark(section);
    case Qt::TextAlignmentRole:
        return section == 0 ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter)) : QVariant(int(Qt::AlignCenter));
    default:
        return {};
    }
}

Qt::ItemFlags StatsTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without the editable flag a view cannot change cells. The trailing row can be selected too,
    // which deleteRows allows for.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
