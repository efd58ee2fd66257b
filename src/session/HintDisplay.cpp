/*
 * Finds the word to type in the hint text and publishes its range and look as a mark, which is
 * kept outside the document. Searches run on a cached plain-text copy, which a content change
 * drops unless it is one of the format changes made here under m_formatting. Guard, by contrast,
 * tells code outside that the program is at work on the hint. Options are read at the moment of
 * marking, so a change to them shows only when a word is marked again.
 */
#include "session/HintDisplay.h"

#include "exercises/TextPreparation.h"
#include "platform/TextBreaks.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

HintDisplay::HintDisplay(QTextDocument *hint, QObject *parent) : QObject(parent), m_hint(hint)
{
    connect(m_hint, &QTextDocument::contentsChange, this, &HintDisplay::onContentsChange);
}

void HintDisplay::onContentsChange(int, int, int)
{
    // Our own marking changes only formats; anything else may have changed the text.
    if (m_formatting)
        return;
    m_textValid = false;
    m_marksUnknown = true;
    // An empty format also differs from any highlighting one, so setMark() signals even if the
    // next word has the same range.
    m_markFormat = QTextCharFormat();  // the window's mark moved with the text: mark anew
}

const QString &HintDisplay::text() const
{
    if (!m_textValid) {
        m_text = m_hint->toPlainText();
        m_textValid = true;
    }
    return m_text;
}

// Returns the index where the next word starts, or the text size if there is none. With
// skipBrackets, "(a (b) c) d" from 0 gives 10: level returns to 0 only at the outer bracket. An
// unclosed bracket takes the rest of the text, and several groups in a row are appended to the
// same string.
int HintDisplay::skipToWord(const QString &t, int i, QString *collected) const
{
    const int n = int(t.size());
    while (i < n) {
        const QChar c = t[i];
        if (m_opts.skipBrackets && c == QLatin1Char('(')) {
            int level = 0;
            while (i < n) {
                const QChar b = t[i];
                if (b == QLatin1Char('('))
                    ++level;
                else if (b == QLatin1Char(')'))
                    --level;
                // Spoken as one phrase: line breaks and tabs inside the brackets are left out.
                if (!isLineBreak(b) && b != u'\t')
                    collected->append(b);
                ++i;
                if (level == 0)
                    break;
            }
            continue;
        }
        if (isSpaceBeforeWord(c) || (!m_opts.punctuationCounted && isCountedPunctuation(c))) {
            ++i;
            continue;
        }
        break;
    }
    return i;
}

void HintDisplay::unmark(int start, int end)
{
    if (start < 0 || end <= start)
        return;
    QTextCursor c(m_hint);
    // characterCount() includes the closing paragraph separator, so the last position a cursor
    // accepts is one less.
    c.setPosition(qMin(start, m_hint->characterCount() - 1));
    c.setPosition(qMin(end, m_hint->characterCount() - 1), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontUnderline(false);
    f.setForeground(m_textColor);
    // Merging a format emits contentsChange at once; without the flag the handler would drop the
    // text cache and set m_marksUnknown again.
    m_formatting = true;
    c.mergeCharFormat(f);
    m_formatting = false;
}

void HintDisplay::clearHighlight()
{
    Guard g(*this);
    if (m_marksUnknown)
        unmark(0, m_hint->characterCount() - 1);
    m_marksUnknown = false;
    setMark(-1, -1, QTextCharFormat());
}

void HintDisplay::setMark(int start, int end, const QTextCharFormat &format)
{
    if (start == m_markStart && end == m_markEnd && format == m_markFormat)
        return;
    m_markStart = start;
    m_markEnd = end;
    m_markFormat = format;
    Q_EMIT markChanged();
}

HintDisplay::Highlight HintDisplay::highlightNextWord(int from)
{
    Highlight h;
    const QString &t = text();
    if (t.isEmpty())
        return h;
    Guard g(*this);
    // A text that came from somewhere else may carry underlines of an older marking.
    if (m_marksUnknown)
        unmark(0, int(t.size()));
    m_marksUnknown = false;

    QString collected;
    int i = skipToWord(t, qBound(0, from, int(t.size())), &collected);
    // Nothing left to type up to the end, so the search starts over and groups collected from the
    // tail are forgotten. If the whole text has no word, i stays at the text size, the word is
    // empty and the mark is removed.
    if (i >= t.size()) {
        collected.clear();
        i = skipToWord(t, 0, &collected);
    }
    if (m_opts.skipBrackets && m_opts.speakSkipped && !collected.isEmpty() && collected != m_skipped)
        Q_EMIT skippedWordsToSpeak(collected);
    // Stored even when empty, so marking the same word again does not repeat the phrase, yet the
    // phrase is spoken again once a word without skipped text has come between.
    m_skipped = collected;

    int e = i;
    while (e < t.size() && !isWordSeparator(t[e]))
        ++e;
    h.start = i;
    h.end = e;
    h.word = t.mid(i, e - i);

    // The mark is drawn over the text rather than stored in it: a format change would
    // make the window lay out the whole paragraph again on every word.
    if (m_opts.wordOrder && e > i) {
        QTextCharFormat f;
        f.setFontUnderline(!m_opts.noUnderline);
        if (!m_opts.hidden)
            f.setForeground(m_opts.highlight);
        setMark(i, e, f);
    } else {
        setMark(-1, -1, QTextCharFormat());
    }
    return h;
}

// The position right after a word still belongs to it: in "one two", 3 gives start 0 and 4 gives
// start 4 with one word before. Past the last word, start stays -1 and wordsBefore is the count of
// all words.
HintDisplay::WordAt HintDisplay::wordAt(int pos) const
{
    WordAt r;
    const QString &t = text();
    QString dummy;
    int i = skipToWord(t, 0, &dummy);
    while (i < t.size()) {
        int e = i;
        while (e < t.size() && !isWordSeparator(t[e]))
            ++e;
        if (pos <= e) {
            r.start = i;
            return r;
        }
        ++r.wordsBefore;
        i = skipToWord(t, e, &dummy);
    }
    return r;
}

void HintDisplay::paintWholeText(const QColor &c)
{
    Guard g(*this);
    // unmark() restores this colour, so hidden text stays hidden when old marks are removed.
    m_textColor = c;
    QTextCursor all(m_hint);
    all.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setForeground(c);
    m_formatting = true;
    all.mergeCharFormat(f);
    m_formatting = false;
}

QColor HintDisplay::shownTextColour(const QColor &saved, const QColor &background, bool darkScheme)
{
    if (saved != background)
        return saved;
    if (darkScheme)
        return background == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    return background == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
}
