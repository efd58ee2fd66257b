#pragma once

#include <QColor>
#include <QStringView>

class QTextCursor;

// Turns a dictionary card (headword line, then body lines in DSL markup) into formatted text in one
// pass. Handled: [b] [i] [u], [mN] (N blanks before the next shown character), [p] labels in blue,
// [ex] examples in grey, [com] comments in maroon, [*]...[/*] optional parts (shown only with
// examples on), "~" for the headword, \[ \] escaped brackets shown with their text in green, "\x" for
// a literal x. Every other tag is dropped. The headword line is bold. Two blank chunks in a row give
// one blank line.
namespace cardrenderer {

inline const QColor kLabel { 0, 0, 255 };
inline const QColor kExample { 128, 128, 128 };
inline const QColor kComment { 128, 0, 0 };
inline const QColor kEscaped { 0, 128, 0 };

// Appends at the cursor's position. The last character of the card is not shown (a card ends with
// its line feed), nor what follows the last tag or line end.
void render(QStringView card, QTextCursor &cursor, bool withExamples);

} // namespace cardrenderer
