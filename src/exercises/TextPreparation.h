#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>

class QRandomGenerator;

// Pure rules that shape an exercise text: line normalisation, shuffling items,
// the punctuation set of the "count punctuation" option and the option colours.

// The characters the punctuation option is about, in the order its caption lists them.
QString punctuationCharacters(); // .,:;!?"-'()
bool isCountedPunctuation(QChar c);
QString stripPunctuation(QStringView text);

// True for А–я, Ё and ё (the Cyrillic letters of Windows-1251).
bool isCyrillicLetter(QChar c);

// A line is Russian when, over the first 1000 characters of the trimmed line, it has
// Cyrillic letters and fewer than one Latin letter per ten Cyrillic ones.
bool isRussianLine(QStringView line);

// The line as shown in the hint window: typographic quotes, dashes and the ellipsis
// become the characters a keyboard types, and in a Russian line the Latin letters that
// look like Cyrillic ones (in single-letter words and next to Cyrillic letters) become
// those Cyrillic letters.
QString normaliseLine(const QString &line);

// Cuts a hint text into the items that shuffling moves. A word separator or a TAB ends an
// item, except CR, which is dropped; empty items are not kept. With skipBrackets a separator directly in
// front of "(" stays inside the item and a bracketed group (nesting counted) stays
// whole, so a word keeps its bracketed comment.
QStringList splitShuffleItems(const QString &text, bool skipBrackets);

// As many random exchanges of two items as there are items.
QStringList shuffleItems(QStringList items, QRandomGenerator &random);

// The hint text after shuffling: the shuffled items as one line joined by single
// blanks; empty when the text has no items (shuffling is then a no-op).
QString shuffledText(const QString &text, bool skipBrackets, QRandomGenerator &random);

// Colours of an option's check box, label or box.
enum class TextOptionColour { WordOrder, Case, Punctuation, AutoShuffle, Repetition };

struct OptionColours
{
    QColor text;
    QColor background; // invalid: the control keeps its own background
};

// `on` is the option's own state (for Repetition: a repeat count is chosen).
// Automatic shuffle and repetition are shown as on only while word order is on too.
OptionColours optionColours(TextOptionColour option, bool on, bool wordOrder, bool darkScheme);
