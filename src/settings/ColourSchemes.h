#pragma once

#include <QColor>

// The colours of the two typing windows in the light ("Светлая") and dark ("Темная") schemes,
// index 0 light and 1 dark (ColorScheme1… and ColorScheme2… of section FORM).
struct ColourSchemes
{
    bool dark = false; // COLORSHEMEBLACK
    QColor hintBackground[2] = { QColor(0xc0, 0xc0, 0xc0), QColor(Qt::black) };
    QColor hintText[2] = { QColor(Qt::black), QColor(Qt::white) };
    QColor inputBackground[2] = { QColor(Qt::white), QColor(Qt::black) };
    QColor inputText[2] = { QColor(Qt::black), QColor(Qt::white) };

    int current() const { return dark ? 1 : 0; }
};
