#include "platform/PathForms.h"

namespace {
const QString kDots = QStringLiteral("...");
}

QString shortenPathA(const QString &path, const ProgramFolder &folder)
{
    const QString prefix = folder.rootWithSeparator();
    if (folder.root().isEmpty() || !path.startsWith(prefix))
        return path;
    return kDots + path.sliced(prefix.size());
}

QString expandPathA(const QString &stored, const ProgramFolder &folder)
{
    if (!stored.startsWith(kDots))
        return stored;
    return folder.rootWithSeparator() + stored.sliced(kDots.size());
}

QString shortenPathB(const QString &path, const ProgramFolder &folder)
{
    const QString root = folder.root();
    if (root.isEmpty() || !path.startsWith(root))
        return path;
    const QString rest = path.sliced(root.size());
    // Only at a folder boundary: "/prog2/x" does not lie in "/prog". The folder itself stays as it is,
    // because "..." alone is too short to be expanded again.
    if (rest.isEmpty() || (!rest.startsWith(u'/') && !root.endsWith(u'/')))
        return path;
    return kDots + rest;
}

QString expandPathB(const QString &stored, const ProgramFolder &folder)
{
    if (stored.size() <= kDots.size() || !stored.startsWith(kDots))
        return stored;
    return folder.root() + stored.sliced(kDots.size());
}
