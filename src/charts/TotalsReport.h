#pragma once

#include "stats/StatsSort.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// The totals report (TFormItog) over result rows of the statistics table: counts of exercises
// and days, time spent, and minimum, maximum, total and average of every column.
namespace totals {

struct ReportContext
{
    // "Только по выделенным в таблице": the rows are the selected ones.
    bool selectedOnly = false;
    // The student whose table it is; empty when none is chosen.
    QString student;
    QDateTime now;
    // Decimal fractions are written with this locale's separator.
    QLocale locale = QLocale::system();
};

// `hundredths` / 100 as the shortest decimal: 750 → "7.5", 123 → "1.23", 200 → "2".
QString hundredthsText(qint64 hundredths, const QLocale &locale);
// A duration in whole seconds: "1:05:30" under a day, "1 дней 1:00:00" from a day on.
QString durationText(qint64 seconds);

// The report lines for the rows (table rows, in table order). A cell that cannot be read as
// its number, date or time stops the report: nullopt, *error says which.
std::optional<QStringList> report(
    const stats::Rows &grid, const QList<int> &rows, const ReportContext &context, QString *error = nullptr);

} // namespace totals
