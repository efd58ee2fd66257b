/*
 * Feeds two tables to Qt views: an overview with one row per pupil, and the results of a single
 * pupil. The overview model keeps the rows themselves and makes text on request, with separate raw
 * values for sorting; ClassSortModel sits on top of it to filter by name and order the rows by
 * those values. The results model instead turns its data into text once, when it is set.
 */
#include "classroom/ClassModels.h"

#include "classroom/PupilResults.h"

namespace classroom {

ClassOverviewModel::ClassOverviewModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

void ClassOverviewModel::setRows(QList<OverviewRow> rows)
{
    // The rows change between the begin and end calls, so that attached views and proxies drop
    // their old indexes and read everything again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ClassOverviewModel::setLocale(const QLocale &locale)
{
    m_locale = locale;
    // Just the display text is reported as changed, since sortValue takes no locale and the order
    // stays the same. With no rows there is no valid last cell to name, so nothing is sent.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), { Qt::DisplayRole });
}

int ClassOverviewModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gets 0; the same holds for the columns and for
    // the results model.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ClassOverviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : OverviewColumnCount;
}

QVariant ClassOverviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const OverviewRow &row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, index.column(), m_locale);
    case SortRole:
        return sortValue(row, index.column());
    case Qt::ToolTipRole:
        // The tooltip does not depend on the column, so the problem shows over any cell of a
        // damaged row.
        return row.damaged() ? QVariant(row.problem) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == NameColumn || index.column() == NoteColumn
            ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
            : QVariant(int(Qt::AlignCenter));
    default:
        return {};
    }
}

QVariant ClassOverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A section past the end gives an empty string, not an error.
    return overviewHeaders(true).value(section);
}

ClassSortModel::ClassSortModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // Sorting on displayed text would put "100" before "20", so the raw values are compared
    // instead.
    setSortRole(ClassOverviewModel::SortRole);
    setFilterKeyColumn(NameColumn);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

void ClassSortModel::setNameFilter(const QString &text)
{
    // The text is matched literally anywhere in the name, so characters such as '*' or '.' have no
    // special meaning. An empty or all-space text shows every row.
    setFilterFixedString(text.trimmed());
}

QList<OverviewRow> ClassSortModel::shownRows() const
{
    auto *overview = qobject_cast<ClassOverviewModel *>(sourceModel());
    QList<OverviewRow> rows;
    if (!overview)
        return rows;
    // Proxy rows are walked in view order and mapped back to source rows, so the list follows the
    // current sort and filter. It is empty when the source is some other model.
    for (int r = 0; r < rowCount(); ++r)
        rows.append(overview->rows().value(mapToSource(index(r, 0)).row()));
    return rows;
}

// Compares by the sorted column first and by name on a tie. Take А and Б with equal values in a
// descending sort: the proxy asks lessThan(Б, А), the names compare above 0, the answer is true,
// and А still comes first.
bool ClassSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QString leftName = left.siblingAtColumn(NameColumn).data(ClassOverviewModel::SortRole).toString();
    const QString rightName = right.siblingAtColumn(NameColumn).data(ClassOverviewModel::SortRole).toString();
    const int byName = m_names.compare(leftName, rightName);
    if (left.column() == NameColumn)
        return byName < 0;
    const QVariant a = left.data(ClassOverviewModel::SortRole);
    const QVariant b = right.data(ClassOverviewModel::SortRole);
    // An empty cell sorts below every value.
    if (a.isValid() != b.isValid())
        return !a.isValid();
    if (a.isValid()) {
        // Text is compared by the name collation, and equal text falls through to the name
        // tie-break. Other values are compared as 64-bit integers, so they must be whole numbers
        // to be told apart.
        if (a.typeId() == QMetaType::QString) {
            if (const int c = m_names.compare(a.toString(), b.toString()))
                return c < 0;
        } else if (a.toLongLong() != b.toLongLong()) {
            return a.toLongLong() < b.toLongLong();
        }
    }
    // Pupils with equal values stay in alphabetical order whichever way the column sorts (a
    // descending sort asks lessThan(right, left)).
    return sortOrder() == Qt::AscendingOrder ? byName < 0 : byName > 0;
}

// The headers are fetched once here, so the column count is fixed and the header row shows even
// before results are set.
PupilResultsModel::PupilResultsModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(resultHeaders())
{ }

void PupilResultsModel::setResults(const QList<PupilResult> &results)
{
    beginResetModel();
    m_cells = resultCells(results);
    endResetModel();
}

int PupilResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cells.size());
}

int PupilResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant PupilResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cells.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_cells[index.row()].value(index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

QVariant PupilResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_headers.value(section);
}

} // namespace classroom
