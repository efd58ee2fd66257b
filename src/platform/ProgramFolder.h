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
    // The folder of the running program: beside the executable (a portable copy), or
    // <prefix>/share/daktilon for <prefix>/bin/daktilon (installed). When the user cannot write to
    // it, the user's own folder ($XDG_DATA_HOME/daktilon) is set up as the user root.
    static ProgramFolder ofExecutable();
    static ProgramFolder forExecutableIn(const QString &executableDir);
    // The same folder as seen by a companion program kept in a folder of its own inside it
    // (Tirogon/Tirogon): one level up, and the user's own folder exactly when the main program
    // has one, so both read and write the same files.
    static ProgramFolder ofCompanion();
    static ProgramFolder forCompanionIn(const QString &companionDir);

    QString root() const { return m_root; }      // without trailing separator
    QString rootWithSeparator() const;           // with trailing '/'

    // Where the user's data lives when the program folder is read-only: settings, lists,
    // statistics, pupils, own cards. Made on first use with the shipped list and settings files.
    // Empty for a portable copy, whose own folder holds everything.
    QString userRoot() const { return m_userRoot; }
    void setUserRoot(const QString &userRoot);
    // The folder written to: the user root, or the program folder itself.
    QString dataRoot() const { return m_userRoot.isEmpty() ? m_root : m_userRoot; }
    // A path under dataRoot() for writing (case-matched like path()).
    QString writablePath(QStringView relative) const;

    // "Sys/upr1.up", "SYS/upr1.up", "/Sys/Error.wav" (a backslash counts as a separator too): each
    // component is matched without regard to case against what exists; components that match nothing
    // keep the given spelling.
    // The user's own copy under the user root comes first when there is one.
    QString path(QStringView relative) const;
    // Sys under dataRoot(): the settings files, lists and statistics.
    QString sysFolder() const;
    // Sys while the trimmed name is empty, else Sys/<name>. The name is one folder name: separators
    // in it become '_' and a name of dots only is not allowed to climb out of Sys. Only Sys is
    // matched without regard to case; the pupil's folder is the name as spelled, so pupils whose
    // names differ in case never share one.
    QString dataFolder(const QString &studentName) const;

private:
    QString m_root;
    QString m_userRoot;
};

// The same rule for any absolute path: each component is matched without regard to case, an exact
// match first; components that match nothing keep their spelling.
QString resolveCaseInsensitive(const QString &absolutePath);
