#pragma once

#include <QObject>
#include <QString>
#include <array>

class QTextDocument;

// The ten translation windows: each one's card (a document), its caption (the word it shows, empty
// while unused) and its tag (whether it was filled with examples); one of them is active.
class TranslationWindows : public QObject
{
    Q_OBJECT
public:
    static constexpr int Count = 10;

    explicit TranslationWindows(QObject *parent = nullptr);

    QTextDocument *document(int i) const { return valid(i) ? m_windows[size_t(i)].document : nullptr; }
    QString caption(int i) const { return valid(i) ? m_windows[size_t(i)].caption : QString(); }
    void setCaption(int i, const QString &caption);
    bool tag(int i) const { return valid(i) && m_windows[size_t(i)].tag; }
    void setTag(int i, bool withExamples);

    int active() const { return m_active; }
    void setActive(int i);

    // Where a card for key goes. done: a window already shows key as asked and was made active.
    struct Choice
    {
        int target = 0;
        bool done = false;
    };
    Choice choose(const QString &key, bool withExamples, bool nextWindow, bool uniqueWord);

    // The previous (next) window with a caption, wrapping round, or the active one when there is none.
    int previousUsed() const { return step(-1); }
    int nextUsed() const { return step(1); }

    void clear(int i);
    void clearAll();
    void clearAllBut(int keep);

Q_SIGNALS:
    void activeChanged(int i);
    void captionChanged(int i, const QString &caption);

private:
    static bool valid(int i) { return i >= 0 && i < Count; }
    int step(int direction) const;

    struct Window
    {
        QTextDocument *document = nullptr;
        QString caption;
        bool tag = false;
    };
    std::array<Window, Count> m_windows;
    int m_active = 0;
};
