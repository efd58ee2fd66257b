/*
 * Turns a ranked word list and a few weak letters into a line of practice text. pickWords filters
 * the list, ranks what is left by its share of weak letters and deals the words out letter by
 * letter; drillText then cycles through the picked words until the wanted length is reached. The
 * functions keep no state between calls.
 */
#include "keystats/WeakKeysText.h"

#include <QList>
#include <QSet>
#include <algorithm>

namespace weakkeys {

QString lettersOf(QStringView text)
{
    QString letters;
    for (QChar c : text) {
        if (c.isLetter()) {
            const QChar lower = c.toLower();
            if (!letters.contains(lower))
                letters.append(lower);
        }
    }
    return letters;
}

namespace {

struct Candidate
{
    QString word;
    double density = 0; // weak letters per letter
    int order = 0; // its place in the source list
};

} // namespace

QStringList pickWords(const QStringList &words, QStringView weak, QStringView taught, int limit)
{
    const QString weakLower = weak.toString().toLower();
    const QString taughtLower = taught.toString().toLower();
    QList<Candidate> candidates;
    QSet<QString> seen;
    for (int i = 0; i < words.size(); ++i) {
        const QString word = words[i].section(QLatin1Char(' '), 0, 0).trimmed().toLower();
        if (word.size() < 2 || seen.contains(word))
            continue;
        int weakCount = 0;
        bool ok = true;
        for (QChar c : word) {
            if (!c.isLetter() || (!taughtLower.isEmpty() && !taughtLower.contains(c))) {
                ok = false;
                break;
            }
            weakCount += weakLower.contains(c) ? 1 : 0;
        }
        if (!ok || weakCount == 0)
            continue;
        seen.insert(word);
        // Repeated weak letters count each time: «мама» with «м» weak scores 2 / 4 = 0.5.
        candidates.append(Candidate { word, double(weakCount) / word.size(), i });
    }
    // The sort has to be stable: words of equal density then stay in the order of the source list,
    // the more preferred first.
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate &a, const Candidate &b) { return a.density > b.density; });

    // Each weak letter in turn takes its best word not yet taken, so every one gets drilled.
    QStringList picked;
    // One cursor per weak letter. It only moves forward, because a candidate skipped for lacking
    // the letter or being picked already can't become usable later.
    QList<qsizetype> next(weakLower.size(), 0);
    // Ends the rounds once a whole pass over the letters adds no word, even if `limit` is not
    // reached.
    bool progress = true;
    while (picked.size() < limit && progress) {
        progress = false;
        for (qsizetype w = 0; w < weakLower.size() && picked.size() < limit; ++w) {
            qsizetype &j = next[w];
            while (j < candidates.size()
                && (!candidates[j].word.contains(weakLower[w]) || picked.contains(candidates[j].word)))
                ++j;
            if (j < candidates.size()) {
                picked.append(candidates[j].word);
                progress = true;
            }
        }
    }
    return picked;
}

QString drillText(const QStringList &picked, int wordCount)
{
    if (picked.isEmpty())
        return {};
    QStringList out;
    // Three picked words and a wordCount of 5 give a b c a b; the modulo is why an empty list
    // returns earlier.
    for (int i = 0; i < wordCount; ++i)
        out.append(picked[i % picked.size()]);
    return out.join(QLatin1Char(' '));
}

} // namespace weakkeys
