/*
 * Moves finished results from the current pupil's outbox to the class server without holding up
 * the UI thread. addResult() stores a result, sendNow() passes a copy of the outbox to a
 * ResultSender on a worker thread, and the answer returns to onSent(), which removes what was
 * accepted. One send runs at a time: m_sending marks it, and m_again notes a request made
 * meanwhile. Sending needs both a connection text and start(), which may come in either order.
 */
#include "classserver/ClassServerLink.h"

#include "classserver/ResultSender.h"
#include "stats/ResultRow.h"

#include <QDir>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

namespace classserver {

ClassServerLink::ClassServerLink(QObject *parent)
    : QObject(parent)
    , m_machine(QSysInfo::machineHostName())
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
    , m_resend(new QTimer(this))
{
    m_resend->setInterval(ResendMs);
    connect(m_resend, &QTimer::timeout, this, &ClassServerLink::sendNow);
}

ClassServerLink::~ClassServerLink()
{
    if (!m_thread)
        return;
    // quit() takes effect only once the worker is back in its event loop, so a send in progress
    // finishes first.
    m_thread->quit();
    // A send on a silent network gives up within the connection's timeouts (five seconds). Should
    // one take longer still, the program's end does not wait for it: the thread ends with the
    // process, and the outbox keeps the results.
    if (m_thread->wait(6000))
        delete m_thread;
}

void ClassServerLink::setConnection(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_connection)
        return;
    m_connection = trimmed;
    // A new connection gets its failure reason shown in full, even if it equals the old one's.
    m_shownProblem.clear();
    if (!isOn()) {
        m_resend->stop();
        return;
    }
    // setPupil() reads no outbox while the link is off, so the one skipped then is loaded now.
    loadOutbox();
    if (m_started) {
        m_resend->start();
        sendNow();
    }
}

void ClassServerLink::setPupil(const QString &name, const QString &dataFolder)
{
    const QString pupil = name.trimmed();
    // The same pupil passes through when their outbox is not loaded yet, as after a call made
    // while the link was off.
    if (pupil == m_pupil && dataFolder == m_dataFolder && m_outboxLoaded)
        return;
    m_pupil = pupil;
    m_dataFolder = dataFolder;
    m_outboxLoaded = false;
    // Emptied at once, so the former pupil's results are not counted or sent under the new one; a
    // send already on its way has its own copy.
    m_outbox = Outbox();
    m_toldNoPupil = false;
    if (!isOn())
        return;
    loadOutbox();
    if (m_started)
        sendNow();
}

void ClassServerLink::loadOutbox()
{
    if (m_outboxLoaded || m_pupil.isEmpty() || m_dataFolder.isEmpty())
        return;
    // Set before the load, so a failed read is told once and not repeated until the pupil or
    // folder changes.
    m_outboxLoaded = true;
    m_outbox = Outbox(QDir(m_dataFolder).filePath(Outbox::fileName()));
    QString error;
    if (!m_outbox.load(&error))
        say(QStringLiteral("Результаты для сервера класса не прочитаны: ") + error);
    Q_EMIT waitingChanged(m_outbox.size());
}

void ClassServerLink::start()
{
    if (m_started)
        return;
    // Set even when the link is off, so that a later setConnection() starts the timer and the
    // sending itself.
    m_started = true;
    if (!isOn())
        return;
    m_resend->start();
    sendNow();
}

void ClassServerLink::addResult(const ResultRow &row)
{
    if (!isOn())
        return;
    if (m_pupil.isEmpty()) {
        if (!m_toldNoPupil)
            say(QStringLiteral("Результат не отправлен на сервер класса: ученик не выбран"));
        m_toldNoPupil = true;
        return;
    }
    loadOutbox();
    QString error;
    // The id is made once, here; by it onSent() later finds the accepted result in the outbox.
    if (!m_outbox.add(sentResultOf(row, QUuid::createUuid(), m_pupil, m_machine, m_now()), &error))
        say(QStringLiteral("Результат для сервера класса не записан: ") + error);
    Q_EMIT waitingChanged(m_outbox.size());
    if (m_started)
        sendNow();
}

