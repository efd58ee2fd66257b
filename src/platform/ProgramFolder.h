#pragma once

#include <QString>
#include <QStringView>

// The program folder (the folder of the executable) and the paths under it. The Windows program found
// its files without regard to letter case ("SYS\upr1.up" and "\Sys\Error.wav" name the same folder), so
// paths under the folder are matched against what exists one component at a time.
class ProgramFolder
{
public:
    ProgramFolder() = default;
    explicit ProgramFolder(const QString &root); // a trailing '/' is dropped
    static ProgramFolder ofExecutable();          // QCoreApplication::applicationDirPath()

    QString root() const { return m_root; }      // without trailing separator
    QString rootWithSeparator() const;           // with trailing '/'

    // "Sys/upr1.up", "SYS/upr1.up", "/Sys/Error.wav" (a backslash counts as a separator too): each
    // component is matched without regard to case against what exists; components that match nothing
    // keep the given spelling.
    QString path(QStringView relative) const;
    QString sysFolder() const;
    // Sys while the trimmed name is empty, else Sys/<name>. The name is one folder name: separators
    // in it become '_' and a name of dots only is not allowed to climb out of Sys.
    QString dataFolder(const QString &studentName) const;

private:
    QString m_root;
};

// The same rule for any absolute path: each component is matched without regard to case, an exact
// match first; components that match nothing keep their spelling.
QString resolveCaseInsensitive(const QString &absolutePath);
