#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

// "Положение окна менять влево-вправо, если мешает вводить": the picture window of short
// translations stands aside when it covers the caret of the input window (the caret's line, or the
// caret and the next 250 pixels of the line): to the main window's left edge while the caret is in
// the right half of the window, else to its right edge.
namespace pictureplace {

// caret: the caret's rectangle in the input window; caretOnScreen: its top left on the screen;
// lineHeight: the input window's line height; window, main: the frames of the picture window and the
// main window. Returns the picture window's new left edge, or nothing when it is out of the way.
std::optional<int> asideLeft(
    const QRect &caret, QPoint caretOnScreen, int lineHeight, const QRect &window, const QRect &main);

} // namespace pictureplace
