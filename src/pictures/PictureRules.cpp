/*
 * Converts panel colour codes to colours and back, and computes panel heights for the size
 * commands. In both directions red is the lowest byte of the value.
 */
#include "pictures/PictureRules.h"

QColor panelColour(const QString &code)
{
    quint32 value = 0;
    for (int p = 0; p < 6; ++p) {
        const QChar c = p < code.size() ? code.at(p) : QChar();
        int digit = 0;
        if (c >= u'1' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        // A missing position still shifts the value, so "FF" reads as "FF0000", which is blue.
        value = value * 16 + quint32(digit);
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QString panelColourCode(const QColor &colour)
{
    const quint32 value = quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
    return QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0')).toUpper();
}

int sizeCommandHeight(int naturalHeight, int percent)
{
    switch (percent) {
    case 25:
        return naturalHeight / 4;
    case 50:
        return naturalHeight / 2;
    case 75:
        // Multiplying first loses less to rounding: 103 gives 77, not 75.
        return naturalHeight * 3 / 4;
    case 125:
        // The fraction is cut off: 101 gives 126.
        return int(naturalHeight * 1.25);
    case 150:
        return int(naturalHeight * 1.5);
    case 200:
        return naturalHeight * 2;
    default:
        return naturalHeight;
    }
}
