#pragma once

#include <QString>

#include <functional>

class MainWindow;

// How the program is started. main() passes nothing; a test runs the real start-up in a child
// process over its own program folder and drives the window from `shown`.
struct ProgramStart
{
    // The program folder; empty: the executable's own (ProgramFolder::ofExecutable()).
    QString root;
    // Called once the main window has been shown for the first time.
    std::function<void(MainWindow &)> shown;
};

// The whole run of the program; returns its exit code.
// - One running copy per data folder: the lock is taken before any window is made, and a second
//   start on a folder in use brings the running copy to the front and returns 0.
// - The splash, then the main window.
// - The session's end saves like "Выход" → "ДА", without the question: SIGTERM, SIGHUP and SIGINT
//   (then 0), the desktop session's end, and a lost display connection (Qt's X11 plugin then
//   ends the process with 1).
int runProgram(int &argc, char **argv, const ProgramStart &start = {});
