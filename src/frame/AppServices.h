#pragma once

#include "platform/ProgramFolder.h"

class AudioOutput;
class Clock;
class DataFolderLock;
class KeyboardLayout;
class Prompts;
class Shell;

// The outside world as the program sees it; the composition root fills it with
// the real adapters, tests with doubles.
struct AppServices
{
    ProgramFolder folder;
    Clock *clock = nullptr;
    Prompts *prompts = nullptr;
    Shell *shell = nullptr;
    KeyboardLayout *keyboard = nullptr;
    AudioOutput *audio = nullptr;
    // The lock of the data folder in use, moved with a change of pupil; none in tests.
    DataFolderLock *dataFolderLock = nullptr;
};
