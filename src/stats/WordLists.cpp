#include "stats/WordLists.h"

#include "stats/WordListRules.h"

void WordLists::setList(List l, const QStringList &lines)
{
    m_lists[l] = lines;
    Q_EMIT listChanged(l);
}

void WordLists::countProblemWords(const QStringList &errorWords)
{
    if (errorWords.isEmpty())
        return;
    countIntoProblemWords(m_lists[ProblemWords], errorWords);
    Q_EMIT listChanged(ProblemWords);
}

void WordLists::mergeSessionWordSpeeds(const QStringList &sessionWordSpeeds)
{
    if (sessionWordSpeeds.isEmpty())
        return;
    mergeWordSpeeds(m_lists[WordSpeeds], sessionWordSpeeds);
    Q_EMIT listChanged(WordSpeeds);
}
