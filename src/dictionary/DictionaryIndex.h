#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// The headword index (entries: length byte, headword in UTF-16LE read by its low bytes, card position
// less 4, two reserved bytes) and the table of each two-letter prefix's first entry.
class DictionaryIndex
{
public:
    struct Entry
    {
        QString headword; // blanks at both ends removed
        qint64 cardPosition; // byte position of the card's first line in the dictionary text
    };

    DictionaryIndex() = default;
    DictionaryIndex(QByteArray index, std::vector<qint32> prefixes);

    bool isEmpty() const { return m_index.isEmpty(); }

    // Finds target with case counting. With prefixMatch, a headword longer than the target matches
    // when it starts with it (the first such one in index order). A target starting with "-" scans
    // the whole index. A damaged index ends the scan: not found.
    std::optional<Entry> find(QStringView target, bool prefixMatch = false) const;

    // Every entry in order (the index as written; used by tests and the builder's checks).
    std::vector<Entry> entries() const;

private:
    struct Raw
    {
        QString headword;
        qint32 position = 0;
        qsizetype next = 0;
    };
    std::optional<Raw> entryAt(qsizetype offset) const;

    QByteArray m_index;
    std::vector<qint32> m_prefixes;
};
