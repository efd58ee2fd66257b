#include "app/Application.h"

#include "platform/widgets/ShellStyle.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void setUpApplication(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Дактилон"));
    QApplication::setStyle(new ShellStyle);
    // Qt's own dialogs (colours, fonts, files) speak Russian like the rest of the program.
    auto *qtRussian = new QTranslator(&app);
    if (qtRussian->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtRussian);
    else
        delete qtRussian;
}
