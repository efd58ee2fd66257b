#pragma once

#include <QLatin1String>

// The drill's commands that other features run, by the object names they are kept under in the
// action registry.
namespace drill::ids {

// "Выбрать правильный перевод  [F12]": shows the choice grid, or hides it.
inline constexpr QLatin1String ChooseTranslation { "N141" };
// "Озвучить при выборе позиции перевода".
inline constexpr QLatin1String SpeakOnPick { "N152" };

} // namespace drill::ids
