#pragma once

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "platform/Clock.h"
#include "platform/KeyboardLayout.h"
#include "platform/ScriptedPrompts.h"
#include "platform/Shell.h"
#include "support/TestFolder.h"

#include <memory>

// A main window over a throw-away program folder, with a manual clock,
// scripted prompts and a shell that only records.
struct AppFixture
{
    TestFolder folder;
    ManualClock clock{1000};
    ScriptedPrompts prompts;
    RecordingShell shell;
    KeyboardLayout keyboard;
    std::unique_ptr<MainWindow> window;

    AppServices services()
    {
        AppServices s;
        s.folder = ProgramFolder(folder.root());
        s.clock = &clock;
        s.prompts = &prompts;
        s.shell = &shell;
        s.keyboard = &keyboard;
        return s;
    }

    MainWindow *open()
    {
        window = std::make_unique<MainWindow>(services());
        window->show();
        return window.get();
    }
};
