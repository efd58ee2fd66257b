#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

void DesktopShell::openLink(const QString &address)
{
    // The address reaches the system's opener as one URL, never as a command line. An address
    // with its scheme is taken as written; a path is a file; anything else ("www...") is what a
    // browser would make of it.
    QUrl url;
    if (QDir::isAbsolutePath(address)) {
        url = QUrl::fromLocalFile(address);
    } else {
        url = QUrl(address, QUrl::TolerantMode);
        if (url.scheme().isEmpty())
            url = QUrl::fromUserInput(address);
    }
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

bool DesktopShell::startProgram(const QString &path)
{
    // No arguments and no shell: the path cannot smuggle in a command.
    return QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
}
