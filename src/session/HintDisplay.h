#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QTextCharFormat>

class QTextDocument;

// Where the pupil is in the hint text: finds and marks the current word, keeps the
// text hidden or shown, and guards the program's own edits of the hint window.
class HintDisplay : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        bool wordOrder = false;
        bool punctuationCounted = true;
        bool skipBrackets = false;
        bool noUnderline = false;     // N244
        bool speakSkipped = false;    // N249
        bool hidden = false;          // N188
        QColor highlight = QColor(0, 0, 255);
    };

    explicit HintDisplay(QTextDocument *hint, QObject *parent = nullptr);

    void setOptions(const Options &o) { m_opts = o; }
    const Options &options() const { return m_opts; }
    // The window's default text colour (the colour the highlight returns to).
    void setTextColor(const QColor &c) { m_textColor = c; }
    QColor textColor() const { return m_textColor; }

    // The change guard: set while the program itself edits the hint window.
    bool guarded() const { return m_guard > 0; }
    class Guard
    {
    public:
        explicit Guard(HintDisplay &d) : m_d(d) { ++m_d.m_guard; }
        ~Guard() { --m_d.m_guard; }
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;

    private:
        HintDisplay &m_d;
    };

    struct Highlight
    {
        int start = -1;  // start of the current word
        int end = -1;    // position right after it; -1 when the text is empty
        QString word;
    };
    // Marks the first word after `from` (cyclic) and returns it. Skipped bracket
    // groups are reported through skippedWordsToSpeak() when they changed.
    Highlight highlightNextWord(int from);
    // Removes the mark of the current word.
    void clearHighlight();
    // The current word's mark, drawn over the hint text by the window: its range
    // (start -1 when nothing is marked) and its look (underline, scheme colour).
    int markStart() const { return m_markStart; }
    int markEnd() const { return m_markEnd; }
    const QTextCharFormat &markFormat() const { return m_markFormat; }
    // Counts the words before `pos` and finds the start of the word at pos.
    struct WordAt { int wordsBefore = 0; int start = -1; };
    WordAt wordAt(int pos) const;

    // Gives the whole text one colour (hidden mode paints it in the background colour).
    void paintWholeText(const QColor &c);
    // The colour hidden text gets back when shown: the saved colour, unless that equals the
    // background, then the scheme's contrast colour.
    static QColor shownTextColour(const QColor &saved, const QColor &background, bool darkScheme);

    QString skippedText() const { return m_skipped; }
    void clearSkippedText() { m_skipped.clear(); }

    // The plain text (paragraph breaks as '\n'), cached until the document changes.
    const QString &text() const;

private:
    void onContentsChange(int pos, int removed, int added);
    void unmark(int start, int end);
    void setMark(int start, int end, const QTextCharFormat &format);
    int skipToWord(const QString &t, int i, QString *collected) const;

    QTextDocument *m_hint;
    Options m_opts;
    QColor m_textColor = Qt::black;
    int m_guard = 0;
    QString m_skipped;
    mutable QString m_text;
    mutable bool m_textValid = false;
    int m_markStart = -1, m_markEnd = -1;  // the range currently marked
    QTextCharFormat m_markFormat;          // and how
    bool m_marksUnknown = true;            // text loaded from elsewhere may carry old marks
    bool m_formatting = false;

Q_SIGNALS:
    void skippedWordsToSpeak(const QString &text);
    void markChanged();
};
