/*
 * Pairs fixed captions with texts that are already formatted, joins a pair into one string, and
 * mends a Latin "c" standing between Cyrillic letters of a caption.
 */
#include "session/InfoFigures.h"

#include "session/TypingTimer.h"

namespace {

bool cyrillic(QChar c)
{
    return c.script() == QChar::Script_Cyrillic;
}

// Without a grade the value stands alone, with no trailing blank: "250" and "(хорошо)" give "250
// (хорошо)", "0" and an empty grade give "0".
QString graded(const QString &value, const QString &grade)
{
    return grade.isEmpty() ? value : value + QLatin1Char(' ') + grade;
}

} // namespace

QString InfoFigure::text() const
{
    return value.isEmpty() ? caption : caption + QLatin1Char(' ') + value;
}

QList<InfoFigure> infoFigures(const TimingTexts &t, const QString &errors, const QString &characters)
{
    return {
        { QStringLiteral("Время:"), t.time },
        { QStringLiteral("Скорость:"), graded(t.speed, t.speedGrade) },
        { QStringLiteral("Ритмичность:"), graded(t.rhythm, t.rhythmGrade) },
        { QStringLiteral("Средняя скорость:"), t.averageSpeed },
        { QStringLiteral("Ошибок:"), errors },
        { QStringLiteral("Слов:"), t.wordCount },
        { QStringLiteral("Символов:"), characters },
        { QStringLiteral("Средняя ритмичность:"), t.averageRhythm },
    };
}

QString readableCaption(const QString &caption)
{
    QString read = caption;
    // Both neighbours must exist, so the first and last characters are not tested.
    for (qsizetype i = 1; i + 1 < read.size(); ++i) {
        if (read[i] == QLatin1Char('c') && cyrillic(read[i - 1]) && cyrillic(read[i + 1]))
            read[i] = QChar(0x0441);
    }
    return read;
}
