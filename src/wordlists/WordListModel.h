#pragma once

#include "stats/WordLists.h"

#include <QAbstractListModel>
#include <QStringList>

// One word list as a list of entries for the views of the statistics page. A model over a kept
// list follows WordLists and writes through it; the frequent words model holds its own entries.
class WordListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    WordListModel(WordLists *lists, WordLists::List which, QObject *parent = nullptr);
    explicit WordListModel(const QStringList &ownEntries, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const QStringList &entries() const;
    void setEntries(const QStringList &entries);

private:
    void onListChanged(WordLists::List l);

    WordLists *m_lists = nullptr;
    WordLists::List m_which = WordLists::Count;
    QStringList m_own;
};
