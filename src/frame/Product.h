#pragma once

#include <QString>

// The program's name and version as its windows show them.
namespace product {

inline QString name()
{
    return QStringLiteral("Дактилон");
}
inline QString version()
{
    return QStringLiteral("1.8.4");
}
// The main window's title before a pupil or a file is named in it.
inline QString baseTitle()
{
    return name() + QStringLiteral(" v") + version() + QStringLiteral(" (free version)");
}

} // namespace product
