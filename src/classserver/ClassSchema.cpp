/*
 * Creates the program's PostgreSQL tables on the class server and upgrades them. ensureSchema()
 * compares the version stored on the server with the list of steps and runs each missing one in
 * its own transaction, under a lock shared by all machines. Failures come back as a false or empty
 * result, with a readable text in `problem` when the caller passes one.
 */
#include "classserver/ClassSchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace classserver {

namespace {

// Any number of our own: every program that upgrades the tables takes this lock first.
constexpr qint64 UpgradeLock = 0x44414b54494c4f4e; // "DAKTILON"

// Prefers the server's own words and falls back to Qt's full text when there are none;
// simplified() folds a message of several lines into one.
QString messageOf(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText();
    return text.simplified();
}

// Leaves `problem` untouched on success, so calls can be chained with && and the text is that of
// the statement that failed.
bool run(QSqlQuery &query, const QString &statement, QString *problem)
{
    if (query.exec(statement))
        return true;
    if (problem)
        *problem = problemText(QStringLiteral("Таблицы программы на сервере класса не обновлены"),
            messageOf(query.lastError()));
    return false;
}

} // namespace

// A step that a server already has is never run there again, so editing step 1 would reach only
// servers still at version 0. A change to the tables goes into a new step with a higher version at
// the end of the list.
const QList<SchemaStep> &schemaSteps()
{
    // Pupils' machines may insert results and read the version, no more: the grants go to every
    // role that may connect to the class's database, which the administrator limits to the class's
    // roles; the tables' owner (the teacher's role) reads them.
    static const QList<SchemaStep> steps {
        { 1,
            {
                QStringLiteral("CREATE SCHEMA IF NOT EXISTS daktilon"),
                QStringLiteral("GRANT USAGE ON SCHEMA daktilon TO PUBLIC"),
                QStringLiteral("CREATE TABLE daktilon.schema_version (version integer NOT NULL)"),
                QStringLiteral("INSERT INTO daktilon.schema_version (version) VALUES (0)"),
                QStringLiteral("GRANT SELECT ON daktilon.schema_version TO PUBLIC"),
                QStringLiteral("CREATE TABLE daktilon.results ("
                               "id uuid PRIMARY KEY, "
                               "pupil text NOT NULL, "
                               "machine text NOT NULL, "
                               "finished_at timestamptz NOT NULL, "
                               "exercise text NOT NULL, "
                               "speed integer NOT NULL, "
                               "rhythm integer NOT NULL, "
                               "errors integer NOT NULL, "
                               "words integer NOT NULL, "
                               "characters integer NOT NULL, "
                               "seconds integer NOT NULL, "
                               "received_at timestamptz NOT NULL DEFAULT now())"),
                QStringLiteral("CREATE INDEX results_by_pupil ON daktilon.results (pupil, finished_at)"),
                QStringLiteral("GRANT INSERT ON daktilon.results TO PUBLIC"),
            } },
    };
    return steps;
}

// An empty result means the version could not be read, which is different from 0, a server without
// the version table.
std::optional<int> serverSchemaVersion(QSqlDatabase &db, QString *problem)
{
    QSqlQuery query(db);
    // to_regclass gives NULL for a missing table where a plain SELECT from it would fail.
    // ensureSchema() also calls this inside a transaction, and PostgreSQL refuses all further
    // statements in a transaction after an error.
    if (!query.exec(QStringLiteral("SELECT to_regclass('daktilon.schema_version') IS NOT NULL")) || !query.next()) {
        if (problem)
            *problem = problemText(QStringLiteral("Сервер класса не ответил"), messageOf(query.lastError()));
        return std::nullopt;
    }
    if (!query.value(0).toBool())
        return 0;
    if (!query.exec(QStringLiteral("SELECT max(version) FROM daktilon.schema_version")) || !query.next()) {
        if (problem)
            *problem = problemText(
                QStringLiteral("Версия таблиц на сервере класса не прочитана"), messageOf(query.lastError()));
        return std::nullopt;
    }
    return query.value(0).toInt();
}

bool ensureSchema(QSqlDatabase &db, const QList<SchemaStep> &steps, QString *problem)
{
    // Read first without the lock: when the tables are up to date, no transaction is opened and a
    // role that may only read the version gets through.
    const std::optional<int> version = serverSchemaVersion(db, problem);
    if (!version)
        return false;
    for (const SchemaStep &step : steps) {
        // With the server at 1, step 1 is skipped and a step 2 would run; with the server at 3 and
        // steps up to 1, nothing runs and the result is true.
        if (*version >= step.version)
            continue;
        // Steps committed earlier stay when a later one fails: if step 2 fails after step 1, the
        // next call resumes at step 2.
        if (!db.transaction()) {
            if (problem)
                *problem = problemText(QStringLiteral("Сервер класса не ответил"), messageOf(db.lastError()));
            return false;
        }
        QSqlQuery query(db);
        // Another machine may have done this step while we waited for the lock.
        bool ok = run(query, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(UpgradeLock), problem);
        // Read again under the lock, as the version read above may be out of date. The lock
        // belongs to the transaction, so commit or rollback releases it and no unlock is needed.
        std::optional<int> now = ok ? serverSchemaVersion(db, problem) : std::nullopt;
        ok = ok && now;
        // If two machines both read 0, the second waits, then reads 1 here; 1 < 1 is false, so it
        // commits without changing anything.
        if (ok && *now < step.version) {
            for (const QString &statement : step.statements) {
                // The assignment inside the condition is meant: the loop stops at the first
                // failure, and `ok` carries it to the rollback below.
                if (!(ok = run(query, statement, problem)))
                    break;
            }
            // Updates the row that step 1 inserts with 0. Being in the same transaction as the
            // statements, the number never gets ahead of the tables or falls behind them.
            ok = ok
                && run(query,
                    QStringLiteral("UPDATE daktilon.schema_version SET version = %1").arg(step.version), problem);
        }
        // A server gone away ends the transaction with the connection.
        if (!ok) {
            if (db.isOpen())
                db.rollback();
            return false;
        }
        if (!db.commit()) {
            if (problem)
                *problem = problemText(QStringLiteral("Таблицы программы на сервере класса не обновлены"),
                    messageOf(db.lastError()));
            if (db.isOpen())
                db.rollback();
            return false;
        }
    }
    return true;
}

// Without a server message the lead stands alone, with no colon left hanging.
QString problemText(const QString &lead, const QString &serverMessage)
{
    return serverMessage.isEmpty() ? lead : lead + QStringLiteral(": ") + serverMessage;
}

} // namespace classserver
