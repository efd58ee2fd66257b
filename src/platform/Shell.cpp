#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

void DesktopShell::openLink(const QString &address)
{
    // A bare path or "www..." address still opens with its default handler.
    QUrl url = QUrl::fromUserInput(address);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void DesktopShell::startProgram(const QString &path)
{
    // No arguments and no shell: the path cannot smuggle in a command.
    QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
}
