#pragma once

#include "classroom/ClassSource.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The class at a glance: one row per pupil, computed from the pupil's results.
namespace classroom {

// "Recent" results: the mean speed, rhythm and error share are of the last ten; the trend compares
// them with the ten before.
inline constexpr int RecentCount = 10;

enum OverviewColumn {
    NameColumn,
    FinishedColumn,
    LastExerciseColumn,
    LastDateColumn,
    Days7Column,
    Days30Column,
    TimeColumn,
    SpeedColumn,
    RhythmColumn,
    BestSpeedColumn,
    ErrorShareColumn,
    TrendColumn,
    MachineColumn,
    SeenColumn,
    NoteColumn,
    OverviewColumnCount
};

// The columns shown, in order: where and when each pupil was last seen only for rows that know it
// (a class server's), so the program folder's class reads as it always has.
QList<int> overviewColumns(bool places);
QStringList overviewHeaders(bool places = false);

struct OverviewRow
{
    QString name;
    // The pupil's results could not be read: only the name and this note are shown.
    QString problem;
    int finished = 0;
    QString lastExercise;
    QDate lastDate;
    // Days with at least one result among the last 7 and the last 30, today included.
    int days7 = 0;
    int days30 = 0;
    qint64 seconds = 0;
    std::optional<int> speed; // mean of the recent results
    std::optional<int> rhythm; // mean of the recent results
    std::optional<int> bestSpeed;
    // Errors per hundred words of the recent results, in hundredths.
    std::optional<qint64> errorShare;
    // The recent mean speed less the mean of the ten before; only with twenty results or more.
    std::optional<int> trend;
    // The machine of the last result and when it was finished; known from a class server.
    QString machine;
    QDateTime lastSeen;

    bool damaged() const { return !problem.isEmpty(); }
};

OverviewRow overviewOf(const PupilRecord &pupil, QDate today);
QList<OverviewRow> overviewOf(const QList<PupilRecord> &pupils, QDate today);

// What a cell shows: empty where there is no value (a damaged row, a pupil without results).
// Decimal fractions take the locale's separator.
QString cellText(const OverviewRow &row, int column, const QLocale &locale);
// What a column sorts by: a number (a date as its day number), or an invalid value where the cell
// is empty, which sorts below every number. The name column sorts by NameOrder.
QVariant sortValue(const OverviewRow &row, int column);
// The rows' cells under overviewHeaders(places), for the exports.
QList<QStringList> overviewCells(const QList<OverviewRow> &rows, const QLocale &locale, bool places = false);
// Whether any row says where and when its pupil was last seen.
bool knowsPlaces(const QList<OverviewRow> &rows);

// Pupils' names in Russian alphabetical order: letter case aside, Cyrillic before Latin, and the
// numbers in names by their value ("Ученик2" before "Ученик10").
class NameOrder
{
public:
    NameOrder();
    int compare(const QString &a, const QString &b) const { return m_collator.compare(a, b); }
    bool operator()(const QString &a, const QString &b) const { return compare(a, b) < 0; }

private:
    QCollator m_collator;
};

} // namespace classroom
