#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A throw-away program folder for one test: Sys/, Words/, Morse/, Dic/, Txt/, HELP/
// under a QTemporaryDir, so nothing touches the user's home or the build tree.
class TestFolder
{
public:
    TestFolder();
    QString root() const { return m_dir.path(); }
    QString path(const QString &relative) const;
    // Writes bytes to a file under the folder, creating parent folders.
    void write(const QString &relative, const QByteArray &bytes) const;
    QByteArray read(const QString &relative) const;
    bool exists(const QString &relative) const;
    // A fixture file beside the tests (tests/<folder>/fixtures/...).
    static QByteArray fixture(const QString &relative);

private:
    QTemporaryDir m_dir;
};
