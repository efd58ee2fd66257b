/*
 * Finds out from the tutor's own files who the current pupil is and which exercises a pupil has
 * finished. readFolder() reduces a data folder to a FolderState, currentPupilIndex() weighs these
 * states, and currentPupil() turns the resulting index into a name and folder. An index of -1
 * means the program-wide folder, with no pupil from the list.
 */
#include "tirogon/TutorFiles.h"

#include "platform/DataFolderLock.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "stats/ExerciseNames.h"
#include "stats/StatsTable.h"
#include "students/StudentList.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <signal.h>

namespace tutorfiles {

namespace {

FolderState readFolder(const QString &folder)
{
    FolderState state;
    // Filled in before the check for sys.ini, so a folder without settings can still count as
    // held.
    state.held = isHeldByRunningTutor(folder);
    const QString path = folder + QStringLiteral("/sys.ini");
    const QFileInfo info(path);
    if (!info.isFile())
        return state;
    IniFile settings(path);
    settings.load();
    // A missing or unreadable number becomes -1, which currentPupilIndex() treats as no valid
    // index.
    state.storedIndex = parseIniInt(settings.value(u"USER", u"NIdx", QStringLiteral("-1"))).value_or(-1);
    state.savedMs = info.lastModified().toMSecsSinceEpoch();
    return state;
}

} // namespace

// The program-wide index is the starting point, a recent enough pupil's save overrides it, and
// running tutors have the last word.
int currentPupilIndex(const FolderState &programWide, const QList<FolderState> &pupils)
{
    const auto valid = [&pupils](int index) { return index >= 0 && index < pupils.size(); };
    int bySaves = valid(programWide.storedIndex) ? programWide.storedIndex : -1;
    int latest = -1;
    for (int i = 0; i < pupils.size(); ++i) {
        // On equal times the earlier pupil in the list stays.
        if (pupils[i].savedMs >= 0 && (latest < 0 || pupils[i].savedMs > pupils[latest].savedMs))
            latest = i;
    }
    // The newest pupil's file may be up to OneSaveMs older than the program-wide one and still
    // decide. If it is pupil 0's and stores 1, pupil 1 is chosen; if it stores 7 in a list of two,
    // pupil 0 is.
    if (latest >= 0 && pupils[latest].savedMs >= programWide.savedMs - OneSaveMs)
        bySaves = valid(pupils[latest].storedIndex) ? pupils[latest].storedIndex : latest;

    QList<int> held;
    if (programWide.held)
        held.append(-1);
    for (int i = 0; i < pupils.size(); ++i) {
        if (pupils[i].held)
            held.append(i);
    }
    // A single held folder wins outright. With 0 and 2 held, saves pointing to 2 give 2, but saves
    // pointing to 1 give 0, the first held.
    if (held.size() == 1 || (!held.isEmpty() && !held.contains(bySaves)))
        return held.first();
    return bySaves;
}

bool isHeldByRunningTutor(const QString &folder)
{
    const QLockFile lock(folder + QLatin1Char('/') + DataFolderLock::lockFileName());
    qint64 pid = 0;
    QString host, application;
    // A process number means something only on its own machine, so a lock from another host does
    // not count. Signal 0 below merely tests that the process exists; EPERM means it does, under
    // another user.
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0 || host != QSysInfo::machineHostName())
        return false;
    // A tutor that was killed leaves its lock file behind, naming a process that is gone.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

Pupil currentPupil(const ProgramFolder &folder)
{
    students::StudentList list;
    list.load(folder.sysFolder() + QStringLiteral("/Usr.rhp"));
    const QStringList names = list.names();
    QList<FolderState> pupils;
    // One state for each name, in the same order, because the index found below is used on names.
    for (const QString &name : names)
        pupils.append(readFolder(folder.dataFolder(name)));
    const int index = currentPupilIndex(readFolder(folder.sysFolder()), pupils);
    Pupil pupil;
    if (index >= 0)
        pupil.name = names.at(index);
    pupil.dataFolder = folder.dataFolder(pupil.name);
    return pupil;
}

QList<int> finishedExercises(const QString &dataFolder)
{
    IniFile settings(dataFolder + QStringLiteral("/sys.ini"));
    settings.load();
    StatsTable table;
    table.readRowCounts(settings);
    table.readColumnSettings(settings);
    table.ensureLoaded(QString(), dataFolder);
    const int column = table.columnOfHeader(u"Упр.");
    QList<int> exercises;
    if (column < 0)
        return exercises;
    for (int row = StatsTable::FirstResultRow; row < table.rowCount(); ++row) {
        const std::optional<int> exercise = stats::exerciseNumber(table.cell(row, column));
        // An exercise done several times is listed once, at its first row; cells without an
        // exercise number are passed over.
        if (exercise && !exercises.contains(*exercise))
            exercises.append(*exercise);
    }
    return exercises;
}

} // namespace tutorfiles
