#pragma once

#include <QList>
#include <QString>

class ProgramFolder;

// What the game reads of the tutor's own files: whose games these are and what the pupil has learnt.
namespace tutorfiles {

// The pupil the tutor works for and the folder of that pupil's files (Sys while there is none).
struct Pupil
{
    QString name;
    QString dataFolder;
};

// What the tutor left in a data folder: whether a running tutor works on it (it holds the folder's
// lock), and its settings file's stored pupil index (NIdx) and when that file was written.
struct FolderState
{
    bool held = false;
    int storedIndex = -1;
    qint64 savedMs = -1; // -1: no such file
};

// A running tutor holds the lock of the folder it works on and moves it with the pupil: a folder
// held tells it. Several running copies (one per folder) leave the choice to the files; so does a
// tutor that is not running, and then the game's results go to the pupil it worked for last.
//
// The tutor writes a pupil's settings file, with NIdx as the index of the pupil chosen, at every
// save of that pupil and when it changes to another pupil (NIdx is then the next one's), and the
// program-wide Sys/sys.ini right after it. While no pupil is chosen, Sys/sys.ini is the settings
// file itself, and choosing the first pupil writes that pupil's index into it. So the file written
// last, together with the program-wide one, tells who was current: a pupil's file written with the
// program-wide file names the pupil in its NIdx; otherwise the program-wide file's NIdx does.
//
// Returns an index into the pupils, or -1 for none (Sys).
int currentPupilIndex(const FolderState &programWide, const QList<FolderState> &pupils);
// A save of a pupil's file and one of the program-wide file this close together are one save.
inline constexpr qint64 OneSaveMs = 2000;

// Whether a running tutor holds the folder: its lock file names a live process of this machine.
bool isHeldByRunningTutor(const QString &folder);

// Reads Sys/Usr.rhp, the folders' locks and their settings files.
Pupil currentPupil(const ProgramFolder &folder);

// The exercises of the "Упр." column of the pupil's statistics (st0.st … st8.st), each once.
QList<int> finishedExercises(const QString &dataFolder);

} // namespace tutorfiles
