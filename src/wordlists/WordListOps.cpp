/*
 * Pure list operations that take string lists and return new ones, or change the list passed in.
 * An entry is one string, so each operation cuts the word or the number out by the position of a
 * blank. Nothing here knows about views or keeps state, so the caller must store the result.
 */
#include "wordlists/WordListOps.h"

#include "stats/WordListRules.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

// Stands at global scope because Q_INIT_RESOURCE declares a function and cannot be used inside a
// namespace.
static void initFrequentWordsResource()
{
    Q_INIT_RESOURCE(frequent_words);
}

namespace wordlists {

namespace {

// Subtracting a number from this base turns highest first into ascending text order: 12 becomes
// 99999987 and sorts before 5, which becomes 99999994.
constexpr int numberBase = 99999999;

QString numberText(const QString &entry, NumberAt at)
{
    const qsizetype blank
        = at == NumberAt::FirstBlank ? entry.indexOf(QLatin1Char(' ')) : entry.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : entry.mid(blank + (at == NumberAt::FirstBlank ? 1 : 0));
}

} // namespace

// "word  12" with FirstBlank leaves " 12" after the cut; the loop skips the second blank and 12 is
// read. An entry without a blank gives an empty text, which toInt rejects.
std::optional<int> entryNumber(const QString &entry, NumberAt at)
{
    QString text = numberText(entry, at);
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    text = text.mid(i);
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QStringList selectInto(const QStringList &selected, const QStringList &chosen, bool repeatWords)
{
    // Holds only the words selected beforehand, so two chosen entries with the same word are both
    // added.
    QSet<QString> before;
    for (const QString &entry : selected)
        before.insert(entryWord(entry));
    QStringList result = selected;
    for (const QString &entry : chosen) {
        if (repeatWords || !before.contains(entryWord(entry)))
            result.append(entry);
    }
    return result;
}

QStringList randomChoice(const QStringList &selected, const QStringList &source, int count, bool repeatWords,
    QRandomGenerator &random)
{
    QStringList result = selected;
    if (source.isEmpty())
        return result;
    for (int i = 0; i < count; ++i) {
        const QString &entry = source.at(random.bounded(int(source.size())));
        // The result includes earlier draws, so a repeat within this run is dropped too and fewer
        // than count entries may be added.
        if (!repeatWords && result.contains(entry))
            continue;
        result.append(entry);
    }
    return result;
}

std::optional<int> choiceCount(const QString &text)
{
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    // "0" gives 1 and "250" gives 100; digits too large for an int fail above and give nothing.
    return std::clamp(n, 1, 100);
}

QStringList withoutRows(const QStringList &list, QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList result = list;
    // Removing from the highest row down keeps the lower row numbers valid. Duplicates were
    // dropped first, since a second removal of the same row would take its neighbour.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (*it >= 0 && *it < result.size())
            result.removeAt(*it);
    }
    return result;
}

bool sortEntries(QStringList &list, SortKey key, NumberAt at)
{
    QStringList keyed;
    keyed.reserve(list.size());
    for (const QString &entry : list) {
        if (key == SortKey::Words) {
            keyed.append(entry);
            continue;
        }
        const std::optional<int> n
            = entryNumber(entry, key == SortKey::SpeedLowest ? NumberAt::FirstBlank : at);
        // The caller's list is assigned only at the end, so leaving here keeps it unchanged.
        if (!n)
            return false;
        // The collator compares digits as text, so the prefixes need equal width: speed 95 becomes
        // 00095 and sorts before 00120. Equal numbers fall back to the order of the entries
        // themselves.
        const QString prefix = key == SortKey::NumberHighest
            ? QString::number(numberBase - *n)
            : QStringLiteral("%1").arg(*n, 5, 10, QLatin1Char('0'));
        keyed.append(prefix + QLatin1Char(' ') + entry);
    }

    QCollator collator { QLocale(QLocale::Russian, QLocale::Russia) };
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(keyed.begin(), keyed.end(),
        [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });

    if (key != SortKey::Words) {
        // The prefix holds no blank, so cutting after the first one restores the entry exactly.
        for (QString &entry : keyed)
            entry = entry.mid(entry.indexOf(QLatin1Char(' ')) + 1);
    }
    list = keyed;
    return true;
}

QString copyText(const QStringList &entries, bool wordsOnly)
{
    if (!wordsOnly)
        return entries.join(QLatin1Char('\n'));
    QStringList words;
    words.reserve(entries.size());
    for (const QString &entry : entries) {
        const QString trimmed = entry.trimmed();
        const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
        words.append(blank < 0 ? QString() : trimmed.left(blank).trimmed());
    }
    return words.join(QLatin1Char('\n'));
}

void recordTranslationResult(
    QStringList &translationErrors, const QString &word, bool correct, QStringList *sessionWordSpeeds)
{
    if (!correct && sessionWordSpeeds) {
        const QString trimmed = word.trimmed();
        const QString slowest = trimmed + QStringLiteral(" 1");
        auto it = std::find_if(sessionWordSpeeds->begin(), sessionWordSpeeds->end(),
            [&trimmed](const QString &line) { return entryWord(line) == trimmed; });
        if (it != sessionWordSpeeds->end())
            *it = slowest;
        else
            sessionWordSpeeds->append(slowest);
    }

    bool matched = false;
    for (QString &entry : translationErrors) {
        if (entryWord(entry) != word)
            continue;
        matched = true;
        // A missing or unreadable number counts as weight 0. Two wrong choices of a new word give
        // 5, then 7, and a right one then gives 6. An entry that reaches 0 stays in the list.
        const int weight = entryNumber(entry, NumberAt::FirstBlank).value_or(0);
        int next;
        if (correct)
            next = weight < 1 ? 0 : weight - 1;
        else
            next = weight == 0 ? 3 : weight + 2;
        entry = word + QStringLiteral("  ") + QString::number(next);
    }
    if (!matched && !correct)
        translationErrors.append(word + QStringLiteral("  5"));
}

QString selectedWordsText(const QStringList &selected)
{
    QString text;
    for (const QString &entry : selected) {
        const qsizetype blank = entry.indexOf(QLatin1Char(' '));
        // An entry typed in by hand without a number still ends its word.
        text += blank < 0 ? entry + QLatin1Char(' ') : entry.left(blank + 1);
    }
    return text;
}

QString selectedCaption(int count)
{
    return QStringLiteral("Выбранные слова (%1)").arg(count);
}

QStringList builtInFrequentWords()
{
    initFrequentWordsResource();
    QFile file(QStringLiteral(":/stats/frequent_words.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList entries = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString &e : entries) {
        if (e.endsWith(QLatin1Char('\r')))
            e.chop(1);
    }
    // Only empty lines at the end are dropped, such as the one split() makes after a final line
    // break.
    while (!entries.isEmpty() && entries.constLast().isEmpty())
        entries.removeLast();
    return entries;
}

} // namespace wordlists
