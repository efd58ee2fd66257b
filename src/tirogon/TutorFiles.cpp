#include "tirogon/TutorFiles.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "stats/ExerciseNames.h"
#include "stats/StatsTable.h"
#include "students/StudentList.h"

#include <QFileInfo>

namespace tutorfiles {

namespace {

SettingsSave readSave(const QString &folder)
{
    const QString path = folder + QStringLiteral("/sys.ini");
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    IniFile settings(path);
    settings.load();
    SettingsSave save;
    save.storedIndex = parseIniInt(settings.value(u"USER", u"NIdx", QStringLiteral("-1"))).value_or(-1);
    save.savedMs = info.lastModified().toMSecsSinceEpoch();
    return save;
}

} // namespace

int currentPupilIndex(const SettingsSave &programWide, const QList<SettingsSave> &pupils)
{
    const auto valid = [&pupils](int index) { return index >= 0 && index < pupils.size(); };
    int latest = -1;
    for (int i = 0; i < pupils.size(); ++i) {
        if (pupils[i].savedMs >= 0 && (latest < 0 || pupils[i].savedMs > pupils[latest].savedMs))
            latest = i;
    }
    if (latest >= 0 && pupils[latest].savedMs >= programWide.savedMs - OneSaveMs)
        return valid(pupils[latest].storedIndex) ? pupils[latest].storedIndex : latest;
    return valid(programWide.storedIndex) ? programWide.storedIndex : -1;
}

Pupil currentPupil(const ProgramFolder &folder)
{
    students::StudentList list;
    list.load(folder.sysFolder() + QStringLiteral("/Usr.rhp"));
    const QStringList names = list.names();
    QList<SettingsSave> saves;
    for (const QString &name : names)
        saves.append(readSave(folder.dataFolder(name)));
    const int index = currentPupilIndex(readSave(folder.sysFolder()), saves);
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
        if (exercise && !exercises.contains(*exercise))
            exercises.append(*exercise);
    }
    return exercises;
}

} // namespace tutorfiles
