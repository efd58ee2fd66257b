#pragma once

// What every fuzz target shares: the input as a file for the readers that take a path.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <unistd.h>

namespace fuzz {

// A folder of this process under /dev/shm (or the temporary folder), made once.
inline QString folder()
{
    static const QString path = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString dir = QStringLiteral("%1/daktilon-fuzz-%2").arg(base).arg(getpid());
        QDir().mkpath(dir);
        return dir;
    }();
    return path;
}

inline QString writeFile(const QString &name, QByteArrayView bytes)
{
    const QString path = folder() + u'/' + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes.data(), bytes.size());
    return path;
}

inline QByteArrayView view(const uint8_t *data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace fuzz
