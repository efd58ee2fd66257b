#pragma once

#include <QLatin1String>

// The ids of the main window's own actions that features place theirs around.
namespace shell::ids {
// "&Выход", the last item of "1. Файл".
inline constexpr QLatin1String Exit { "N14" };
} // namespace shell::ids
