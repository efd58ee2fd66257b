#pragma once

#include <QLatin1String>

// The typing session's commands that other features use, by the object names they are kept under in
// the action registry.
namespace session::ids {

// "Скрыть текст окна подсказки ввода" (F5).
inline constexpr QLatin1String HideHintText { "N188" };
// "Показывать текст по окончанию ввода слов и скрывать по Enter" (Shift+F5).
inline constexpr QLatin1String ShowAtLineEnd { "N268" };

} // namespace session::ids
