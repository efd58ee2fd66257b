#pragma once

#include <QAbstractListModel>

class ShortDictionary;

// One of the short dictionary's two lists as a virtual list: the view asks only for the rows it
// shows, so 46 000 rows appear and scroll at once.
class ShortDictionaryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum class Column { Words, Lines };

    ShortDictionaryModel(ShortDictionary &dictionary, Column column, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ShortDictionary &m_dictionary;
    Column m_column;
};
