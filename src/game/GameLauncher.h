#pragma once

#include "platform/ProgramFolder.h"

#include <QString>

class Prompts;
class Shell;

// The typing game is a program of its own in a folder beside ours: we only start it and point to
// more games on the web.
class GameLauncher
{
public:
    GameLauncher(Shell *shell, Prompts *prompts, ProgramFolder folder);

    static QString gamesSite();
    QString programPath() const;

    // Starts another copy each time and does not wait for it. A game that is not there, or that
    // the system would not start, is reported: a button that silently does nothing looks broken.
    void start();
    void openGamesSite();

    static QString missingText(const QString &path);
    static QString notStartedText(const QString &path);

private:
    Shell *m_shell;
    Prompts *m_prompts;
    ProgramFolder m_folder;
};
