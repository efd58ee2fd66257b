/*
 * Looks up headwords in the packed index bytes without unpacking the index first. The prefix table
 * gives the offset where a search starts; entryAt() decodes one entry and tells where the next
 * begins, so find() and entries() walk the bytes as a chain. The walk ends at the first offset
 * where no whole entry fits, which covers the end of the index as well as a damaged one.
 */
#include "dictionary/DictionaryIndex.h"

#include "dictionary/DictionaryFiles.h"
#include "platform/Cp1251.h"

namespace {

bool isLatin(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Latin letters that differ only in case are the same letter here.
bool sameLetter(QChar a, QChar b)
{
    if (a == b)
        return true;
    return isLatin(a) && isLatin(b) && a.toLower() == b.toLower();
}

} // namespace

DictionaryIndex::DictionaryIndex(QByteArray index, std::vector<qint32> prefixes)
    : m_index(std::move(index))
    , m_prefixes(std::move(prefixes))
{
    // A short table is filled up with -1 and a long one cut, so the largest subscript find() can
    // form, 255 * 256 + 255 = 65535, stays inside it.
    m_prefixes.resize(dicfiles::kPrefixCount, -1);
}

std::optional<DictionaryIndex::Raw> DictionaryIndex::entryAt(qsizetype offset) const
{
    if (offset < 0 || offset >= m_index.size())
        return std::nullopt;
    const int n = uchar(m_index.at(offset));
    // The length byte, n headword bytes and six more (four of the position, two that are not read)
    // must all fit. With n = 8 an entry takes 15 bytes, so the next one starts at offset + 15.
    if (offset + 1 + n + 6 > m_index.size())
        return std::nullopt;
    Raw raw;
    const char *p = m_index.constData() + offset + 1;
    raw.headword.reserve(n / 2);
    // Takes the first byte of each pair as a Windows-1251 code and skips the second; an odd byte
    // at the end is ignored.
    for (int i = 0; i + 1 < n; i += 2)
        raw.headword.append(QChar(cp1251::toUnicode(uchar(p[i]))));
    p += n;
    quint32 v = 0;
    for (int b = 3; b >= 0; --b)
        v = (v << 8) | uchar(p[b]);
    raw.position = qint32(v);
    raw.headword = raw.headword.trimmed();
    raw.next = offset + n + 7;
    return raw;
}

std::optional<DictionaryIndex::Entry> DictionaryIndex::find(QStringView target, bool prefixMatch) const
{
    QString t = target.toString();
    if (t.isEmpty())
        return std::nullopt;
    // The prefix key needs two characters, so "a" is looked up under "a" and a blank. The blank is
    // trimmed off again for the comparison with headwords.
    if (t.size() == 1)
        t.append(QLatin1Char(' '));
    QString k = t.toLower();
    // Words with a hyphen in second place are looked up under the blank: "x-ray" uses the key "x
    // ".
    if (t.at(1) == u'-')
        k[1] = QLatin1Char(' ');
    const bool fromStart = t.startsWith(u'-');

    qsizetype offset = 0;
    if (!fromStart) {
        const int b1 = cp1251::fromUnicode(k.at(0).unicode());
        const int b2 = cp1251::fromUnicode(k.at(1).unicode());
        if (b1 < 0 || b2 < 0)
            return std::nullopt;
        offset = m_prefixes[size_t(b1 * 256 + b2)];
        if (offset < 0)
            return std::nullopt;
    }

    const QString goal = t.trimmed();
    if (goal.isEmpty())
        return std::nullopt;
    while (const auto raw = entryAt(offset)) {
        QString h = raw->headword;
        if (!fromStart && !h.isEmpty()) {
            // After a start from the table, a headword with other first letters means the group of
            // this prefix is over, so the search stops instead of reading on to the end. A hyphen
            // among the first two characters of a headword does not count as such a difference in
            // that place.
            if (!sameLetter(h.at(0), goal.at(0)) && h.at(0) != u'-')
                return std::nullopt;
            if (h.size() >= 2 && goal.size() >= 2 && !sameLetter(h.at(1), goal.at(1)) && h.at(0) != u'-'
                && h.at(1) != u'-')
                return std::nullopt;
        }
        const QString whole = h;
        // For the target "car", the headword "carbon" is cut to "car" and matches, while the entry
        // returned still carries "carbon".
        if (prefixMatch && goal.size() < h.size())
            h.truncate(goal.size());
        // Case counts here, unlike in the letter checks above: "Bill" passes them for the target
        // "bill" but is no match, and the scan goes on. The 4 is added because the index stores
        // the position less 4.
        if (h == goal)
            return Entry { whole, qint64(raw->position) + 4 };
        offset = raw->next;
    }
    return std::nullopt;
}

std::vector<DictionaryIndex::Entry> DictionaryIndex::entries() const
{
    std::vector<Entry> out;
    qsizetype offset = 0;
    while (const auto raw = entryAt(offset)) {
        out.push_back({ raw->headword, qint64(raw->position) + 4 });
        offset = raw->next;
    }
    return out;
}
