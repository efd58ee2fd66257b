#pragma once

#include <QLatin1String>

// The speech feature's menu and commands that other features use, by the object names they are kept
// under in the action registry.
namespace speech::ids {

// "О&звучивание" in "3. Вид": the speaking options; the drill puts its own speaking option there.
inline constexpr QLatin1String SoundMenu { "N64" };
// "! Нажатие [F3] озвучит слово при выполнении": says the word to type (or the last one typed).
inline constexpr QLatin1String SpeakCurrentWord { "F31" };

} // namespace speech::ids
