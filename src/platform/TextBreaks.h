#pragma once

#include <QChar>

// Where words and lines of a text end. Everything that cuts a text into words (the word list, the
// typed word, the current word of the hint, the word counter) asks here, so that they all agree.

// CR and LF as files and keys give them, and the two breaks a QTextDocument keeps in its raw text:
// U+2029 between paragraphs and U+2028 inside one (Shift+Enter).
inline bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// A blank or a line break ends a word. A tab does not: it belongs to the word, and comparing words
// trims it off their ends with the other control characters.
inline bool isWordSeparator(QChar c)
{
    return c == u' ' || isLineBreak(c);
}

// What is passed over on the way to the next word: the separators and the tab.
inline bool isSpaceBeforeWord(QChar c)
{
    return isWordSeparator(c) || c == u'\t';
}
