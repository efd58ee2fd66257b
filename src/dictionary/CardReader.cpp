#include "dictionary/CardReader.h"

#include <QFile>

namespace cardreader {

QString read(const QString &dslPath, qint64 position)
{
    QString card;
    QFile file(dslPath);
    if (position < 0 || !file.open(QIODevice::ReadOnly) || !file.seek(position))
        return card;
    card.reserve(1024);
    char16_t previous = 0;
    while (card.size() < kMaxUnits) {
        // Blocks instead of two bytes at a time; the stop rules are the same.
        const QByteArray block = file.read(4096);
        if (block.size() < 2)
            break;
        for (qsizetype i = 0; i + 1 < block.size(); i += 2) {
            const char16_t unit = char16_t(uchar(block.at(i)) | (uchar(block.at(i + 1)) << 8));
            if (unit == u'\n' && previous == u'\n')
                return card;
            card.append(QChar(unit));
            previous = unit;
            if (card.size() >= kMaxUnits)
                return card;
        }
        if (block.size() % 2)
            break; // a last odd byte is half a code unit
    }
    return card;
}

} // namespace cardreader
