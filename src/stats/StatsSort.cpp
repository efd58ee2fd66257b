#include "stats/StatsSort.h"

#include "stats/ExerciseNames.h"
#include "stats/ProgressSink.h"

#include <limits>
#include <vector>

namespace stats {

namespace {

const QString sortCaption = QStringLiteral("Сортировка");
const QString dateHeader = QStringLiteral("Дата");
const QString timeHeader = QStringLiteral("Время");
const QString exerciseHeader = QStringLiteral("Упр.");

// Characters from..from+count-1 (counted from 1), shorter or empty past the end of the text.
QStringView part(QStringView text, qsizetype from, qsizetype count)
{
    const qsizetype start = from - 1;
    if (start >= text.size())
        return {};
    return text.mid(start, qMin(count, text.size() - start));
}

QString prefixOf(const QStringList &row, const QList<SortKey> &keys, qsizetype keyCount)
{
    QString prefix;
    for (qsizetype k = 0; k < keyCount; ++k) {
        prefix += row.value(keys[k].column);
        prefix += QLatin1Char(';');
    }
    return prefix;
}

} // namespace

std::optional<int> parseWholeNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

std::optional<int> sortKeyOf(QStringView header, QStringView cell)
{
    if (header == dateHeader) {
        const auto day = parseWholeNumber(part(cell, 1, 2));
        const auto month = parseWholeNumber(part(cell, 4, 2));
        const auto year = parseWholeNumber(part(cell, 7, 4));
        if (!day || !month || !year)
            return std::nullopt;
        return *day + *month * 32 + *year * 500;
    }
    if (header == timeHeader) {
        const auto hours = parseWholeNumber(part(cell, 1, 2));
        const auto minutes = parseWholeNumber(part(cell, 4, 2));
        const auto seconds = parseWholeNumber(part(cell, 7, 2));
        if (!hours || !minutes || !seconds)
            return std::nullopt;
        return *hours * 3600 + *minutes * 60 + *seconds;
    }
    if (header == exerciseHeader)
        return exerciseNumber(cell);
    return parseWholeNumber(cell);
}

QList<SortKey> collectSortKeys(const QStringList &sortRow)
{
    QList<SortKey> keys;
    for (int column = 1; column < sortRow.size(); ++column) {
        if (sortRow[column] == markAscending)
            keys.append({column, SortDirection::Ascending});
        else if (sortRow[column] == markDescending)
            keys.append({column, SortDirection::Descending});
    }
    if (!keys.isEmpty())
        keys.append({0, SortDirection::Ascending});
    return keys;
}

QString nextSortMark(const QString &mark)
{
    if (mark == markNone)
        return markAscending;
    if (mark == markAscending)
        return markDescending;
    return markNone;
}

bool sortRange(Rows &rows, int column, SortDirection direction, int first, int last, ProgressSink *progress)
{
    const BusyScope busy(progress);
    first = qMax(first, 0);
    last = qMin(last, int(rows.size()) - 1);
    if (progress) {
        progress->showProgress(sortCaption);
        progress->setBar(ProgressSink::Bar::Lower, first, last + 1, first);
    }
    if (first > last)
        return true;

    const QString header = rows.size() > 1 ? rows[1].value(column) : QString();
    const int m = last - first;
    QList<int> keys(m + 1);
    for (int i = 0; i <= m; ++i) {
        const auto key = sortKeyOf(header, rows[first + i].value(column));
        if (!key) {
            if (progress)
                progress->hideProgress();
            return false;
        }
        keys[i] = *key;
    }

    // The order is the one of a selection sort that, for each place j, scans from the end for the
    // row with the smallest key (the largest, descending), keeps the row at j on a tie with it, and
    // swaps. Ties therefore move in a particular way, and stored tables rely on it. A tree of
    // (best key, its last position) over the unsorted tail finds each choice in O(log n), so a
    // table of 100 000 rows sorts in a blink instead of a minute.
    const bool ascending = direction == SortDirection::Ascending;
    const auto better = [ascending](int a, int b) { return ascending ? a < b : a > b; };
    const int n = m + 1;
    int size = 1;
    while (size < n)
        size *= 2;
    // Each node holds the position of the best key below it; -1 for no position.
    std::vector<int> tree(2 * size_t(size), -1);
    const auto pick = [&](int a, int b) {
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        // On equal keys the later position wins: the scan from the end meets it first.
        return better(keys[a], keys[b]) ? a : better(keys[b], keys[a]) ? b : qMax(a, b);
    };
    for (int i = 0; i < n; ++i)
        tree[size + i] = i;
    for (int node = size - 1; node > 0; --node)
        tree[node] = pick(tree[2 * node], tree[2 * node + 1]);
    const auto update = [&](int position) {
        for (int node = (size + position) / 2; node > 0; node /= 2)
            tree[node] = pick(tree[2 * node], tree[2 * node + 1]);
    };
    const auto bestIn = [&](int from, int to) { // inclusive
        int result = -1;
        for (int lo = from + size, hi = to + size + 1; lo < hi; lo /= 2, hi /= 2) {
            if (lo & 1)
                result = pick(result, tree[lo++]);
            if (hi & 1)
                result = pick(tree[--hi], result);
        }
        return result;
    };

    for (int j = 0; j < m; ++j) {
        if (progress)
            progress->stepBar(ProgressSink::Bar::Lower);
        // Position j leaves the tail; it is never asked for again.
        tree[size + j] = -1;
        update(j);
        const int best = bestIn(j + 1, m);
        if (best >= 0 && better(keys[best], keys[j])) {
            std::swap(keys[j], keys[best]);
            rows.swapItemsAt(first + j, first + best);
            update(best);
        }
    }
    return true;
}

void sortRows(Rows &rows, const QList<SortKey> &keys, int first, int last, ProgressSink *progress)
{
    if (progress) {
        progress->showProgress(sortCaption);
        progress->setBar(ProgressSink::Bar::Upper, 0, int(keys.size()), 1);
    }
    if (keys.isEmpty()) {
        sortRange(rows, 0, SortDirection::Ascending, first, last, progress);
    } else {
        sortRange(rows, keys[0].column, keys[0].direction, first, last, progress);
        for (qsizetype k = 1; k < keys.size(); ++k) {
            if (progress)
                progress->stepBar(ProgressSink::Bar::Upper);
            bool foundRun = false;
            int runStart = first;
            QString runPrefix = first <= last ? prefixOf(rows[first], keys, k) : QString();
            for (int r = first + 1; r <= last; ++r) {
                QString prefix = prefixOf(rows[r], keys, k);
                if (prefix == runPrefix)
                    continue;
                if (r - 1 > runStart) {
                    foundRun = true;
                    sortRange(rows, keys[k].column, keys[k].direction, runStart, r - 1, progress);
                }
                runStart = r;
                runPrefix = std::move(prefix);
            }
            if (last > runStart) {
                foundRun = true;
                sortRange(rows, keys[k].column, keys[k].direction, runStart, last, progress);
            }
            // Every row differs from its neighbour already: no later key can move anything.
            if (!foundRun)
                break;
        }
    }
    if (progress)
        progress->hideProgress();
}

} // namespace stats
