#include "app/Application.h"

#include "app/ProgramIconPixels.h"
#include "platform/widgets/ShellStyle.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

namespace {

// The icon from pixels built into the program: decoding a PNG would first build Qt's index of
// image plugins on the way to the first window.
QIcon programIcon()
{
    QIcon icon;
    for (const unsigned int *p = programIconPixels; *p != 0;) {
        const int size = int(*p++);
        const QImage image(
            reinterpret_cast<const uchar *>(p), size, size, QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
        p += size * size;
    }
    return icon;
}

} // namespace

void setUpApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Дактилон"));
    // The desktop entry's name (Wayland's app id). On X11 the task bar matches the window by
    // its WM_CLASS, whose instance is the executable's name: the entry's StartupWMClass=daktilon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.daktilon.Daktilon"));
    QApplication::setWindowIcon(programIcon());
    QApplication::setStyle(new ShellStyle);
    // Qt's own dialogs (colours, fonts, files) speak Russian like the rest of the program.
    auto *qtRussian = new QTranslator(&app);
    if (qtRussian->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtRussian);
    else
        delete qtRussian;
}
