#pragma once

#include "platform/ProgramFolder.h"

#include <QString>

class Shell;

// The typing game is a program of its own in a folder beside ours: we only start it and point to
// more games on the web.
class GameLauncher
{
public:
    GameLauncher(Shell *shell, ProgramFolder folder);

    static QString gamesSite();
    QString programPath() const;

    // Starts another copy each time; the shell reports a missing program, we do not wait for it.
    void start();
    void openGamesSite();

private:
    Shell *m_shell;
    ProgramFolder m_folder;
};
