#pragma once

#include "classroom/ClassSource.h"
#include "classserver/SentResult.h"
#include "platform/ProgramFolder.h"

#include <functional>

class Prompts;

namespace classserver {

// The class as a class server has it: every pupil who sent results from any machine, each with the
// machine and the moment of the last result, and this program folder's pupils with what still waits
// in their outboxes. It reads over a connection of its own, opened for the reading and closed after
// it. When the server cannot be read, it says why and the program folder's class is shown instead.
class ServerClassSource final : public classroom::ClassSource
{
public:
    ServerClassSource(ProgramFolder folder, Prompts &prompts, classroom::ClassSource &fallback,
        std::function<QString()> connection);

    QList<classroom::PupilRecord> readPupils() override;

private:
    ProgramFolder m_folder;
    Prompts &m_prompts;
    classroom::ClassSource &m_fallback;
    std::function<QString()> m_connection;
};

// The pupils of these results, one record each, in order of name: the results in order of their
// finish, where and when each pupil was last seen from the last of them. `listed` pupils are in it
// even with no results.
QList<classroom::PupilRecord> pupilsOf(const QList<SentResult> &results, const QStringList &listed = {});

} // namespace classserver
