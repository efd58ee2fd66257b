#include "app/Application.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>

namespace {

// The standard icons the first window shows (the tool bar's extension button, the repetition
// button), read from the style's own PNG files as PNG. Qt's own way asks every image plugin
// installed whether it can read each file before it tries its built-in PNG reader, which loads
// all of them on the way to the first window.
class ShellStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        const char *name = nullptr;
        QList<int> sizes;
        switch (icon) {
        case SP_ToolBarHorizontalExtensionButton:
            name = option && option->direction == Qt::RightToLeft ? "toolbar-ext-h-rtl" : "toolbar-ext-h";
            sizes = { 8, 16, 32 };
            break;
        case SP_ToolBarVerticalExtensionButton:
            name = "toolbar-ext-v";
            sizes = { 5, 10, 20 };
            break;
        case SP_BrowserReload:
            name = "refresh";
            sizes = { 24, 32 };
            break;
        case SP_FileDialogDetailedView:
            name = "viewdetailed";
            sizes = { 16, 32, 128 };
            break;
        default:
            break;
        }
        QIcon result;
        for (int size : sizes) {
            QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                    .arg(QLatin1String(name))
                                    .arg(size),
                "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            if (!image.isNull())
                result.addPixmap(QPixmap::fromImage(image));
        }
        return result.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : result;
    }
};

} // namespace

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
