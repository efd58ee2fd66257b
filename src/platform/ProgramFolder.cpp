#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString withoutTrailingSeparators(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The entry of folder named like component, an exact match first; empty when none.
QString findEntry(const QString &folder, const QString &component)
{
    if (component == u"." || component == u"..")
        return component;
    const QString base = folder.isEmpty() ? QString() : folder.endsWith(u'/') ? folder : folder + u'/';
    if (QFileInfo::exists(base + component))
        return component;
    const QStringList entries = QDir(folder.isEmpty() ? QStringLiteral(".") : folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(component, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

// Appends the components of relative to base, matching each against what exists.
QString resolveUnder(const QString &base, QStringView relative)
{
    QString result = base;
    bool lookUp = true; // once a component matches nothing, there is nothing to look in below it
    for (const QStringView component : relative.split(u'/', Qt::SkipEmptyParts)) {
        QString name = component.toString();
        if (lookUp) {
            const QString found = findEntry(result, name);
            if (found.isEmpty())
                lookUp = false;
            else
                name = found;
        }
        if (!result.isEmpty() && !result.endsWith(u'/'))
            result += u'/';
        result += name;
    }
    return result;
}

} // namespace

ProgramFolder::ProgramFolder(const QString &root) : m_root(withoutTrailingSeparators(root)) { }

ProgramFolder ProgramFolder::ofExecutable()
{
    return forExecutableIn(QCoreApplication::applicationDirPath());
}

ProgramFolder ProgramFolder::forExecutableIn(const QString &executableDir)
{
    // A portable copy keeps its folders beside the executable; an installed one (bin/daktilon)
    // finds them in ../share/daktilon.
    const QString installed = QDir::cleanPath(executableDir + QStringLiteral("/../share/daktilon"));
    ProgramFolder folder(executableDir);
    const bool isInstalled
        = !QFileInfo::exists(executableDir + QStringLiteral("/Sys")) && QFileInfo::exists(installed + QStringLiteral("/Sys"));
    if (isInstalled)
        folder = ProgramFolder(installed);
    // An installed folder is shared by every account (and writable by root alone), and a portable
    // one may sit on a read-only medium: either keeps only what the program reads, and the user's
    // settings, lists, statistics and pupils go to a folder of their own.
    if (isInstalled || !QFileInfo(folder.path(u"Sys")).isWritable()) {
        QString base = qEnvironmentVariable("XDG_DATA_HOME");
        if (base.isEmpty() || !QDir::isAbsolutePath(base))
            base = QDir::homePath() + QStringLiteral("/.local/share");
        folder.setUserRoot(base + QStringLiteral("/daktilon"));
    }
    return folder;
}

ProgramFolder ProgramFolder::ofCompanion()
{
    return forCompanionIn(QCoreApplication::applicationDirPath());
}

ProgramFolder ProgramFolder::forCompanionIn(const QString &companionDir)
{
    const QString root = QDir::cleanPath(companionDir + QStringLiteral("/.."));
    // Installed, the folder is <prefix>/share/daktilon and the main program <prefix>/bin/daktilon:
    // seen from bin/, the folder gets the user's own folder whoever runs it, root included.
    const QString bin = QDir::cleanPath(root + QStringLiteral("/../../bin"));
    if (root.endsWith(QStringLiteral("/share/daktilon")) && !QFileInfo::exists(bin + QStringLiteral("/Sys"))
        && QFileInfo::exists(bin + QStringLiteral("/daktilon")))
        return forExecutableIn(bin);
    return forExecutableIn(root);
}

void ProgramFolder::setUserRoot(const QString &userRoot)
{
    m_userRoot = withoutTrailingSeparators(userRoot);
    const QString sys = m_userRoot + QStringLiteral("/Sys");
    if (QFileInfo::exists(sys))
        return;
    QDir().mkpath(sys);
    // The first start: the list and settings files the program ships are the user's defaults.
    const QDir shipped(path(u"Sys"));
    const QStringList defaults = shipped.entryList({ QStringLiteral("*.rh"), QStringLiteral("*.ini") }, QDir::Files);
    for (const QString &name : defaults)
        QFile::copy(shipped.filePath(name), sys + u'/' + name);
}

QString ProgramFolder::rootWithSeparator() const
{
    return m_root.endsWith(u'/') ? m_root : m_root + u'/';
}

QString ProgramFolder::path(QStringView relative) const
{
    QString r = relative.toString();
    r.replace(u'\\', u'/');
    if (!m_userRoot.isEmpty()) {
        // The user's own copy of a file comes before the shipped one.
        const QString own = resolveUnder(m_userRoot, r);
        if (QFileInfo::exists(own))
            return own;
    }
    return resolveUnder(m_root, r);
}

QString ProgramFolder::writablePath(QStringView relative) const
{
    QString r = relative.toString();
    r.replace(u'\\', u'/');
    return resolveUnder(dataRoot(), r);
}

QString ProgramFolder::sysFolder() const
{
    return writablePath(u"Sys");
}

QString ProgramFolder::dataFolder(const QString &studentName) const
{
    if (studentName.trimmed().isEmpty())
        return sysFolder();
    // A hand-edited student list must not send the data somewhere outside Sys.
    QString name = studentName;
    name.replace(u'/', u'_').replace(u'\\', u'_').replace(QChar(0), u'_');
    if (name.count(u'.') == name.size())
        name.fill(u'_');
    return sysFolder() + u'/' + name;
}

QString resolveCaseInsensitive(const QString &absolutePath)
{
    if (!absolutePath.startsWith(u'/'))
        return absolutePath;
    return resolveUnder(QStringLiteral("/"), absolutePath);
}
