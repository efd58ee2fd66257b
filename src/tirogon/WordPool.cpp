/*
 * Turns texts into typing targets in three steps. wordsOfTexts gathers words from many texts, the
 * constructor keeps those the given letters can spell, and pick draws one target from what is
 * left. All comparing is done in lower case. The word list keeps its order after construction, so
 * what pick returns depends only on its arguments and the state of the random generator.
 */
#include "tirogon/WordPool.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

WordPool::WordPool(const QStringList &words, const QString &letters)
    : m_letters(letters.toLower())
{
    for (const QString &word : words) {
        const QString w = word.toLower();
        if (!w.isEmpty()
            && std::all_of(w.cbegin(), w.cend(), [this](QChar c) { return m_letters.contains(c); }))
            m_words.append(w);
    }
}

QStringList WordPool::wordsOfTexts(const QList<QString> &texts, QStringView alphabet)
{
    QHash<QString, int> textsHolding;
    for (const QString &text : texts) {
        // A set for each text makes a word count once per text, however often it occurs there.
        QSet<QString> seen;
        QString word;
        const auto endWord = [&] {
            if (word.size() >= 2)
                seen.insert(word);
            word.clear();
        };
        for (const QChar c : text) {
            const QChar letter = c.toLower();
            if (alphabet.contains(letter))
                word += letter;
            else
                endWord();
        }
        // A word that ends the text has no other character after it to close it.
        endWord();
        for (const QString &w : std::as_const(seen))
            ++textsHolding[w];
    }
    QStringList words;
    for (auto it = textsHolding.cbegin(); it != textsHolding.cend(); ++it) {
        if (it.value() >= 2)
            words.append(it.key());
    }
    // The hash's order can differ from run to run; sorting makes the list the same for the same
    // texts.
    words.sort();
    return words;
}

QString WordPool::pick(int minLength, int maxLength, QStringView taken, QRandomGenerator &random) const
{
    QString free;
    for (const QChar c : m_letters) {
        if (!taken.contains(c) && !free.contains(c))
            free += c;
    }
    if (free.isEmpty())
        return {};
    if (maxLength <= 1)
        return QString(free.at(random.bounded(int(free.size()))));

    const auto fits = [&](const QString &w, int lo, int hi) {
        return w.size() >= lo && w.size() <= hi && !taken.contains(w.at(0));
    };
    // Lengths 4 to 5 become 3 to 6, then 2 to 7, then 2 to 8: the lower bound stops at 2.
    for (int widen = 0; widen <= 12; ++widen) {
        const int lo = std::max(2, minLength - widen);
        const int hi = maxLength + widen;
        const qsizetype count = std::count_if(
            m_words.cbegin(), m_words.cend(), [&](const QString &w) { return fits(w, lo, hi); });
        if (count == 0)
            continue;
        qsizetype chosen = random.bounded(int(count));
        for (const QString &w : m_words) {
            if (fits(w, lo, hi) && chosen-- == 0)
                return w;
        }
    }
    // No word of these letters at all: a group of them, as the letter exercises drill.
    const int length = minLength + random.bounded(maxLength - minLength + 1);
    // Only the first letter must be free; the others may be any letter of the pool.
    QString group(free.at(random.bounded(int(free.size()))));
    while (group.size() < length)
        group += m_letters.at(random.bounded(int(m_letters.size())));
    return group;
}
