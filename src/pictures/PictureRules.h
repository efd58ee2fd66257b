#pragma once

#include <QColor>
#include <QString>

// A panel colour code: six hexadecimal digits of a 0x00BBGGRR value, most significant first
// ("0000FF" is red). Only "0".."9" and upper-case "A".."F" are digits; every other character, lower-case
// letters included, adds nothing, as does a position past the end of a short hand-edited code.
// An empty code is black.
QColor panelColour(const QString &code);
// The six-digit upper-case code of a colour.
QString panelColourCode(const QColor &colour);

// The lower panel's height for a size command of the picture's context menu (25, 50, 75, 100, 125,
// 150 or 200 per cent of the picture's natural height).
int sizeCommandHeight(int naturalHeight, int percent);
