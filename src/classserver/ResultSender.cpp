/*
 * Passes each request to the session and answers it with one signal, whether it succeeded or
 * failed.
 */
#include "classserver/ResultSender.h"

namespace classserver {

// The object's address, in hex, keeps the connection names of senders alive at the same time
// apart.
ResultSender::ResultSender(QObject *parent)
    : QObject(parent)
    , m_session(QStringLiteral("daktilon-sender-%1").arg(quintptr(this), 0, 16))
{ }

void ResultSender::send(const QString &connection, const QList<SentResult> &results)
{
    m_session.setConnection(connection);
    const SendOutcome outcome = m_session.send(results);
    Q_EMIT sent(outcome.accepted, outcome.problem);
}

void ResultSender::check(const QString &connection)
{
    m_session.setConnection(connection);
    QString problem;
    const std::optional<int> version = m_session.schemaVersion(&problem);
    Q_EMIT checked(problem, version.value_or(0));
}

} // namespace classserver
