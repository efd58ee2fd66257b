#pragma once

#include "classroom/ClassSource.h"
#include "platform/ProgramFolder.h"

class StatsTable;

namespace classroom {

// The pupils of this program folder: the names of Sys/Usr.rhp, each pupil's results from the column
// files of their own folder. Nothing else of a pupil is read (no settings, no lists), and nothing is
// written.
class FolderClassSource final : public ClassSource
{
public:
    explicit FolderClassSource(ProgramFolder folder);

    // The pupil the program is running for and their table: once that table is loaded it holds the
    // results not written yet too, so that pupil's row is read from it and not from the files.
    void setLiveTable(const QString &pupil, const StatsTable *table);

    QList<PupilRecord> readPupils() override;

private:
    ProgramFolder m_folder;
    QString m_livePupil;
    const StatsTable *m_live = nullptr;
};

} // namespace classroom
