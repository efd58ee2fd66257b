#pragma once

#include <QLatin1String>

// The eyes-free mode's commands that other features use, by the object names they are kept under in
// the action registry.
namespace eyesfree::ids {

// "Режим для незрячих": the program says what a pupil who does not see the screen needs.
inline constexpr QLatin1String Mode { "NEyesFree" };
// "Повторить слово": the word to type, said again.
inline constexpr QLatin1String RepeatWord { "NEyesFreeRepeat" };
// "Произнести слово по буквам".
inline constexpr QLatin1String SpellWord { "NEyesFreeSpell" };
// "Прочитать панель информации": the figures of the page "Выполнение", said.
inline constexpr QLatin1String ReadPanel { "NReadInfoPanel" };

} // namespace eyesfree::ids
