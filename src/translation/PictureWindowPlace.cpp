/*
 * Tests whether the picture window covers the caret and picks the side it moves to.
 */
#include "translation/PictureWindowPlace.h"

namespace pictureplace {

namespace {

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

std::optional<int> asideLeft(
    const QRect &caret, QPoint caretOnScreen, int lineHeight, const QRect &window, const QRect &main)
{
    const QPoint at = caretOnScreen;
    const bool covers = (within(at.y(), window.top(), window.bottom())
                            || within(at.y() + lineHeight, window.top(), window.bottom()))
        && (within(at.x(), window.left(), window.right())
            || within(at.x() + 250, window.left(), window.right()));
    if (!covers)
        return std::nullopt;
    // With main 1000 wide at left 100 and window 300 wide, caret x 450 gives 550 > 500, so 100; x
    // 300 gives 400, so 800.
    const bool toLeft = caret.x() + 100 > main.width() / 2;
    return toLeft ? main.left() : main.left() + main.width() - window.width();
}

} // namespace pictureplace
