#pragma once

#include "AppFixture.h"

#include <QTest>

// The program closed with "Выход → ДА" and started again over the same folder: what the first run
// saved is all the second one has. The keyboard service is the one object both share, and a new
// main window sets it up afresh (Russian, as every start does).
struct RestartFixture : AppFixture
{
    // Opens the window and waits until it is on screen, as a start does.
    MainWindow *start()
    {
        MainWindow *w = open();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("the main window was not shown");
        return w;
    }
    // Saves at the exit and starts again; null when the exit was refused.
    MainWindow *restart()
    {
        prompts.pushConfirm(Prompts::Confirm::Yes);
        if (!window->close())
            return nullptr;
        window.reset();
        return start();
    }
};
