/*
 * Runs the class server's statements over one named Qt connection. Each request first calls
 * open(), which reuses a ready connection or reads the text, connects and brings the schema up to
 * date. A failed statement closes the connection, so the next request goes through all of these
 * steps again. Reading returns all results or none, while sending can succeed in part and reports
 * the ids that got through.
 */
#include "classserver/ServerSession.h"

#include "classserver/ConnectionString.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QVariant>

namespace classserver {

namespace {

const QString Driver = QStringLiteral("QPSQL");

QString messageOf(const QSqlError &error)
{
    // The server's own words are preferred, and Qt's text stands in when there are none.
    // simplified() turns line breaks into single blanks, so the message fits on one line.
    const QString text = error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText();
    return text.simplified();
}

// The lead of a failed statement: a refusal of rights reads differently from a server gone away.
QString statementLead(const QSqlError &error)
{
    // PostgreSQL's code for insufficient privilege.
    if (error.nativeErrorCode() == QLatin1String("42501"))
        return QStringLiteral("Сервер класса отказал в правах");
    return QStringLiteral("Сервер класса не принял результаты");
}

} // namespace

ServerSession::ServerSession(QString name)
    : m_name(std::move(name))
    , m_steps(schemaSteps())
{ }

// removeDatabase() wants no QSqlDatabase handle of this name left in use; the one close() works
// with is gone when it returns.
ServerSession::~ServerSession()
{
    if (QSqlDatabase::contains(m_name)) {
        close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

void ServerSession::setConnection(const QString &text)
{
    // The same text keeps the open connection, so a caller can set it before every request without
    // connecting anew each time.
    if (text == m_connection)
        return;
    close();
    m_connection = text;
}

QSqlDatabase ServerSession::database() const
{
    // The false matters: by default database() would try to open the connection itself, without
    // the options and the schema step of open(). Before the first addDatabase() the handle
    // returned is invalid.
    return QSqlDatabase::database(m_name, false);
}

bool ServerSession::fail(const QString &lead, const QString &message, QString *problem)
{
    if (problem)
        *problem = problemText(lead, message);
    // isOpen() can stay true after the server has gone, so the connection is closed here to make
    // the next open() start afresh. The result is false so that open() can return it directly.
    close();
    return false;
}

bool ServerSession::open(QString *problem)
{
    QSqlDatabase db = database();
    if (m_ready && db.isOpen())
        return true;
    const std::optional<QList<Keyword>> keywords = connectionKeywords(m_connection, problem);
    if (!keywords)
        return false;
    // The connection is registered once under its name and reused for later attempts; close() does
    // not remove it.
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(Driver, m_name);
        if (!db.isValid()) {
            if (problem)
                *problem = QStringLiteral("Нет драйвера PostgreSQL для Qt (пакет libqt6sql6-psql)");
            return false;
        }
    }
    // Connect options take effect when a connection is opened, so an open one is closed before
    // they are set.
    db.close();
    db.setConnectOptions(libpqConnectionString(*keywords));
    if (!db.open())
        return fail(QStringLiteral("Нет подключения к серверу класса"), messageOf(db.lastError()), problem);
    if (!ensureSchema(db, m_steps, problem)) {
        close();
        return false;
    }
    // Set only after both the connection and the schema step have succeeded; open() trusts it to
    // skip both.
    m_ready = true;
    return true;
}

void ServerSession::close()
{
    m_ready = false;
    if (QSqlDatabase::contains(m_name))
        database().close();
}

SendOutcome ServerSession::send(const QList<SentResult> &results)
{
    SendOutcome outcome;
    // Nothing to send means no connection is made, and the empty problem counts as success.
    if (results.isEmpty())
        return outcome;
    if (!open(&outcome.problem))
        return outcome;
    QSqlDatabase db = database();
    const QSqlDriver *driver = db.driver();
    // Values as the driver quotes them for this connection: one statement per transaction, one
    // round to the server however many results it holds.
    const auto literal = [driver](const QVariant &value) {
        QSqlField field(QString(), value.metaType());
        field.setValue(value);
        return driver->formatValue(field);
    };
    // 120 results go as 50, 50 and 20. If the second statement fails, the first 50 ids are still
    // returned as accepted and the last 20 are not tried.
    for (qsizetype first = 0; first < results.size(); first += Chunk) {
        const qsizetype last = std::min<qsizetype>(first + Chunk, results.size());
        QStringList rows;
        for (qsizetype i = first; i < last; ++i) {
            const SentResult &r = results[i];
            QStringList values { literal(r.id.toString(QUuid::WithoutBraces)), literal(r.pupil), literal(r.machine),
                literal(r.finished.toUTC().toString(Qt::ISODateWithMs)), literal(r.exercise) };
            // The figures are ints, so their digits go into the statement without quoting.
            for (int n : { r.speed, r.rhythm, r.errors, r.words, r.characters, r.seconds })
                values.append(QString::number(n));
            rows.append(QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        // No conflict target: naming the key would need the right to read it, which pupils lack.
        QSqlQuery insert(db);
        const bool stored = insert.exec(
            QStringLiteral("INSERT INTO daktilon.results (id, pupil, machine, finished_at, exercise, speed, "
                           "rhythm, errors, words, characters, seconds) VALUES ")
            + rows.join(QStringLiteral(", ")) + QStringLiteral(" ON CONFLICT DO NOTHING"));
        if (!stored) {
            const QSqlError error = insert.lastError();
            fail(statementLead(error), messageOf(error), &outcome.problem);
            return outcome;
        }
        // Rows skipped as already stored count as accepted too, so the caller can take them out of
        // its outbox.
        for (qsizetype i = first; i < last; ++i)
            outcome.accepted.append(results[i].id);
    }
    return outcome;
}

std::optional<QList<SentResult>> ServerSession::readResults(QString *problem)
{
    if (!open(problem))
        return std::nullopt;
    QSqlQuery query(database());
    // Has to be set before exec(); the rows are read once from first to last, so Qt need not keep
    // them for going back.
    query.setForwardOnly(true);
    // The moment comes as whole milliseconds since 1970, which does not depend on the time zone or
    // date format of the server's session.
    if (!query.exec(QStringLiteral(
            "SELECT id::text, pupil, machine, (extract(epoch FROM finished_at) * 1000)::bigint, exercise, speed, "
            "rhythm, errors, words, characters, seconds FROM daktilon.results ORDER BY pupil, finished_at, id"))) {
        const QSqlError error = query.lastError();
        fail(error.nativeErrorCode() == QLatin1String("42501")
                ? QStringLiteral("Сервер класса не даёт читать результаты этому подключению")
                : QStringLiteral("Результаты с сервера класса не прочитаны"),
            messageOf(error), problem);
        return std::nullopt;
    }
    QList<SentResult> results;
    while (query.next()) {
        SentResult r;
        r.id = QUuid::fromString(query.value(0).toString());
        r.pupil = query.value(1).toString();
        r.machine = query.value(2).toString();
        r.finished = QDateTime::fromMSecsSinceEpoch(query.value(3).toLongLong(), Qt::UTC);
        r.exercise = query.value(4).toString();
        r.speed = query.value(5).toInt();
        r.rhythm = query.value(6).toInt();
        r.errors = query.value(7).toInt();
        r.words = query.value(8).toInt();
        r.characters = query.value(9).toInt();
        r.seconds = query.value(10).toInt();
        results.append(r);
    }
    // next() returns false at an error as well as after the last row; without this test a broken
    // reading would pass for a complete, shorter list.
    if (query.lastError().isValid()) {
        fail(QStringLiteral("Результаты с сервера класса не прочитаны"), messageOf(query.lastError()), problem);
        return std::nullopt;
    }
    return results;
}

std::optional<int> ServerSession::schemaVersion(QString *problem)
{
    if (!open(problem))
        return std::nullopt;
    QSqlDatabase db = database();
    std::optional<int> version = serverSchemaVersion(db, problem);
    // The connection is dropped as after other failures, so the next request connects anew.
    if (!version)
        close();
    return version;
}

} // namespace classserver
