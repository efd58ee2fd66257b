/*
 * Turns strings as the screen shows them into Russian phrases for speech. figure() brings the
 * helpers together: it tries the value as a graded figure, then as a duration, then as a plain
 * number, and puts the caption in front. spelling() stands apart and goes through a word character
 * by character with nameOf(). A text that fits none of the patterns is passed on rather than
 * refused.
 */
#include "eyesfree/SpokenTexts.h"

#include <QRegularExpression>

namespace spoken {

namespace {

// 1 минута, 2 минуты, 5 минут.
QString counted(int n, const char *one, const char *few, const char *many)
{
    // The last digit picks the form, except that 11 to 14 take the "many" form: 21 gives "21
    // минута", but 11 gives "11 минут" and 112 "112 минут".
    const int lastTwo = n % 100;
    const int last = n % 10;
    const char *form = many;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            form = one;
        else if (last >= 2 && last <= 4)
            form = few;
    }
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(form);
}

QString nameOf(QChar c)
{
    struct Name
    {
        char16_t c;
        const char *name;
    };
    // Letters stand here in lower case only, so spelling() lowers a capital before it asks; a
    // character without an entry is returned as itself.
    static const Name names[] = {
        { u' ', "пробел" },
        { u'\t', "табуляция" },
        { u'.', "точка" },
        { u',', "запятая" },
        { u':', "двоеточие" },
        { u';', "точка с запятой" },
        { u'!', "восклицательный знак" },
        { u'?', "вопросительный знак" },
        { u'-', "дефис" },
        { u'—', "тире" },
        { u'"', "кавычка" },
        { u'«', "открывающая кавычка" },
        { u'»', "закрывающая кавычка" },
        { u'\'', "апостроф" },
        { u'(', "открывающая скобка" },
        { u')', "закрывающая скобка" },
        { u'[', "открывающая квадратная скобка" },
        { u']', "закрывающая квадратная скобка" },
        { u'/', "косая черта" },
        // Said alone, these three are easily heard as another letter.
        { u'й', "и краткое" },
        { u'ъ', "твёрдый знак" },
        { u'ь', "мягкий знак" },
    };
    for (const Name &n : names) {
        if (c == QChar(n.c))
            return QString::fromUtf8(n.name);
    }
    return QString(c);
}

} // namespace

QString number(const QString &shown)
{
    // The lookahead keeps the last digit, so "0000" becomes "0" and not an empty text.
    static const QRegularExpression padded(QStringLiteral("^0+(?=\\d)"));
    QString text = shown.trimmed();
    return text.remove(padded);
}

QString duration(const QString &shown)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+):(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch m = form.match(shown.trimmed());
    // The text goes back exactly as it came, untrimmed: figure() compares the result with its
    // input to learn whether it was a duration.
    if (!m.hasMatch())
        return shown;
    const int hours = m.captured(1).toInt();
    const int minutes = m.captured(2).toInt();
    const int seconds = m.captured(3).toInt();
    QStringList parts;
    if (hours > 0)
        parts << counted(hours, "час", "часа", "часов");
    if (minutes > 0)
        parts << counted(minutes, "минута", "минуты", "минут");
    // Zero parts are left out, but something must be said: "01:00:00" is "1 час" and "00:00:00" is
    // "0 секунд".
    if (seconds > 0 || parts.isEmpty())
        parts << counted(seconds, "секунда", "секунды", "секунд");
    return parts.join(QLatin1Char(' '));
}

QString figure(const QString &caption, const QString &value)
{
    QString name = caption.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    // The grade stands in brackets beside the speed and the rhythm: "250 (хорошо)".
    static const QRegularExpression graded(QStringLiteral("^(\\S+)\\s*\\((.*)\\)$"));
    // "0250 (хорошо)" splits into "0250" and "хорошо" and is said as "250, хорошо". An empty value
    // leaves the caption alone, without a trailing blank.
    const QRegularExpressionMatch m = graded.match(value.trimmed());
    const QString time = duration(value);
    QString said = m.hasMatch() ? number(m.captured(1)) + QStringLiteral(", ") + m.captured(2)
        : time != value         ? time
                                : number(value);
    return said.isEmpty() ? name : name + QLatin1Char(' ') + said;
}

QStringList spelling(const QString &word)
{
    QStringList letters;
    for (QChar c : word) {
        // "Да" gives three texts: "заглавная", "д", "а".
        if (c.isUpper())
            letters << QStringLiteral("заглавная") << nameOf(c.toLower());
        else
            letters << nameOf(c);
    }
    return letters;
}

} // namespace spoken
