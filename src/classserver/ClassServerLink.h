#pragma once

#include "classserver/Outbox.h"

#include <QObject>
#include <QString>
#include <functional>

class QThread;
class QTimer;
struct ResultRow;

namespace classserver {

class ResultSender;

// The program's side of the class server: the connection text sys.ini keeps, the current pupil's
// outbox, and the worker that sends it. A finished result goes into the outbox at once and is sent
// off the UI thread; what waits is sent again at start, after each finish and every few minutes,
// and leaves the outbox only when the server has accepted it. Off while the connection text is
// empty: then nothing is read, written, loaded or started.
class ClassServerLink : public QObject
{
    Q_OBJECT

public:
    static constexpr int ResendMs = 3 * 60 * 1000;

    explicit ClassServerLink(QObject *parent = nullptr);
    ~ClassServerLink() override;

    const QString &connection() const { return m_connection; }
    bool isOn() const { return !m_connection.trimmed().isEmpty(); }
    void setConnection(const QString &text);

    // The pupil whose results are finished now, and their folder; with no name nothing is sent.
    void setPupil(const QString &name, const QString &dataFolder);
    const QString &pupil() const { return m_pupil; }

    // The program is on screen: from now on results are sent, what waits at once.
    void start();
    // A finished result: into the outbox, and off to the server.
    void addResult(const ResultRow &row);
    // Sends what waits; while a send is on its way, once more after it.
    void sendNow();
    // Tries the connection and makes the tables where the role may; the answer comes as checked().
    void check(const QString &connection);

    qsizetype waitingCount() const { return m_outbox.size(); }
    const Outbox &outbox() const { return m_outbox; }
    bool isSending() const { return m_sending; }
    QTimer *resendTimer() const { return m_resend; }

    // The machine's name sent with each result; the host's name by default.
    void setMachineName(const QString &name) { m_machine = name; }
    // The moment of a finish; the system's time by default.
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }

Q_SIGNALS:
    void statusTextRequested(const QString &text);
    void waitingChanged(qsizetype count);
    // After every send, whatever came of it.
    void sendDone();
    // `problem` is empty when the server can be used; `version` of its tables then.
    void checked(const QString &problem, int version);

private:
    void ensureWorker();
    void loadOutbox();
    void onSent(const QString &outboxPath, const QList<QUuid> &accepted, const QString &problem);
    void say(const QString &text);

    QString m_connection;
    QString m_pupil;
    QString m_dataFolder;
    QString m_machine;
    std::function<QDateTime()> m_now;
    Outbox m_outbox;
    bool m_outboxLoaded = false;
    bool m_started = false;
    bool m_sending = false;
    bool m_again = false;
    // The path of the outbox whose results are on their way.
    QString m_sendingFrom;
    // The last reason shown: a send that fails the same way again says only how many wait.
    QString m_shownProblem;
    bool m_toldWaiting = false;
    bool m_toldNoPupil = false;
    QTimer *m_resend;
    QThread *m_thread = nullptr;
    ResultSender *m_sender = nullptr;
};

} // namespace classserver
