#pragma once

#include "classserver/ClassServerLink.h"
#include "classserver/ConnectionString.h"
#include "classserver/Outbox.h"
#include "platform/TextFiles.h"
#include "support/PgCluster.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

// What the class server's tests and its benchmark share: the administrator's SQL of the README,
// plain SQL on a cluster of the test's own, and a pupil's machine sending an outbox.
namespace serverfixture {

inline const QString PupilRole = QStringLiteral("daktilon_pupil");
inline const QString TeacherRole = QStringLiteral("daktilon_teacher");

// The statements of the first sql block under the README's heading of the class server, as the
// school's administrator runs them: the tests set up their server with exactly those rights.
inline QStringList readmeSetupSql()
{
    QFile file(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype section = text.indexOf(QStringLiteral("\n## A class server"));
    const qsizetype begin = text.indexOf(QStringLiteral("```sql\n"), section);
    const qsizetype end = text.indexOf(QStringLiteral("```"), begin + 7);
    if (section < 0 || begin < 0 || end < 0)
        return {};
    QString sql;
    for (const QString &line : text.mid(begin + 7, end - begin - 7).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            sql += line + QLatin1Char('\n');
    }
    QStringList statements;
    for (const QString &s : sql.split(QLatin1Char(';'))) {
        if (!s.trimmed().isEmpty())
            statements.append(s.trimmed());
    }
    return statements;
}

// A connection of the test's own (not the program's), opened afresh: after a restart of the
// server the old one is dead.
inline QSqlDatabase openDatabase(const PgCluster &cluster, const QString &database, const QString &user)
{
    const QString name = QStringLiteral("test-%1-%2").arg(database, user);
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.close();
    db.setConnectOptions(classserver::libpqConnectionString(
        *classserver::connectionKeywords(cluster.connection(database, user))));
    db.open();
    return db;
}

// Runs statements; the first error's text, empty when all ran.
inline QString exec(QSqlDatabase db, const QStringList &statements)
{
    QSqlQuery query(db);
    for (const QString &s : statements) {
        if (!query.exec(s))
            return s + QStringLiteral(": ") + query.lastError().text();
    }
    return {};
}

// The first column of the first row, invalid on an error.
inline QVariant value(QSqlDatabase db, const QString &select)
{
    QSqlQuery query(db);
    if (!query.exec(select) || !query.next())
        return {};
    return query.value(0);
}

// A database of the class as the README makes it, under another name.
inline QStringList classDatabaseSql(const QString &database)
{
    QStringList statements;
    for (QString s : readmeSetupSql()) {
        if (s.startsWith(QLatin1String("CREATE ROLE")))
            continue;
        s.replace(QRegularExpression(QStringLiteral("\\bDATABASE daktilon\\b")), QStringLiteral("DATABASE ") + database);
        statements.append(s);
    }
    return statements;
}

inline classserver::SentResult result(const QString &pupil, const QString &machine, int k)
{
    classserver::SentResult r;
    r.id = QUuid::createUuid();
    r.pupil = pupil;
    r.machine = machine;
    r.finished = QDateTime(QDate(2027, 1, 11), QTime(9, 0), Qt::UTC).addSecs(60 * k);
    r.exercise = QString::number(1 + k % 20);
    r.speed = 100 + k;
    r.rhythm = 70;
    r.errors = k % 3;
    r.words = 20;
    r.characters = 120;
    r.seconds = 60;
    return r;
}

// `count` results of a pupil waiting in the outbox of a folder.
inline bool fillOutbox(const QString &folder, const QString &pupil, int count)
{
    QStringList lines;
    for (int k = 0; k < count; ++k)
        lines.append(classserver::outboxLine(result(pupil, QStringLiteral("machine-") + pupil, k)));
    return textfiles::writeLines(folder + QLatin1Char('/') + classserver::Outbox::fileName(), lines);
}

// A pupil's machine at its start: what waits in the outbox of a folder sent through the program's
// own link (its worker thread and connection). 0 when every result was accepted.
inline int runPupilMachine(const QString &connection, const QString &folder, const QString &pupil)
{
    classserver::ClassServerLink link;
    link.setConnection(connection);
    link.setPupil(pupil, folder);
    QString status;
    QObject::connect(&link, &classserver::ClassServerLink::statusTextRequested, &link,
        [&status](const QString &text) { status = text; });
    QObject::connect(&link, &classserver::ClassServerLink::sendDone, &link,
        [&link] { QCoreApplication::exit(link.waitingCount() == 0 ? 0 : 1); });
    QTimer::singleShot(0, &link, &classserver::ClassServerLink::start);
    QTimer::singleShot(60000, &link, [] { QCoreApplication::exit(2); });
    const int code = QCoreApplication::exec();
    if (code != 0)
        qWarning("%s: %s", qPrintable(pupil), qPrintable(status));
    return code;
}

} // namespace serverfixture
