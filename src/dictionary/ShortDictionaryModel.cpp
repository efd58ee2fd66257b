/*
 * Shows one column of the short dictionary to Qt views while keeping no rows itself. Reads go
 * straight to the dictionary, and its signals become the model's notices: those sent before a
 * change open an insertion or removal, those sent after it close it. The dictionary must therefore
 * keep sending them in pairs, around the change itself.
 */
#include "dictionary/ShortDictionaryModel.h"

#include "dictionary/ShortDictionary.h"

ShortDictionaryModel::ShortDictionaryModel(ShortDictionary &dictionary, Column column, QObject *parent)
    : QAbstractListModel(parent)
    , m_dictionary(dictionary)
    , m_column(column)
{
    connect(&dictionary, &ShortDictionary::listsChanged, this, [this] {
        // The lists have already been replaced when this signal comes, so the reset is opened and
        // closed at once; views then ask for the rows again.
        beginResetModel();
        endResetModel();
    });
    connect(&dictionary, &ShortDictionary::lineChanged, this, [this](qsizetype row) {
        // The models of both columns listen to this, so a word list also reports the row although
        // its word is unchanged.
        const QModelIndex at = index(int(row));
        Q_EMIT dataChanged(at, at);
    });
    connect(&dictionary, &ShortDictionary::rowAboutToBeInserted, this,
        [this](qsizetype row) { beginInsertRows({}, int(row), int(row)); });
    connect(&dictionary, &ShortDictionary::rowInserted, this, [this] { endInsertRows(); });
    connect(&dictionary, &ShortDictionary::rowAboutToBeRemoved, this,
        [this](qsizetype row) { beginRemoveRows({}, int(row), int(row)); });
    connect(&dictionary, &ShortDictionary::rowRemoved, this, [this] { endRemoveRows(); });
}

int ShortDictionaryModel::rowCount(const QModelIndex &parent) const
{
    // A list on screen does not read the files: it fills when they come (listsChanged).
    if (parent.isValid() || !m_dictionary.listsReady())
        return 0;
    return int(m_column == Column::Words ? m_dictionary.wordCount() : m_dictionary.lineCount());
}

QVariant ShortDictionaryModel::data(const QModelIndex &index, int role) const
{
    // Refuses an index of another model or one outside the present rows. As rowCount() is 0 until
    // the lists are ready, this also keeps data() from starting the loader.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_column == Column::Words ? m_dictionary.word(index.row()) : m_dictionary.line(index.row());
}
