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
    return ProgramFolder(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::rootWithSeparator() const
{
    return m_root.endsWith(u'/') ? m_root : m_root + u'/';
}

QString ProgramFolder::path(QStringView relative) const
{
    QString r = relative.toString();
    r.replace(u'\\', u'/');
    return resolveUnder(m_root, r);
}

QString ProgramFolder::sysFolder() const
{
    return path(u"Sys");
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
    return resolveUnder(sysFolder(), name);
}

QString resolveCaseInsensitive(const QString &absolutePath)
{
    if (!absolutePath.startsWith(u'/'))
        return absolutePath;
    return resolveUnder(QStringLiteral("/"), absolutePath);
}
