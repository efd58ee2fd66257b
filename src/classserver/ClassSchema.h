#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlDatabase;

// The program's tables on a class server, in the schema "daktilon": a version table and the
// results. The program makes them and brings them up to date itself.
namespace classserver {

// One upgrade: from the version before it to `version`, all its statements in one transaction.
struct SchemaStep
{
    int version = 0;
    QStringList statements;
};

// The program's upgrades, oldest first.
const QList<SchemaStep> &schemaSteps();

// The version of the server's tables: 0 when it has none of them.
std::optional<int> serverSchemaVersion(QSqlDatabase &db, QString *problem = nullptr);

// Brings the tables to the last step's version, one transaction per step. A program doing the same
// at the same moment on another machine waits for the step (an advisory lock) and then finds it
// done. Tables of a newer version than the steps know (a newer program upgraded them) are left
// alone: an upgrade only adds, so what this program writes still fits.
bool ensureSchema(QSqlDatabase &db, const QList<SchemaStep> &steps, QString *problem = nullptr);

// A server's refusal or failure as the pupil and the teacher read it.
QString problemText(const QString &lead, const QString &serverMessage);

} // namespace classserver
