#pragma once

#include "platform/TextFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text files of the line exercises. The program's own files are Windows-1251 with CR LF; a pupil's
// own file written on Linux is usually UTF-8, often with LF alone. Such a file is read as UTF-8, and a
// write back into it keeps its encoding and its line breaks: a user's file is never re-encoded.
namespace linefile {

struct Format
{
    enum class Encoding { Cp1251, Utf8, Utf8Bom };
    Encoding encoding = Encoding::Cp1251;
    bool crlf = true;
    bool operator==(const Format &) const = default;
};

// UTF-8 when the bytes begin with its byte order mark, or hold bytes above 0x7F and decode as UTF-8
// without an error (Windows-1251 Cyrillic text almost never does); Windows-1251 otherwise. Only a
// UTF-8 file that has no CR LF keeps LF alone.
Format detectFormat(const QByteArray &bytes);

struct Lines
{
    textfiles::ReadStatus status = textfiles::ReadStatus::Missing;
    QStringList lines;
    Format format;
    QString error;
};

QStringList decodeLines(const QByteArray &bytes, const Format &format);
QByteArray encodeLines(const QStringList &lines, const Format &format);

Lines read(const QString &path);
// Writes in the format the file has on disk now; a new file is Windows-1251 with CR LF.
bool write(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace linefile
