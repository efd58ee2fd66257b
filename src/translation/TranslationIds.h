#pragma once

#include <QLatin1String>

// The translation feature's commands that other features run, by the object names they are kept
// under in the action registry.
namespace translation::ids {

// "Перевод слова" (F8): shows the translation panel, or hides it when shown.
inline constexpr QLatin1String Translate { "ActionTranslate" };
// "Показывать рисунок краткого перевода и ассоциации".
inline constexpr QLatin1String ShowPicture { "N157" };

} // namespace translation::ids
