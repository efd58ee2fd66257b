#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

// The word lists kept between sessions: problem words (LBox1), word speeds (LBox4),
// selected words (LBox2), translation errors (LBox5) and sound errors (LBoxErrS).
class WordLists : public QObject
{
    Q_OBJECT
public:
    enum List { ProblemWords, WordSpeeds, SelectedWords, TranslationErrors, SoundErrors, Count };

    explicit WordLists(QObject *parent = nullptr) : QObject(parent) {}

    // A list waiting for its loader is read at its first reading.
    const QStringList &list(List l) const
    {
        ensureLoaded(l);
        return m_lists[l];
    }
    // Reads a list still waiting for its loader now, before it is needed.
    void ensureLoaded(List l) const
    {
        if (m_loaders[l])
            load(l);
    }
    void setList(List l, const QStringList &lines);
    // The list's lines come from the loader when the list is first read or changed, so that lists
    // nobody looks at are never read. Setting the list drops the loader.
    void setLoader(List l, std::function<QStringList()> loader)
    {
        m_loaders[l] = std::move(loader);
        Q_EMIT listReplaced(l);
    }
    // False while the list waits for its loader: it is still what its file holds.
    bool isLoaded(List l) const { return !m_loaders[l]; }

    // Counts a session's error words into the problem words ("word  count").
    void countProblemWords(const QStringList &errorWords);
    // Merges a session's word speeds ("word speed") into the word speed list.
    void mergeSessionWordSpeeds(const QStringList &sessionWordSpeeds);

Q_SIGNALS:
    // The list's lines changed (what a save must write).
    void listChanged(WordLists::List l);
    // The list stands for another file now (another pupil's): whoever shows it reads it again.
    void listReplaced(WordLists::List l);

private:
    void load(List l) const;

    mutable QStringList m_lists[Count];
    mutable std::function<QStringList()> m_loaders[Count];
};
