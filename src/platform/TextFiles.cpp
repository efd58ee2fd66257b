#include "platform/TextFiles.h"

#include "platform/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <csignal>
#include <unistd.h>
#include <algorithm>

namespace textfiles {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString readError(const QString &path, const QString &reason)
{
    return QStringLiteral("Не удалось прочитать файл %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString writeError(const QString &path, const QString &reason)
{
    return QStringLiteral("Не удалось записать файл %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        // CR LF is one break: without stepping over the LF here, it would add an empty line of its
        // own.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text that ends in a break leaves start at the size, so nothing is added: "a\r\n\r\nb" gives
    // "a", "", "b", while "a\n" gives only "a" and empty text gives an empty list.
    if (start < text.size())
        lines.append(text.sliced(start).toString());
    return lines;
}

QByteArray joinLines(const QStringList &lines)
{
    QByteArray bytes;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    bytes.reserve(size);
    for (const QString &line : lines) {
        bytes += cp1251::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<QByteArray> readBytes(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        setError(error, readError(path, QStringLiteral("файл не найден")));
        return std::nullopt;
    }
    if (info.isDir()) {
        setError(error, readError(path, QStringLiteral("это папка")));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, readError(path, file.errorString()));
        return std::nullopt;
    }
    const QString tooLarge
        = readError(path, QStringLiteral("файл больше %1 МБ").arg(kMaxBytes / (1024 * 1024)));
    // A file with a known size is refused before anything is read; one of exactly kMaxBytes still
    // passes.
    if (!file.isSequential() && file.size() > kMaxBytes) {
        setError(error, tooLarge);
        return std::nullopt;
    }
    QByteArray bytes;
    if (file.isSequential()) {
        // A pipe or a device has no size: read no more than one byte past the limit.
        while (bytes.size() <= kMaxBytes) {
            // At exactly kMaxBytes the loop runs once more and asks for a single byte: getting it
            // proves the input is too large, getting none proves it just fits.
            const QByteArray chunk = file.read(std::min<qint64>(1 << 16, kMaxBytes + 1 - bytes.size()));
            if (chunk.isEmpty())
                break;
            bytes += chunk;
        }
    } else {
        bytes = file.readAll();
    }
    // A read that fails midway still hands back the bytes it got, so only error() tells a partial
    // result from a whole file.
    if (file.error() != QFileDevice::NoError) {
        setError(error, readError(path, file.errorString()));
        return std::nullopt;
    }
    // Catches the extra byte of the loop above, and also a regular file that grew after its size
    // was checked.
    if (bytes.size() > kMaxBytes) {
        setError(error, tooLarge);
        return std::nullopt;
    }
    return bytes;
}

namespace {

// The crash-safety test kills the program at each step of a save: DAKTILON_TEST_KILL_AT_WRITE=k
// ends the process with SIGKILL at the k-th step, counting for every file the moment its new
// content is written but not yet in place, and the moment it is.
void crashPoint()
{
    // Unset or not a number gives 0, which turns the test off. A successful save takes two steps,
    // so 3 ends the process in the second save before its commit, and 4 right after it.
    static const int killAt = qEnvironmentVariableIntValue("DAKTILON_TEST_KILL_AT_WRITE");
    static int step = 0;
    if (killAt > 0 && ++step == killAt)
        ::kill(::getpid(), SIGKILL);
}

// The file holds these bytes already. The program writes its record whenever a part of it changes,
// and most files are then as they were: leaving them alone saves the write, the flush to disk and the
// rename, and keeps their dates.
bool holdsAlready(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

} // namespace

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    if (holdsAlready(path, bytes))
        return true;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        setError(error, writeError(path, QStringLiteral("не удалось создать папку %1").arg(QDir::toNativeSeparators(folder))));
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so that a write cut short (a full disk) shows in write()'s count: Qt's buffered
    // flush lets commit() succeed with only part of the data.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        setError(error, writeError(path, file.errorString()));
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        setError(error, writeError(path, file.error() != QFileDevice::NoError
                                       ? file.errorString()
                                       : QStringLiteral("записаны не все данные (нет места на диске?)")));
        file.cancelWriting();
        return false;
    }
    crashPoint();
    if (!file.commit()) {
        setError(error, writeError(path, file.errorString()));
        return false;
    }
    crashPoint();
    return true;
}

Lines readLines(const QString &path)
{
    Lines result;
    // Checked first so that an absent file gets its own status without an error text. A folder, or
    // a file that vanishes after this check, comes back as Unreadable.
    if (!QFileInfo::exists(path)) {
        result.status = ReadStatus::Missing;
        return result;
    }
    QString error;
    const std::optional<QByteArray> bytes = readBytes(path, &error);
    if (!bytes) {
        result.status = ReadStatus::Unreadable;
        result.error = error;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.lines = splitLines(cp1251::decode(*bytes));
    return result;
}

bool writeLines(const QString &path, const QStringList &lines, QString *error)
{
    return writeBytes(path, joinLines(lines), error);
}

std::optional<QString> readText(const QString &path, QString *error)
{
    const std::optional<QByteArray> bytes = readBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return cp1251::decode(*bytes);
}

bool writeText(const QString &path, const QString &text, QString *error)
{
    return writeBytes(path, cp1251::encode(text), error);
}

} // namespace textfiles
