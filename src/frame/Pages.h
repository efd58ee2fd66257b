#pragma once

// The four pages of the main window, in their order.
enum class Page { Exercise = 0, Execution = 1, Statistics = 2, Game = 3 };
