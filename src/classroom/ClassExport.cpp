/*
 * Turns class tables into CSV bytes and a class report into HTML or PDF, and makes the file name
 * and title for them. Both report formats go through reportHtml and differ in how the chart's
 * picture is supplied: the HTML file carries it inside as a data URI, while the PDF route
 * registers it as a resource of the text document. Nothing here writes to disk; the callers get
 * strings or bytes.
 */
#include "classroom/ClassExport.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace classroom {

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Values stay on one line; the headers, and a last column of notes, wrap to fit the page.
QString htmlTable(const QStringList &headers, const QList<QStringList> &rows, bool lastColumnWraps)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>");
    for (int c = 0; c < headers.size(); ++c) {
        const bool wraps = lastColumnWraps && c == headers.size() - 1;
        html += (wraps ? QStringLiteral("<th width=\"25%\">") : QStringLiteral("<th>")) + escaped(headers[c])
            + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr>\n");
    for (const QStringList &row : rows) {
        html += QStringLiteral("<tr>");
        // The headers set the number of cells: a shorter row is filled up with empty cells,
        // because value() returns an empty string past the end, and extra cells are dropped.
        for (int c = 0; c < headers.size(); ++c) {
            const bool wraps = lastColumnWraps && c == headers.size() - 1;
            html += (wraps ? QStringLiteral("<td class=\"note\">") : QStringLiteral("<td>"))
                + escaped(row.value(c)) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n");
}

} // namespace

QString csvField(const QString &text, QChar separator)
{
    // A field with the other separator needs no quotes: with ';' as separator, 1,5 stays as it is,
    // but with ',' it becomes "1,5".
    const bool quoted = text.contains(separator) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quoted)
        return text;
    QString field = text;
    // Inner quotes are doubled before the outer pair is added, or the outer ones would be doubled
    // too. With ';' as separator, a "b"; c becomes "a ""b""; c".
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QByteArray csvBytes(const QList<QStringList> &records, QChar separator)
{
    QString text;
    for (const QStringList &record : records) {
        for (qsizetype i = 0; i < record.size(); ++i) {
            // The separator goes between fields and not after the last, so an empty record gives a
            // bare line end.
            if (i > 0)
                text += separator;
            text += csvField(record[i], separator);
        }
        text += QStringLiteral("\r\n");
    }
    // The mark is added as raw bytes once, in front of the whole text and not of each record.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QChar defaultSeparator(const QLocale &locale)
{
    return locale.decimalPoint() == QLatin1String(",") ? QLatin1Char(';') : QLatin1Char(',');
}

QString exportName(const QString &className, QDate date, const QString &pupil)
{
    QStringList parts;
    const QString name = className.trimmed();
    // Names are trimmed first, so one made of spaces counts as missing.
    parts.append(name.isEmpty() ? QStringLiteral("Класс") : name);
    if (!pupil.trimmed().isEmpty())
        parts.append(pupil.trimmed());
    parts.append(date.toString(QStringLiteral("dd.MM.yyyy")));
    QString result = parts.join(QLatin1Char(' '));
    for (QChar &c : result) {
        // Each bad character is replaced by one '_' after the parts are joined, so class and pupil
        // are both covered and the length stays the same. Class 5/А on 15 March 2024 gives "5_А
        // 15.03.2024".
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return result;
}

QString reportTitle(const ClassReport &report)
{
    const QString name = report.className.trimmed();
    return (name.isEmpty() ? QStringLiteral("Класс") : QStringLiteral("Класс «%1»").arg(name))
        + QStringLiteral(" — ") + report.date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString reportHtml(const ClassReport &report, const QString &chartSource)
{
    // Escaped once here because it goes into the markup twice, in the title element and the
    // heading; escaping it again would show the entities as text.
    const QString title = escaped(reportTitle(report));
    QString html
        = QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>")
        + title
        + QStringLiteral(
            "</title>\n<style>body { font-family: sans-serif; } table { border-collapse: collapse; } "
            "table { font-size: 8pt; } th, td { padding: 2px 6px; } td { text-align: center; white-space: "
            "nowrap; } "
            "td.note { text-align: left; white-space: normal; }</style>\n</head>\n<body>\n<h1>")
        + title + QStringLiteral("</h1>\n") + htmlTable(report.overviewHeaders, report.overview, true);
    // An empty pupil drops the whole section, even if a chart or results are filled in. Within it
    // the problem, the chart and the table appear independently of each other.
    if (!report.pupil.isEmpty()) {
        html += QStringLiteral("<h2>") + escaped(QStringLiteral("Ученик: ") + report.pupil)
            + QStringLiteral("</h2>\n");
        if (!report.pupilProblem.isEmpty())
            html += QStringLiteral("<p>") + escaped(report.pupilProblem) + QStringLiteral("</p>\n");
        // Each arg() fills the lowest marker left in the text, so chartSource must not contain a
        // '%' followed by a digit. The two sources passed in this file, base64 data and a plain
        // name, do not.
        if (!report.chart.isNull())
            html += QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\"></p>\n")
                        .arg(chartSource.toHtmlEscaped())
                        .arg(report.chart.width())
                        .arg(report.chart.height())
                        .arg(escaped(QStringLiteral("Диаграмма")));
        if (!report.results.isEmpty())
            html += htmlTable(report.resultHeaders, report.results, false);
    }
    return html + QStringLiteral("</body>\n</html>\n");
}

QByteArray reportHtmlFile(const ClassReport &report)
{
    QString source;
    // With a null chart the source stays empty, which does no harm because reportHtml then leaves
    // out the picture.
    if (!report.chart.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        report.chart.save(&buffer, "PNG");
        source = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    }
    return reportHtml(report, source).toUtf8();
}

QByteArray reportPdf(const ClassReport &report)
{
    // The same name is used for the resource and for the picture's source in the HTML; if they
    // differed, the document would not find the image.
    const QString chartName = QStringLiteral("chart.png");
    QTextDocument document;
    if (!report.chart.isNull())
        document.addResource(QTextDocument::ImageResource, QUrl(chartName), report.chart);
    document.setHtml(reportHtml(report, chartName));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(reportTitle(report));
        writer.setCreator(QStringLiteral("Дактилон"));
        // Landscape A4 is 297 by 210 mm, and 12 mm off each edge leaves 273 by 186 mm.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
            QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        // The writer is destroyed at the end of this scope, before the bytes are returned, so it
        // has nothing left to add to the buffer.
        document.print(&writer);
    }
    return bytes;
}

} // namespace classroom
