/*
 * Serves one word list to item views, either a list kept in WordLists or entries the model holds
 * itself. entries() picks the source by whether m_lists is set, and both row count and data read
 * through it, so a kept list has no copy here. Writes to a kept list go to WordLists, and its
 * signals bring the reset back.
 */
#include "wordlists/WordListModel.h"

WordListModel::WordListModel(WordLists *lists, WordLists::List which, QObject *parent)
    : QAbstractListModel(parent)
    , m_lists(lists)
    , m_which(which)
{
    connect(m_lists, &WordLists::listChanged, this, &WordListModel::onListChanged);
    connect(m_lists, &WordLists::listReplaced, this, &WordListModel::onListChanged);
}

WordListModel::WordListModel(const QStringList &ownEntries, QObject *parent)
    : QAbstractListModel(parent)
    , m_own(ownEntries)
{ }

int WordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(entries().size());
}

QVariant WordListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return entries().at(index.row());
    return {};
}

const QStringList &WordListModel::entries() const
{
    return m_lists ? m_lists->list(m_which) : m_own;
}

void WordListModel::setEntries(const QStringList &entries)
{
    // No reset is made here for a kept list: onListChanged makes it when WordLists reports the
    // change.
    if (m_lists) {
        m_lists->setList(m_which, entries);
        return;
    }
    beginResetModel();
    m_own = entries;
    endResetModel();
}

void WordListModel::onListChanged(WordLists::List l)
{
    if (l != m_which)
        return;
    // WordLists has already changed its list; a reset is the only honest report of that.
    beginResetModel();
    endResetModel();
}
