#pragma once

#include <QLatin1String>

// The ids of the typing session's actions and menus that other features use.
namespace session::ids {
// "Скрыть текст окна подсказки ввода" (F5).
inline constexpr QLatin1String HideText { "N188" };
// "Показывать текст по окончанию ввода слов и скрывать по Enter" (Shift+F5).
inline constexpr QLatin1String ShowAtLineEnd { "N268" };
// The menu "О&звучивание" under "3. Вид"; the speech feature fills it.
inline constexpr QLatin1String SoundMenu { "N64" };
} // namespace session::ids
