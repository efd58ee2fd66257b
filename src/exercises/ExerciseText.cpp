#include "exercises/ExerciseText.h"

#include <QTextDocument>

namespace {

QString withoutLineBreaks(QString s)
{
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

} // namespace

QString cutExerciseText(const QString &plain)
{
    const qsizetype from = plain.indexOf(QStringLiteral("Текст:"));
    const qsizetype to = plain.indexOf(QStringLiteral("Цель:"));
    // The label and its line break with the empty line after it take ten characters,
    // the empty line and line break before "Цель:" take four more after the text.
    const qsizetype start = (from < 0 ? -1 : from) + 10;
    const qsizetype end = (to < 0 ? -1 : to) - 5;
    if (to < 0 || start > end + 1 || start >= plain.size())
        return {};
    const qsizetype s = qMax<qsizetype>(0, start);
    return withoutLineBreaks(plain.mid(s, end - s + 1));
}

QString cutPhraseFileName(const QString &plain)
{
    static const QString label = QStringLiteral("Текст в файле:");
    const qsizetype from = plain.indexOf(label);
    const qsizetype to = plain.indexOf(QStringLiteral("Цель:"));
    const qsizetype start = (from < 0 ? 0 : from + label.size());
    if (to < 0 || to < start)
        return {};
    return withoutLineBreaks(plain.mid(start, to - start)).trimmed();
}

QString plainTextCrLf(const QTextDocument &doc)
{
    QString text = doc.toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}
