#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

struct ResultRow;

namespace classserver {

// One finished result as the class server keeps it. Its id is made at the finish, so a result
// sent twice (an answer lost with the connection, a start after a crash) is stored once.
struct SentResult
{
    QUuid id;
    QString pupil;
    QString machine;
    QDateTime finished; // UTC
    QString exercise; // "Упр.": a number, or a named exercise ("Слабые клавиши")
    int speed = 0;
    int rhythm = 0;
    int errors = 0;
    int words = 0;
    int characters = 0;
    int seconds = 0;

    bool operator==(const SentResult &) const = default;
};

// The result of a finish, its figures read from the texts the statistics table receives.
SentResult sentResultOf(
    const ResultRow &row, QUuid id, const QString &pupil, const QString &machine, const QDateTime &finished);

// One line of the outbox file: the fields in a fixed order, separated by tabs.
QString outboxLine(const SentResult &result);
// nullopt for a line that is not one.
std::optional<SentResult> parseOutboxLine(const QString &line);

} // namespace classserver
