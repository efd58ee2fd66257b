#pragma once

#include "classroom/ClassSource.h"

namespace classroom {

// The class as the class window reads it: the pupils of a class server when one is set, else
// those of this program folder. The feature that talks to the server sets its source here; the
// class window never knows which one it reads.
class ClassSources final : public ClassSource
{
public:
    explicit ClassSources(ClassSource &folder)
        : m_folder(folder)
    { }

    ClassSource &folder() const { return m_folder; }
    // nullptr: the program folder again.
    void setServer(ClassSource *server) { m_server = server; }
    ClassSource *server() const { return m_server; }

    QList<PupilRecord> readPupils() override { return (m_server ? *m_server : m_folder).readPupils(); }

private:
    ClassSource &m_folder;
    ClassSource *m_server = nullptr;
};

} // namespace classroom
