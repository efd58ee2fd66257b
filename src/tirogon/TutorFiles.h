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

// A settings file as the tutor last wrote it: its stored pupil index (NIdx) and when.
struct SettingsSave
{
    int storedIndex = -1;
    qint64 savedMs = -1; // -1: no such file
};

// The tutor writes a pupil's settings file, with NIdx as the index of the pupil chosen, at every
// save of that pupil and when it changes to another pupil (NIdx is then the next one's), and the
// program-wide Sys/sys.ini right after it. While no pupil is chosen, Sys/sys.ini is the settings
// file itself, and choosing the first pupil writes that pupil's index into it. So the file written
// last, together with the program-wide one, tells who is current: a pupil's file written with the
// program-wide file names the pupil in its NIdx; otherwise the program-wide file's NIdx does.
// Returns an index into the pupils, or -1 for none.
int currentPupilIndex(const SettingsSave &programWide, const QList<SettingsSave> &pupils);
// A save of a pupil's file and one of the program-wide file this close together are one save.
inline constexpr qint64 OneSaveMs = 2000;

// Reads Sys/Usr.rhp and the settings files.
Pupil currentPupil(const ProgramFolder &folder);

// The exercises of the "Упр." column of the pupil's statistics (st0.st … st8.st), each once.
QList<int> finishedExercises(const QString &dataFolder);

} // namespace tutorfiles
