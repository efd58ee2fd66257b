/*
 * Holds the words and their translation lines as two parallel buffers, with an array of row
 * numbers sorted by word for binary search. The lists come in through setBuffers(), either
 * directly or by way of a loader that runs when they are first needed. Adding or removing a row
 * changes both buffers and the sorted array together, between a signal before and a signal after,
 * so that attached views can follow. An edit sets the modified flag; a successful save or newly
 * set lists clear it.
 */
#include "dictionary/ShortDictionary.h"

#include "dictionary/DictionaryFiles.h"
#include "platform/TextFiles.h"

#include <algorithm>
#include <utility>

ShortDictionary::ShortDictionary(QObject *parent)
    : QObject(parent)
{ }

std::vector<qint32> ShortDictionary::sortedRows(const LineBuffer &words)
{
    // Decoded once for the sort and dropped after it.
    QStringList decoded;
    decoded.reserve(words.size());
    for (qsizetype i = 0; i < words.size(); ++i)
        decoded.append(words.at(i));
    std::vector<qint32> rows(size_t(decoded.size()));
    for (qsizetype i = 0; i < decoded.size(); ++i)
        rows[size_t(i)] = qint32(i);
    // Stable, so equal words keep their row order and the first of them is the lowest row: "bill",
    // "Ann", "Bill" in rows 0 to 2 give 1, 0, 2.
    std::stable_sort(rows.begin(), rows.end(), [&decoded](qint32 a, qint32 b) {
        return QString::compare(decoded.at(a), decoded.at(b), Qt::CaseInsensitive) < 0;
    });
    return rows;
}

void ShortDictionary::setBuffers(
    LineBuffer words, LineBuffer lines, std::vector<qint32> rows, qsizetype shippedRows)
{
    // A loader still waiting is dropped, so that a later read does not replace these lists;
    // m_listsSet makes setLoader() ignore one that comes afterwards.
    m_loader = {};
    m_listsSet = true;
    m_words = std::move(words);
    m_lines = std::move(lines);
    // The two files are kept parallel: a shorter one gets empty rows.
    while (m_lines.size() < m_words.size())
        m_lines.append(QString());
    while (m_words.size() < m_lines.size())
        m_words.append(QString());
    // Rows made beforehand are used only when their number fits the word list after the filling
    // above. With 5 words and 7 lines there are now 7 words, so an array of 5 rows is dropped and
    // the sort is made anew. Only the number is compared: the caller must pass rows made from
    // these same words.
    m_rows = rows.size() == size_t(m_words.size()) ? std::move(rows) : sortedRows(m_words);
    // Held to the number of rows, so that a row added later always lies at or after m_shipped and
    // can be removed.
    m_shipped = shippedRows < 0 ? m_words.size() : std::min(shippedRows, m_words.size());
    m_selected = -1;
    setModified(false);
    Q_EMIT listsChanged();
}

void ShortDictionary::setLists(const QStringList &words, const QStringList &lines, qsizetype shippedRows)
{
    setBuffers(LineBuffer::fromLines(words), LineBuffer::fromLines(lines), {}, shippedRows);
}

// The comparison must stay the same as the one in sortedRows() and append(), or the binary search
// would miss words. The iterators point into m_rows and are good only until that array changes. An
// absent word gives two equal iterators.
std::pair<std::vector<qint32>::const_iterator, std::vector<qint32>::const_iterator>
ShortDictionary::equalRange(const QString &word) const
{
    const auto less = [this](qint32 row, const QString &w) {
        return QString::compare(m_words.at(row), w, Qt::CaseInsensitive) < 0;
    };
    auto first = std::lower_bound(m_rows.begin(), m_rows.end(), word, less);
    auto last = first;
    while (last != m_rows.end() && QString::compare(m_words.at(*last), word, Qt::CaseInsensitive) == 0)
        ++last;
    return { first, last };
}

qsizetype ShortDictionary::indexOf(const QString &word, bool respectCase) const
{
    ensureLoaded();
    const auto [first, last] = equalRange(word);
    for (auto it = first; it != last; ++it)
        if (!respectCase || m_words.at(*it) == word)
            return *it;
    return -1;
}

