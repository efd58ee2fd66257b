#pragma once

#include "classroom/ClassOverview.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QSortFilterProxyModel>

namespace classroom {

// The overview rows as a table: one row per pupil, the columns of overviewHeaders(). A damaged
// pupil's note is the tool tip of the whole row too.
class ClassOverviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The value a column sorts by (see sortValue()).
    static constexpr int SortRole = Qt::UserRole;

    explicit ClassOverviewModel(QObject *parent = nullptr);

    void setRows(QList<OverviewRow> rows);
    const QList<OverviewRow> &rows() const { return m_rows; }
    void setLocale(const QLocale &locale);
    const QLocale &locale() const { return m_locale; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<OverviewRow> m_rows;
    QLocale m_locale;
};

// The overview as the window shows it: filtered by a part of the name, sorted by any column, names
// in Russian alphabetical order; equal values keep the pupils in the order of their names.
class ClassSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ClassSortModel(QObject *parent = nullptr);

    // Pupils whose name holds this text, in any letter case; empty shows every pupil.
    void setNameFilter(const QString &text);
    // The overview rows in the order shown.
    QList<OverviewRow> shownRows() const;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    NameOrder m_names;
};

// One pupil's results as a table, under resultHeaders().
class PupilResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit PupilResultsModel(QObject *parent = nullptr);

    void setResults(const QList<PupilResult> &results);
    const QList<QStringList> &cells() const { return m_cells; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QList<QStringList> m_cells;
};

} // namespace classroom
