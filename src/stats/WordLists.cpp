/*
 * Holds word lists whose stored lines are fetched from a loader on demand; counting and merging
 * first bring in those lines, so session results add to the record instead of replacing it.
 */
#include "stats/WordLists.h"

#include "stats/WordListRules.h"

void WordLists::load(List l) const
{
    // Read as if it had always been there: no change is announced.
    const std::function<QStringList()> loader = std::move(m_loaders[l]);
    // Emptied explicitly because a moved-from std::function has unspecified content, and
    // isLoaded() tests this slot.
    m_loaders[l] = nullptr;
    m_lists[l] = loader();
}

void WordLists::setList(List l, const QStringList &lines)
{
    m_loaders[l] = nullptr;
    m_lists[l] = lines;
    Q_EMIT listChanged(l);
}

void WordLists::countProblemWords(const QStringList &errorWords)
{
    if (errorWords.isEmpty())
        return;
    ensureLoaded(ProblemWords);
    countIntoProblemWords(m_lists[ProblemWords], errorWords);
    Q_EMIT listChanged(ProblemWords);
}

void WordLists::mergeSessionWordSpeeds(const QStringList &sessionWordSpeeds)
{
    if (sessionWordSpeeds.isEmpty())
        return;
    ensureLoaded(WordSpeeds);
    mergeWordSpeeds(m_lists[WordSpeeds], sessionWordSpeeds);
    Q_EMIT listChanged(WordSpeeds);
}
