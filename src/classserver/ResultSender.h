#pragma once

#include "classserver/ServerSession.h"

#include <QObject>

namespace classserver {

// The class server link's worker: it lives on a thread of its own with its own connection, so the
// pupil's typing never waits for the network; each request is answered by a signal when done.
class ResultSender : public QObject
{
    Q_OBJECT

public:
    explicit ResultSender(QObject *parent = nullptr);

    // Run on the worker's thread.
    void send(const QString &connection, const QList<SentResult> &results);
    void check(const QString &connection);

Q_SIGNALS:
    void sent(const QList<QUuid> &accepted, const QString &problem);
    // `version` of the server's tables when `problem` is empty.
    void checked(const QString &problem, int version);

private:
    ServerSession m_session;
};

} // namespace classserver
