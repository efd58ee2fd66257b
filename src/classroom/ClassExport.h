#pragma once

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The class window's exports: tables as CSV for spreadsheet programs, and a printable report.
namespace classroom {

// A field as RFC 4180 writes it: in double quotes, with its own quotes doubled, when it holds the
// separator, a double quote or a line break; otherwise as it is.
QString csvField(const QString &text, QChar separator);
// Records ended by CR LF, in UTF-8 with a byte order mark so that spreadsheet programs read Cyrillic.
QByteArray csvBytes(const QList<QStringList> &records, QChar separator);
// ';' where the locale writes decimal commas (as Russian does: its spreadsheets then separate
// fields by semicolons), ',' elsewhere.
QChar defaultSeparator(const QLocale &locale);

// The name of an export without its extension: the class, the pupil when there is one, the date
// (DD.MM.YYYY). Characters no file name may hold become '_'; a class without a name is "Класс".
QString exportName(const QString &className, QDate date, const QString &pupil = {});

struct ClassReport
{
    QString className;
    QDate date;
    QStringList overviewHeaders;
    QList<QStringList> overview;
    // The pupil chosen in the window; empty for the overview alone.
    QString pupil;
    QString pupilProblem;
    QStringList resultHeaders;
    QList<QStringList> results;
    // The pupil's chart; null for none.
    QImage chart;
};

// The report's title: "Класс «5А» — 15.03.2024".
QString reportTitle(const ClassReport &report);
// The report as HTML, the chart's picture at `chartSource`.
QString reportHtml(const ClassReport &report, const QString &chartSource);
// A page that stands on its own: UTF-8, the chart inside it as a PNG.
QByteArray reportHtmlFile(const ClassReport &report);
// The report printed on A4 pages turned sideways, as a PDF file's bytes.
QByteArray reportPdf(const ClassReport &report);

} // namespace classroom
