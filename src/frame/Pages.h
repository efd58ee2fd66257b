#pragma once

// The pages of the main window by their numbers: the number is what the settings file stores
// (ACTIVEPAGE) and the order of their buttons and menu items. What a page is, its caption, key and
// buttons, the feature that owns it says (PageNavigator::addPage).
enum class Page { Exercise = 0, Execution = 1, Statistics = 2, Game = 3 };
