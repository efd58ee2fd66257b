#pragma once

#include <QLatin1String>

// The keyboard pictures' commands that other features use, by the object names they are kept under
// in the action registry.
namespace pictures::ids {

// "Клавиатура" (F9): shows the picture in the lower panel, or hides it.
inline constexpr QLatin1String ShowHideKeyboard { "ActionHSKL" };

} // namespace pictures::ids
