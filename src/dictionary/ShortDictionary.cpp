#include "dictionary/ShortDictionary.h"

#include <algorithm>

ShortDictionary::ShortDictionary(QObject *parent)
    : QObject(parent)
{ }

std::vector<qint32> ShortDictionary::sortedRows(const QStringList &words)
{
    std::vector<qint32> rows(size_t(words.size()));
    for (qsizetype i = 0; i < words.size(); ++i)
        rows[size_t(i)] = qint32(i);
    std::stable_sort(rows.begin(), rows.end(), [&words](qint32 a, qint32 b) {
        return QString::compare(words.at(a), words.at(b), Qt::CaseInsensitive) < 0;
    });
    return rows;
}

void ShortDictionary::setLists(QStringList words, QStringList lines, std::vector<qint32> rows)
{
    m_words = std::move(words);
    m_lines = std::move(lines);
    m_rows = rows.size() == size_t(m_words.size()) ? std::move(rows) : sortedRows(m_words);
    m_selected = -1;
    Q_EMIT listsChanged();
}

qsizetype ShortDictionary::indexOf(const QString &word, bool respectCase) const
{
    auto first = std::lower_bound(m_rows.begin(), m_rows.end(), word, [this](qint32 row, const QString &w) {
        return QString::compare(m_words.at(row), w, Qt::CaseInsensitive) < 0;
    });
    for (auto it = first; it != m_rows.end(); ++it) {
        const QString &candidate = m_words.at(*it);
        if (QString::compare(candidate, word, Qt::CaseInsensitive) != 0)
            break;
        if (!respectCase || candidate == word)
            return *it;
    }
    return -1;
}

qsizetype ShortDictionary::findShortTranslation(const QString &word, bool respectCase)
{
    const qsizetype row = indexOf(word, respectCase);
    if (row >= 0) {
        m_selected = row;
        Q_EMIT rowSelected(row);
    }
    return row;
}
