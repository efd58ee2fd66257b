#pragma once

#include <QObject>
#include <QStringList>

// The word lists kept between sessions: problem words (LBox1), word speeds (LBox4),
// selected words (LBox2), translation errors (LBox5) and sound errors (LBoxErrS).
class WordLists : public QObject
{
    Q_OBJECT
public:
    enum List { ProblemWords, WordSpeeds, SelectedWords, TranslationErrors, SoundErrors, Count };

    explicit WordLists(QObject *parent = nullptr) : QObject(parent) {}

    const QStringList &list(List l) const { return m_lists[l]; }
    void setList(List l, const QStringList &lines);

    // Counts a session's error words into the problem words ("word  count").
    void countProblemWords(const QStringList &errorWords);
    // Merges a session's word speeds ("word speed") into the word speed list.
    void mergeSessionWordSpeeds(const QStringList &sessionWordSpeeds);

Q_SIGNALS:
    void listChanged(WordLists::List l);

private:
    QStringList m_lists[Count];
};
