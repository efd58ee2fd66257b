#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// List, line and column files: Windows-1251 text. Lines are written ended by CR LF; CR LF, LF and a
// lone CR are all read as line breaks. Every write goes through QSaveFile, so a failed or interrupted
// write leaves the old file as it was.
namespace textfiles {

enum class ReadStatus { Ok, Missing, Unreadable };

struct Lines
{
    ReadStatus status = ReadStatus::Missing;
    QStringList lines;
    QString error; // set when Unreadable
};

// A final line break does not add an empty last item; empty lines inside are kept.
Lines readLines(const QString &path);
// Every line ended by CR LF; creates the parent folder.
bool writeLines(const QString &path, const QStringList &lines, QString *error = nullptr);

// Files larger than this are refused by every read here, without being read: the program's text
// files (lists, exercises, a pupil's texts) are far smaller.
inline constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

std::optional<QByteArray> readBytes(const QString &path, QString *error = nullptr);
// Atomic; a file that holds these bytes already is left as it is (not even its date changes).
bool writeBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Decoded Windows-1251 text with its line breaks as they are in the file.
std::optional<QString> readText(const QString &path, QString *error = nullptr);
bool writeText(const QString &path, const QString &text, QString *error = nullptr);

// The pure rule of readLines: splits text at CR LF, LF or CR.
QStringList splitLines(QStringView text);
// The bytes writeLines puts on disk.
QByteArray joinLines(const QStringList &lines);

} // namespace textfiles
