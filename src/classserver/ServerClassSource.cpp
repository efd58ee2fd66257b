/*
 * Builds the teacher's view of the class from two sources, the server's results and the outboxes
 * of the pupils listed on this machine. readPupils() merges them by id and hands them to
 * pupilsOf(), which groups them by pupil and puts each group in order of finish. If the server
 * cannot be read, the outboxes are not consulted and the fallback answers instead.
 */
#include "classserver/ServerClassSource.h"

#include "classserver/Outbox.h"
#include "classserver/ServerSession.h"
#include "platform/Prompts.h"
#include "students/StudentList.h"

#include <QDir>
#include <QMap>
#include <QSet>
#include <algorithm>

namespace classserver {

// The prompts and the fallback are held by reference and must outlive this object. The connection
// text is asked for at each reading, so a changed setting takes effect at the next one.
ServerClassSource::ServerClassSource(ProgramFolder folder, Prompts &prompts, classroom::ClassSource &fallback,
    std::function<QString()> connection)
    : m_folder(std::move(folder))
    , m_prompts(prompts)
    , m_fallback(fallback)
    , m_connection(std::move(connection))
{ }

QList<classroom::PupilRecord> ServerClassSource::readPupils()
{
    std::optional<QList<SentResult>> results;
    QString problem;
    {
        // The block ends the session, and with it the connection, before a warning can be shown or
        // the outboxes are read.
        ServerSession session(QStringLiteral("daktilon-class-window"));
        session.setConnection(m_connection());
        results = session.readResults(&problem);
    }
    if (!results) {
        m_prompts.warning(QStringLiteral("Внимание!"),
            problem + QStringLiteral("\n\nПоказаны ученики этого компьютера."));
        return m_fallback.readPupils();
    }
    // What this machine's pupils finished and the server has not had yet.
    students::StudentList list;
    list.load(m_folder.sysFolder() + QStringLiteral("/Usr.rhp"));
    const QStringList listed = list.names();
    // A result can be on the server and still in an outbox, for instance when the answer to a send
    // was lost; its id keeps it from being shown twice.
    QSet<QUuid> known;
    for (const SentResult &r : *results)
        known.insert(r.id);
    for (const QString &name : listed) {
        Outbox outbox(QDir(m_folder.dataFolder(name)).filePath(Outbox::fileName()));
        if (!outbox.load())
            continue;
        for (const SentResult &r : outbox.results()) {
            if (!known.contains(r.id))
                results->append(r);
        }
    }
    return pupilsOf(*results, listed);
}

QList<classroom::PupilRecord> pupilsOf(const QList<SentResult> &results, const QStringList &listed)
{
    QMap<QString, QList<SentResult>> byPupil;
    // operator[] makes an empty entry, which gives a listed pupil a record even without results.
    for (const QString &name : listed)
        byPupil[name];
    for (const SentResult &r : results)
        byPupil[r.pupil].append(r);
    QList<classroom::PupilRecord> pupils;
    pupils.reserve(byPupil.size());
    for (auto it = byPupil.begin(); it != byPupil.end(); ++it) {
        QList<SentResult> &own = it.value();
        // Results with the same moment keep the order they came in.
        std::stable_sort(own.begin(), own.end(),
            [](const SentResult &a, const SentResult &b) { return a.finished < b.finished; });
        classroom::PupilRecord pupil;
        pupil.name = it.key();
        pupil.results.reserve(own.size());
        for (const SentResult &r : own) {
            classroom::PupilResult result;
            result.number = int(pupil.results.size()) + 1;
            result.exercise = r.exercise;
            // The moment is kept in UTC; the date shown is that of this computer's time zone.
            result.date = r.finished.toLocalTime().date();
            result.speed = r.speed;
            result.rhythm = r.rhythm;
            result.errors = r.errors;
            result.words = r.words;
            result.characters = r.characters;
            result.seconds = r.seconds;
            pupil.results.append(result);
        }
        // A pupil without results keeps the default machine and moment, as constLast() needs a
        // list that is not empty.
        if (!own.isEmpty()) {
            pupil.machine = own.constLast().machine;
            pupil.lastSeen = own.constLast().finished;
        }
        pupils.append(std::move(pupil));
    }
    return pupils;
}

} // namespace classserver
