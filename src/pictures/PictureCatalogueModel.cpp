/*
 * Presents the catalogue as a table of three columns. Cell contents are read from the catalogue on
 * each request, but the number of rows is the model's own copy, m_rows. Qt requires the row count
 * to change between the begin and end calls, while the catalogue has already changed when its
 * signal arrives; entriesChanged closes that gap. The catalogue is held by reference and must
 * outlive the use of the model.
 */
#include "pictures/PictureCatalogueModel.h"

#include "pictures/PictureCatalogue.h"
#include "pictures/PictureRules.h"

PictureCatalogueModel::PictureCatalogueModel(PictureCatalogue &catalogue, QObject *parent)
    : QAbstractTableModel(parent)
    , m_catalogue(catalogue)
    , m_rows(catalogue.count())
{
    connect(&catalogue, &PictureCatalogue::entriesChanged, this, &PictureCatalogueModel::entriesChanged);
    connect(&catalogue, &PictureCatalogue::selectionChanged, this, &PictureCatalogueModel::selectionChanged);
}

int PictureCatalogueModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : m_rows;
}

int PictureCatalogueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant PictureCatalogueModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // Rows count from 0 and entries from 1, so row 2 shows entry 3.
    const int number = index.row() + 1;
    const PictureEntry entry = m_catalogue.entry(number);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case NumberColumn:
            return number == m_catalogue.selected() ? QStringLiteral("%1 >").arg(number)
                                                    : QString::number(number);
        case FileColumn:
            return entry.file;
        default:
            return entry.colourCode;
        }
    }
    // A cell that is empty or a single blank gets no swatch.
    if (role == SwatchRole && index.column() == ColourColumn && !entry.colourCode.isEmpty()
        && entry.colourCode != QStringLiteral(" "))
        return panelColour(entry.colourCode);
    return {};
}

QVariant PictureCatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case FileColumn:
        return QStringLiteral("Имя файла рисунка");
    case ColourColumn:
        return QStringLiteral("Цвет панели");
    default:
        return QStringLiteral("№");
    }
}

void PictureCatalogueModel::entriesChanged()
{
    // Rows come and go at the end, as in a grid whose cells move up: the cursor stays on its row
    // number and so lands on the entry that moved into its place.
    const int rows = m_catalogue.count();
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        // Going from 5 rows to 4 reports row index 4 as removed, whichever entry was deleted.
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    // Every cell is refreshed, because an edit in place leaves the count alone and a deletion
    // shifts the contents of the rows below it.
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, 2));
}

void PictureCatalogueModel::selectionChanged()
{
    // The previously selected row is not known here, so the whole column is refreshed to clear its
    // old mark.
    if (m_rows > 0)
        Q_EMIT dataChanged(index(0, NumberColumn), index(m_rows - 1, NumberColumn));
}
