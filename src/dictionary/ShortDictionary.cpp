#include "dictionary/ShortDictionary.h"

ShortDictionary::ShortDictionary(QObject *parent)
    : QObject(parent)
{
}

void ShortDictionary::setLists(QStringList words, QStringList lines)
{
    m_words = std::move(words);
    m_lines = std::move(lines);
    m_firstFolded.clear();
    m_firstExact.clear();
    m_firstFolded.reserve(m_words.size());
    m_firstExact.reserve(m_words.size());
    // Walked backwards so that the first row of a word is the one kept.
    for (qsizetype i = m_words.size() - 1; i >= 0; --i) {
        m_firstExact[m_words.at(i)] = i;
        m_firstFolded[m_words.at(i).toLower()] = i;
    }
    m_selected = -1;
    Q_EMIT listsChanged();
}

qsizetype ShortDictionary::indexOf(const QString &word, bool respectCase) const
{
    return respectCase ? m_firstExact.value(word, -1) : m_firstFolded.value(word.toLower(), -1);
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
