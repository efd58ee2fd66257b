/*
 * Keeps a test's files in a temporary folder and reads them back as raw bytes, with no text
 * conversion.
 */
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestFolder::TestFolder()
{
    for (const char *sub : {"Sys", "Words", "Morse", "Dic", "Txt", "HELP"})
        QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
}

QString TestFolder::path(const QString &relative) const
{
    return m_dir.path() + QLatin1Char('/') + relative;
}

void TestFolder::write(const QString &relative, const QByteArray &bytes) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// A file that cannot be opened reads as empty; use exists() to tell a missing file from an empty
// one.
QByteArray TestFolder::read(const QString &relative) const
{
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TestFolder::exists(const QString &relative) const
{
    return QFileInfo::exists(path(relative));
}

// Looks under the folder named by the environment variable, which must be set before the tests
// run.
QByteArray TestFolder::fixture(const QString &relative)
{
    QFile f(qEnvironmentVariable("DAKTILON_TEST_DATA") + QLatin1Char('/') + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