void ClassServerLink::sendNow()
{
    if (!isOn() || !m_started || m_outbox.size() == 0)
        return;
    if (m_sending) {
        m_again = true;
        return;
    }
    ensureWorker();
    m_sending = true;
    // This send takes the whole outbox, so earlier requests are met by it.
    m_again = false;
    // Kept because setPupil() may replace m_outbox before the answer comes.
    m_sendingFrom = m_outbox.path();
    const QString connection = m_connection;
    const QList<SentResult> results = m_outbox.results();
    ResultSender *sender = m_sender;
    // Runs on the worker's thread. The lambda captures copies and not `this`, so the worker never
    // touches this object's members.
    QMetaObject::invokeMethod(sender, [sender, connection, results] { sender->send(connection, results); });
}

// Takes the text as an argument, so a connection can be tried before it is set or while the link
// is off. It shares the worker with the sends and waits for one in progress.
void ClassServerLink::check(const QString &connection)
{
    ensureWorker();
    ResultSender *sender = m_sender;
    QMetaObject::invokeMethod(sender, [sender, connection] { sender->check(connection); });
}

void ClassServerLink::ensureWorker()
{
    if (m_thread)
        return;
    // Given no parent on purpose: a child would be deleted with this object even after the
    // destructor's wait ran out, and destroying a running QThread aborts the program.
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("class server"));
    m_sender = new ResultSender;
    m_sender->moveToThread(m_thread);
    // Deleted on its own thread, where its connection lives.
    connect(m_thread, &QThread::finished, m_sender, &QObject::deleteLater);
    // With `this` as context the lambda runs on this object's thread. m_sendingFrom still belongs
    // to the answered send, as no other starts before onSent() clears m_sending.
    connect(m_sender, &ResultSender::sent, this,
        [this](const QList<QUuid> &accepted, const QString &problem) { onSent(m_sendingFrom, accepted, problem); });
    connect(m_sender, &ResultSender::checked, this, &ClassServerLink::checked);
    m_thread->start();
}

void ClassServerLink::onSent(const QString &outboxPath, const QList<QUuid> &accepted, const QString &problem)
{
    m_sending = false;
    // Removal comes before the look at `problem`, so results accepted before a failure leave the
    // outbox too.
    const QSet<QUuid> ids(accepted.begin(), accepted.end());
    QString error;
    if (outboxPath == m_outbox.path()) {
        m_outbox.remove(ids, &error);
    } else {
        // The pupil changed while the results were on their way: they leave that pupil's outbox.
        Outbox other(outboxPath);
        if (other.load(&error))
            other.remove(ids, &error);
    }
    if (!error.isEmpty())
        say(QStringLiteral("Файл результатов для сервера класса не обновлён: ") + error);
    Q_EMIT waitingChanged(m_outbox.size());

    if (problem.isEmpty()) {
        m_shownProblem.clear();
        // Said only after a message about waiting results: a failure with 3 waiting, then a send
        // that empties the outbox, gives this line once, while ordinary successes stay silent.
        if (m_toldWaiting && m_outbox.size() == 0)
            say(QStringLiteral("Все результаты отправлены на сервер класса"));
        m_toldWaiting = m_toldWaiting && m_outbox.size() > 0;
    } else {
        QString text = QStringLiteral("Ждут отправки на сервер класса: %1").arg(m_outbox.size());
        // The reason once; while it stays the same, only the count.
        if (problem != m_shownProblem)
            text = problem + QStringLiteral(". ") + text;
        m_shownProblem = problem;
        m_toldWaiting = true;
        say(text);
    }
    // The follow-up below needs m_again or at least one accepted result; without that condition, a
    // send that accepted nothing and named no problem would repeat endlessly.
    Q_EMIT sendDone();
    // What came in meanwhile; after a failure the timer tries again.
    if (m_again || (problem.isEmpty() && m_outbox.size() > 0 && !accepted.isEmpty()))
        sendNow();
}

void ClassServerLink::say(const QString &text)
{
    Q_EMIT statusTextRequested(text);
}

} // namespace classserver
