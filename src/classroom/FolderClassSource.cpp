/*
 * Makes a record for each name in the pupil list, with the results parsed by resultsOf() from
 * either the live table or the pupil's column files.
 */
#include "classroom/FolderClassSource.h"

#include "charts/StatsChartData.h"
#include "classroom/PupilResults.h"
#include "stats/StatsTable.h"
#include "students/StudentList.h"

namespace classroom {

FolderClassSource::FolderClassSource(ProgramFolder folder)
    : m_folder(std::move(folder))
{ }

void FolderClassSource::setLiveTable(const QString &pupil, const StatsTable *table)
{
    // The table is not owned: it must stay alive while it is set here, and nullptr goes back to
    // the files.
    m_livePupil = pupil;
    m_live = table;
}

QList<PupilRecord> FolderClassSource::readPupils()
{
    students::StudentList list;
    list.load(m_folder.sysFolder() + QStringLiteral("/Usr.rhp"));
    QList<PupilRecord> pupils;
    pupils.reserve(list.size());
    for (const QString &name : list.names()) {
        PupilRecord pupil;
        pupil.name = name;
        std::optional<stats::Rows> grid;
        if (m_live && m_live->isLoaded() && name == m_livePupil)
            grid = statschart::gridOf(*m_live);
        else
            grid = readColumnFiles(m_folder.dataFolder(name), &pupil.problem);
        // A pupil who cannot be read still gets a record, with no results and the reason in its
        // problem, and the loop goes on.
        if (grid) {
            if (std::optional<QList<PupilResult>> results = resultsOf(*grid, &pupil.problem))
                pupil.results = std::move(*results);
        }
        pupils.append(std::move(pupil));
    }
    return pupils;
}

} // namespace classroom
