/*
 * Updates two kinds of word lists in place, where an entry is a word, a blank and a number. One
 * adds up errors per word, the other blends a session's speeds into the stored ones. No state is
 * kept between calls.
 */
#include "stats/WordListRules.h"

#include <QHash>

QString entryWord(const QString &entry)
{
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? entry : entry.left(blank);
}

void countIntoProblemWords(QStringList &problemWords, const QStringList &errorWords)
{
    // A word given twice counts twice: the first pass appends it with 1 and the second raises it
    // to 2.
    for (const QString &error : errorWords) {
        bool matched = false;
        for (QString &entry : problemWords) {
            const qsizetype blank = entry.indexOf(QLatin1Char(' '));
            if (blank < 0 || entry.left(blank) != error)
                continue;
            // The count is whatever follows the first blank (two blanks are written).
            const int count = entry.mid(blank + 1).trimmed().toInt();
            // A count that cannot be read is taken as 0 and becomes 1. The search goes on, so
            // duplicate entries of the word are raised as well.
            entry = error + QStringLiteral("  ") + QString::number(count + 1);
            matched = true;
        }
        if (!matched)
            problemWords.append(error + QStringLiteral("  1"));
    }
}

void mergeWordSpeeds(QStringList &list, const QStringList &session)
{
    // Filled from the end so that for duplicate words the earliest entry overwrites the later
    // ones.
    QHash<QString, qsizetype> firstIndex;
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        firstIndex.insert(entryWord(list[i]), i);
    for (const QString &line : session) {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (blank < 0)
            continue;
        const QString word = line.left(blank);
        const int s = line.mid(blank + 1).trimmed().toInt();
        if (s == 0)
            continue;
        const auto it = firstIndex.constFind(word);
        if (it == firstIndex.cend()) {
            // Recorded so that a repeat of the word later in the session merges into this entry.
            firstIndex.insert(word, list.size());
            list.append(word + QLatin1Char(' ') + QString::number(s));
            continue;
        }
        QString &entry = list[*it];
        const qsizetype eb = entry.indexOf(QLatin1Char(' '));
        const int g = eb < 0 ? 0 : entry.mid(eb + 1).trimmed().toInt();
        // A higher speed replaces the old one at once, a lower one pulls it down by half the
        // difference: 100 and 140 give 140, while 200 and 151 give 200 - 24 = 176.
        const int merged = g < s ? s : g - (g - s) / 2;
        entry = word + QLatin1Char(' ') + QString::number(merged);
    }
}
