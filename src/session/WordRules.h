#pragma once

#include <QString>
#include <QStringList>
#include <QTextCursor>

#include <functional>

// The rules that decide what a word is and whether two words are the same.

struct WordRuleOptions
{
    bool caseCounted = false;        // CheckBox5
    bool punctuationCounted = true;  // CheckBoxUchZ
    bool skipBrackets = false;       // N168
};

// Trims blanks, control characters and line breaks at both ends.
QString trimWord(QStringView word);

// The form in which a typed word and a list entry are compared.
QString comparableWord(QStringView word, const WordRuleOptions &o);

// The hint text's words in order, each kept with its punctuation, lower-cased when
// case is not counted, followed by one empty entry.
QStringList buildWordList(QStringView text, const WordRuleOptions &o);

// How alike a typed word is to a list word: common beginning and (slightly less
// weighted) common ending over the typed length; 0 when they share neither end.
double similarity(QStringView typed, QStringView listWord);

// The word typed last: hyphenated line breaks joined ("пере-\r\nнос" is one word),
// trimmed, then everything after the last word separator. Only the last 154
// characters are examined when the caret is beyond 200, so a word end costs the same
// however long the typed text is.
QString extractTypedWord(QStringView textCrLf, int caret);

// Where a word stands in a line: characters [start, end).
struct WordSpan
{
    qsizetype start = 0;
    qsizetype end = 0;
    bool isEmpty() const { return end <= start; }
    bool operator==(const WordSpan &) const = default;
};

// The word a double click at `position` of a line selects: the run between blanks around it without
// the marks at its ends, apostrophes inside kept ("isn't", "they'll"); other marks inside part it.
// A hyphenated word is one word when `known` says so (it has a recording or a card), else the part
// clicked ("mother" of "mother-in-law"). Empty where the click found no letter or digit.
WordSpan clickedWord(
    QStringView line, qsizetype position, const std::function<bool(const QString &)> &known);

// A window's own double click selected the word as its toolkit cuts words, at every apostrophe and
// hyphen ("isn" of "isn't"): the selection made the word of clickedWord(). Unchanged where that
// finds no word.
QTextCursor clickedWordSelection(
    const QTextCursor &selected, const std::function<bool(const QString &)> &known);
