#pragma once

#include <QAbstractTableModel>

class PictureCatalogue;

// The catalogue as the grid of the picture dialog shows it: the number (with " >" on the selected
// entry), the file and the colour code.
class PictureCatalogueModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NumberColumn, FileColumn, ColourColumn };
    // The colour a code stands for, for the swatch of the colour column; invalid for an empty cell.
    static constexpr int SwatchRole = Qt::UserRole + 1;

    explicit PictureCatalogueModel(PictureCatalogue &catalogue, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void entriesChanged();
    void selectionChanged();

    PictureCatalogue &m_catalogue;
    int m_rows = 0;
};