qsizetype ShortDictionary::findShortTranslation(const QString &word, bool respectCase)
{
    ensureLoaded();
    const QString trimmed = word.trimmed();
    const QString key = trimmed.toLower();
    const auto [first, last] = equalRange(key);
    if (first == last)
        return -1;
    qsizetype row = *first;
    if (respectCase) {
        // For "Bill" the capitalised key equals the request, so a row "Bill" is wanted; for "BILL"
        // it does not, so "bill" is wanted. When no row is written that way, the first row of the
        // range stays chosen.
        const QString cap = key.left(1).toUpper() + key.mid(1);
        const QString wanted = cap == trimmed ? cap : key;
        for (auto it = first; it != last; ++it) {
            if (m_words.at(*it) == wanted) {
                row = *it;
                break;
            }
        }
    }
    selectRow(row);
    return row;
}

qsizetype ShortDictionary::indexOfLineWord(const QString &word) const
{
    ensureLoaded();
    // Where the word part is the word of the same row, the sorted words find it at once.
    const auto [first, last] = equalRange(word);
    for (auto it = first; it != last; ++it) {
        const QString lineWord = m_lines.at(*it).section(QLatin1Char('='), 0, 0).trimmed();
        if (QString::compare(lineWord, word, Qt::CaseInsensitive) == 0)
            return *it;
    }
    // Reached when no row of that word has a line starting with the same word, for example after
    // setLine() changed the word part. It decodes line after line, so an absent word costs a pass
    // over the whole list.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString lineWord = m_lines.at(i).section(QLatin1Char('='), 0, 0).trimmed();
        if (QString::compare(lineWord, word, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ShortDictionary::selectRow(qsizetype row)
{
    ensureLoaded();
    if (row < 0 || row >= wordCount())
        return;
    m_selected = row;
    // Sent even when the row was selected already, so looking up the same word twice is announced
    // twice.
    Q_EMIT rowSelected(row);
}

void ShortDictionary::setLine(qsizetype row, const QString &text)
{
    ensureLoaded();
    if (row < 0 || row >= lineCount())
        return;
    m_lines.set(row, text);
    setModified(true);
    Q_EMIT lineChanged(row);
}

qsizetype ShortDictionary::append(const QString &word, const QString &text)
{
    ensureLoaded();
    const qsizetype row = wordCount();
    // Must go out before the buffers grow: a Qt model has to announce an insertion while its row
    // count is still the old one.
    Q_EMIT rowAboutToBeInserted(row);
    m_words.append(word);
    m_lines.append(text);
    // After every row of an equal word: rows of equal words stay in their own order.
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), word, [this](const QString &w, qint32 r) {
        return QString::compare(w, m_words.at(r), Qt::CaseInsensitive) < 0;
    });
    m_rows.insert(at, qint32(row));
    setModified(true);
    Q_EMIT rowInserted(row);
    return row;
}

bool ShortDictionary::remove(qsizetype row)
{
    ensureLoaded();
    if (!canRemove(row))
        return false;
    // Comes after the check, so a refused removal sends no signal, and before the buffers shrink,
    // as a Qt model requires.
    Q_EMIT rowAboutToBeRemoved(row);
    m_words.remove(row);
    m_lines.remove(row);
    // The row's own number is taken out and the higher ones are lowered, which keeps the order
    // without a new sort: removing row 3 from 3, 0, 4, 2, 1 leaves 0, 3, 2, 1.
    m_rows.erase(std::remove(m_rows.begin(), m_rows.end(), qint32(row)), m_rows.end());
    for (qint32 &r : m_rows)
        if (r > row)
            --r;
    // Needed only when the selection was on the last row: with 10 rows and row 9 selected,
    // removing one leaves 9 rows and the selection goes to 8. Removing the only row gives -1, no
    // selection.
    if (m_selected >= wordCount())
        m_selected = wordCount() - 1;
    setModified(true);
    Q_EMIT rowRemoved(row);
    return true;
}

bool ShortDictionary::save(const QString &dicFolder, QString *error)
{
    ensureLoaded();
    // The words are written only after the lines have been. If either write fails, the modified
    // flag stays set and the lists still count as unsaved.
    if (!textfiles::writeBytes(dicFolder + dicfiles::kLines, m_lines.toBytes(), error)
        || !textfiles::writeBytes(dicFolder + dicfiles::kWords, m_words.toBytes(), error))
        return false;
    setModified(false);
    return true;
}

// Runs from const readers too, which is why m_loader is mutable. Call it only through
// ensureLoaded(), which checks that a loader is set: calling an empty std::function throws.
void ShortDictionary::runLoader() const
{
    // Taken out first: the loader sets the lists, which reads them again.
    const std::function<void()> loader = std::exchange(m_loader, {});
    loader();
}

// Signals only a real change, so a run of edits sends one modifiedChanged(true) until the flag is
// cleared.
void ShortDictionary::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}
