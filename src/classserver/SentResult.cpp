/*
 * Makes a SentResult from the statistics table's texts and carries it to and from a line of the
 * outbox. outboxLine() and parseOutboxLine() must agree on the order and number of the fields. The
 * first reading is lenient, with 0 for a figure that is no number, while a stored line is refused
 * whole at the first bad figure.
 */
#include "classserver/SentResult.h"

#include "stats/ExerciseNames.h"
#include "stats/ResultRow.h"
#include "stats/StatsSort.h"

#include <QStringList>

namespace classserver {

namespace {

// Five texts and six figures; it changes together with outboxLine() and parseOutboxLine().
constexpr int FieldCount = 11;

int number(const QString &text)
{
    return stats::parseWholeNumber(text.trimmed()).value_or(0);
}

// HH:MM:SS as the information panel writes it.
int secondsOf(const QString &time)
{
    int seconds = 0;
    // Each part moves the sum up by a factor of 60: "00:02:05" goes 0, 2, 2 * 60 + 5 = 125.
    for (const QString &part : time.trimmed().split(QLatin1Char(':')))
        seconds = seconds * 60 + number(part);
    return seconds;
}

// A field never holds the separator or a line break: names come from the pupil list and the
// machine's name, and a stray tab must not shift the fields after it.
QString field(QString text)
{
    for (QChar &c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

SentResult sentResultOf(
    const ResultRow &row, QUuid id, const QString &pupil, const QString &machine, const QDateTime &finished)
{
    SentResult r;
    r.id = id;
    r.pupil = pupil;
    r.machine = machine;
    r.finished = finished.toUTC();
    r.exercise = stats::exerciseCell(row.exercise);
    r.speed = number(row.speed);
    r.rhythm = number(row.rhythm);
    r.errors = number(row.errors);
    r.words = number(row.words);
    r.characters = number(row.characters);
    r.seconds = secondsOf(row.time);
    return r;
}

QString outboxLine(const SentResult &r)
{
    return QStringList { r.id.toString(QUuid::WithoutBraces), r.finished.toUTC().toString(Qt::ISODateWithMs),
        field(r.pupil), field(r.machine), field(r.exercise), QString::number(r.speed), QString::number(r.rhythm),
        QString::number(r.errors), QString::number(r.words), QString::number(r.characters),
        QString::number(r.seconds) }
        .join(QLatin1Char('\t'));
}

std::optional<SentResult> parseOutboxLine(const QString &line)
{
    const QStringList f = line.split(QLatin1Char('\t'));
    // Empty fields count, since split() keeps them, so an empty machine name does not shift the
    // figures.
    if (f.size() != FieldCount)
        return std::nullopt;
    SentResult r;
    r.id = QUuid::fromString(f[0]);
    r.finished = QDateTime::fromString(f[1], Qt::ISODateWithMs);
    // The id, the moment and the pupil are required; the machine and the exercise may be empty.
    if (r.id.isNull() || !r.finished.isValid() || f[2].isEmpty())
        return std::nullopt;
    r.finished = r.finished.toUTC();
    r.pupil = f[2];
    r.machine = f[3];
    r.exercise = f[4];
    // In the order in which outboxLine() writes them, starting at field 5.
    int *numbers[] = { &r.speed, &r.rhythm, &r.errors, &r.words, &r.characters, &r.seconds };
    for (int i = 0; i < 6; ++i) {
        const std::optional<int> n = stats::parseWholeNumber(f[5 + i]);
        if (!n || *n < 0)
            return std::nullopt;
        *numbers[i] = *n;
    }
    return r;
}

} // namespace classserver
