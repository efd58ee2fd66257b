/*
 * Converts the bytes of a text file to lines and back in the encoding they came in. read() fetches
 * the bytes, lets detectFormat() judge them and hands the result to decodeLines(). write() runs
 * detectFormat() over the bytes on disk before encodeLines() builds the new ones, so the format is
 * taken anew at each write and a caller passes only lines.
 */
#include "lines/LineFile.h"

#include "platform/Cp1251.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace linefile {

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

bool hasHighBytes(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (uchar(c) >= 0x80)
            return true;
    }
    return false;
}

} // namespace

Format detectFormat(const QByteArray &bytes)
{
    Format f;
    if (bytes.startsWith(Bom)) {
        f.encoding = Format::Encoding::Utf8Bom;
    } else if (hasHighBytes(bytes)) {
        // A stateless decoder also counts a sequence cut off at the end of the bytes as an error.
        // The error flag has a meaning only after the decoding below has run.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = utf8(bytes);
        Q_UNUSED(decoded)
        if (!utf8.hasError())
            f.encoding = Format::Encoding::Utf8;
    }
    // For UTF-8, one CR LF anywhere or no break at all gives CR LF; a text like "a\nb" gives LF.
    if (f.encoding != Format::Encoding::Cp1251)
        f.crlf = bytes.contains("\r\n") || !bytes.contains('\n');
    return f;
}

QStringList decodeLines(const QByteArray &bytes, const Format &format)
{
    switch (format.encoding) {
    case Format::Encoding::Cp1251:
        return textfiles::splitLines(cp1251::decode(bytes));
    case Format::Encoding::Utf8:
    case Format::Encoding::Utf8Bom: {
        const QByteArray body = bytes.startsWith(Bom) ? bytes.sliced(Bom.size()) : bytes;
        return textfiles::splitLines(QString::fromUtf8(body));
    }
    }
    return {};
}

QByteArray encodeLines(const QStringList &lines, const Format &format)
{
    if (format.encoding == Format::Encoding::Cp1251)
        return textfiles::joinLines(lines);
    const char *lineBreak = format.crlf ? "\r\n" : "\n";
    QByteArray bytes = format.encoding == Format::Encoding::Utf8Bom ? Bom : QByteArray();
    // Each line gets a break, the last one too.
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += lineBreak;
    }
    return bytes;
}

Lines read(const QString &path)
{
    Lines result;
    if (!QFileInfo::exists(path))
        return result;
    // Up to here the status is still Missing, which tells an absent file from one that cannot be
    // read.
    const std::optional<QByteArray> bytes = textfiles::readBytes(path, &result.error);
    if (!bytes) {
        result.status = textfiles::ReadStatus::Unreadable;
        return result;
    }
    result.status = textfiles::ReadStatus::Ok;
    result.format = detectFormat(*bytes);
    result.lines = decodeLines(*bytes, result.format);
    return result;
}

bool write(const QString &path, const QStringList &lines, QString *error)
{
    Format format;
    if (QFileInfo(path).isFile()) {
        if (const std::optional<QByteArray> old = textfiles::readBytes(path))
            format = detectFormat(*old);
    }
    return textfiles::writeBytes(path, encodeLines(lines, format), error);
}

} // namespace linefile
