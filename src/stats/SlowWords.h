#pragma once

#include <QString>
#include <QStringList>

// The speed of a "word speed" line: the text after its first blank as an integer,
// 0 when that is not a number.
int lineSpeed(const QString &line);

// The slow words of a word list of "word speed" lines: with repeat typing on only
// the lines slower than the threshold are kept. Slowest first, equal speeds in text order.
QStringList slowWordList(const QStringList &wordList, bool repeatTyping, int threshold);

// The copies field as it is left after an edit: 1000 or more becomes "999",
// 0 or less "1"; any other text stays as it is.
QString correctedCopies(const QString &text);

// How many times each slow word is retyped: the copies field's number, 1 when
// the field does not hold a whole number.
int repeatCount(const QString &copiesText);

// The retyping text: for each slow word in order, `count` times its entry up to and
// including the first blank (a word and one blank when the entry has none).
QString retypingText(const QStringList &slowWords, int count);
