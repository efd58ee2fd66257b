#pragma once

#include "classserver/ClassSchema.h"
#include "classserver/SentResult.h"

#include <QList>
#include <QString>
#include <optional>

class QSqlDatabase;

namespace classserver {

struct SendOutcome
{
    // Stored by this send, or found stored already by an earlier one.
    QList<QUuid> accepted;
    // Why the rest were not; empty when every result was accepted.
    QString problem;
};

// One connection to a class server, used only on the thread that made the session (Qt's rule for
// database connections). It connects at the first need, brings the tables up to date once per
// connection, and after any failure starts again with a new connection: a server that went away
// and came back is found again.
class ServerSession
{
public:
    // Results go in statements of this many, each its own transaction: one round to the server and
    // to its disk for each, and what a server that fails halfway accepted before stays accepted.
    static constexpr int Chunk = 50;

    // `name` names the connection among the process's Qt SQL connections.
    explicit ServerSession(QString name);
    ~ServerSession();
    ServerSession(const ServerSession &) = delete;
    ServerSession &operator=(const ServerSession &) = delete;

    // What sys.ini keeps; another text closes the connection open now.
    void setConnection(const QString &text);
    const QString &connection() const { return m_connection; }
    void setSchemaSteps(QList<SchemaStep> steps) { m_steps = std::move(steps); }

    // Connected, with the tables up to date (made where the role may make them).
    bool open(QString *problem = nullptr);
    void close();

    // INSERT ... ON CONFLICT DO NOTHING, so a result sent twice is stored once.
    SendOutcome send(const QList<SentResult> &results);
    // Every result on the server, in order of pupil and finish.
    std::optional<QList<SentResult>> readResults(QString *problem = nullptr);
    // The version of the server's tables, for the teacher's check.
    std::optional<int> schemaVersion(QString *problem = nullptr);

private:
    QSqlDatabase database() const;
    bool fail(const QString &lead, const QString &message, QString *problem);

    QString m_name;
    QString m_connection;
    QList<SchemaStep> m_steps;
    bool m_ready = false;
};

} // namespace classserver
