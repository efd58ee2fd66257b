#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// What sys.ini keeps of the class server: the text the teacher typed, a libpq connection string
// ("host=school dbname=daktilon user=pupil"), a postgresql:// URI, or the name of a service of
// pg_service.conf. The password is never part of it: libpq reads it from ~/.pgpass or the
// service file.
namespace classserver {

using Keyword = QPair<QString, QString>;

// The keywords libpq is given for the text, in its order; a bare name is a service name. nullopt,
// with the reason in *problem, for a text libpq could not read or one that holds a password.
std::optional<QList<Keyword>> connectionKeywords(const QString &text, QString *problem = nullptr);

// The keywords as one connection string with every value quoted. A server that does not answer is
// given up after five seconds unless the text says otherwise, so the sender never hangs on it.
QString libpqConnectionString(const QList<Keyword> &keywords);

} // namespace classserver
