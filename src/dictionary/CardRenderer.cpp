/*
 * Turns card markup into formatted text in one pass, without building a tree. Shown characters
 * gather in a chunk, and a chunk is inserted with the current format when a tag, an escaped
 * bracket or the end of the headword line is met. A tag takes effect one character late, when its
 * closing bracket has become the previous character and its name can be read backwards from a
 * short history. The order of steps inside the loop therefore matters: tag state first, then the
 * flush, then the new character.
 */
#include "dictionary/CardRenderer.h"

#include <QTextCharFormat>
#include <QTextCursor>

namespace cardrenderer {

namespace {

// Spaces alone do not count as blank, so a space between two tags is kept; at least one line feed
// is needed.
bool isBlankChunk(const QString &chunk)
{
    bool lineFeed = false;
    for (QChar c : chunk) {
        if (c == u'\n')
            lineFeed = true;
        else if (c != u' ')
            return false;
    }
    return lineFeed;
}

} // namespace

void render(QStringView card, QTextCursor &cursor, bool withExamples)
{
    bool bold = false, italic = false, underline = false;
    QColor colour = Qt::black;
    // Each kind of coloured part keeps the colour it replaced, so that a label inside an example
    // gives the example its grey back.
    QColor beforeLabel = colour, beforeExample = colour, beforeComment = colour, beforeEscaped = colour;
    bool output = true, optional = false, headwordDone = false, previousBlank = false;
    int indent = 0;
    QString headword, chunk;
    char16_t c[6] = {}; // c[0] the character just passed, c[1]..c[5] the ones before it

    // For "/ex" the history reads c[1]='x', c[2]='e', c[3]='/', c[4]='['. Four characters, as in
    // "/com", is the longest name that fits with its bracket in c[5].
    const auto tagClosed = [&](const char *tag) {
        // tag without its brackets, compared backwards from c[1]; c[len + 1] must be '['.
        const int len = int(qstrlen(tag));
        if (len + 1 > 5)
            return false;
        for (int i = 0; i < len; ++i)
            if (c[len - i] != char16_t(uchar(tag[i])))
                return false;
        return c[len + 1] == u'[';
    };

    // Groups the insertions into one undo step; the loop has no early exit, so endEditBlock() is
    // always reached.
    cursor.beginEditBlock();
    for (qsizetype pos = 0; pos + 1 < card.size(); ++pos) {
        const char16_t x = card.at(pos).unicode();
        bool flush = false;

        if (c[0] == u']')
            output = true;
        if (c[1] == u'\\' && c[0] == u']')
            flush = true;
        if (x == u'[') {
            // An escaped bracket flushes too, so the text before it keeps its own colour, but
            // output stays on because no tag begins.
            flush = true;
            if (c[0] != u'\\')
                output = false;
        }
        if (!headwordDone) {
            if (x == u'\n')
                flush = true;
            else
                headword.append(QChar(x));
        }
        if (c[0] == u']') {
            if (tagClosed("*"))
                optional = true;
            else if (tagClosed("/*"))
                optional = false;
            else if (c[3] == u'[' && c[2] == u'm')
                indent = (c[1] >= u'0' && c[1] <= u'9') ? int(c[1] - u'0') : 0;
            else if (tagClosed("b"))
                bold = true;
            else if (tagClosed("/b"))
                bold = false;
            else if (tagClosed("i"))
                italic = true;
            else if (tagClosed("/i"))
                italic = false;
            else if (tagClosed("u"))
                underline = true;
            else if (tagClosed("/u"))
                underline = false;
            else if (tagClosed("p")) {
                beforeLabel = colour;
                colour = kLabel;
            } else if (tagClosed("/p")) {
                // A closing tag restores the colour only while its own colour is in force, so a
                // stray "[/p]" changes nothing.
                if (colour == kLabel)
                    colour = beforeLabel;
            } else if (tagClosed("ex")) {
                beforeExample = colour;
                colour = kExample;
            } else if (tagClosed("/ex")) {
                if (colour == kExample)
                    colour = beforeExample;
            } else if (tagClosed("com")) {
                beforeComment = colour;
                colour = kComment;
            } else if (tagClosed("/com")) {
                if (colour == kComment)
                    colour = beforeComment;
            }
        }
        if (flush && !chunk.isEmpty()) {
            const bool blank = isBlankChunk(chunk);
            if (!(blank && previousBlank)) {
                QTextCharFormat format;
                format.setFontWeight(bold || !headwordDone ? QFont::Bold : QFont::Normal);
                format.setFontItalic(italic);
                format.setFontUnderline(underline);
                format.setForeground(colour);
                cursor.insertText(chunk, format);
                previousBlank = blank;
            }
            // The first chunk inserted is taken as the headword. Its line feed is not part of it:
            // it starts the next chunk, after the flush.
            if (!headwordDone) {
                headwordDone = true;
                bold = false;
            }
            chunk.clear();
        }
        if (c[0] == u'\\' && x == u'[') {
            beforeEscaped = colour;
            colour = kEscaped;
        }
        // Must follow the flush above, which still needs the green for the chunk ending in the
        // escaped bracket.
        if (c[1] == u'\\' && c[0] == u']' && colour == kEscaped)
            colour = beforeEscaped;
        if (output && (!optional || withExamples)) {
            // The indent waits for a character that is really shown, so in "[m2][b]x" the two
            // blanks come just before the x.
            if (indent > 0) {
                chunk.append(QString(indent, QLatin1Char(' ')));
                indent = 0;
            }
            // The character after a backslash is taken as it is: "\~" shows a tilde, while a bare
            // "~" shows the headword.
            if (c[0] == u'\\')
                chunk.append(QChar(x));
            else if (x == u'~')
                chunk.append(headword);
            else if (x != u'\\')
                chunk.append(QChar(x));
        }
        for (int i = 5; i > 0; --i)
            c[i] = c[i - 1];
        c[0] = x;
    }
    cursor.endEditBlock();
}

} // namespace cardrenderer
