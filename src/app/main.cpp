#include "frame/AppServices.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/KeyboardLayout.h"
#include "platform/Shell.h"
#include "platform/widgets/QtPrompts.h"

#include <QApplication>
#include <QPainter>

#include <memory>

namespace {

// The splash: the product's name and version, drawn in the application's own font (the name in a
// larger size of it). A label with rich text took 3 ms more on the way to the main window: a bold
// face to load and a text document to lay out.
class SplashWindow : public QWidget
{
public:
    SplashWindow()
    {
        setObjectName(QStringLiteral("TFormLogoStart"));
        setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(360, 180);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        QFont large = font();
        large.setPointSizeF(large.pointSizeF() * 2.4);
        painter.setFont(large);
        const int middle = height() * 3 / 5;
        painter.drawText(QRect(0, 0, width(), middle), Qt::AlignHCenter | Qt::AlignBottom, product::name());
        painter.setFont(font());
        painter.drawText(QRect(0, middle + 8, width(), height() - middle - 8), Qt::AlignHCenter | Qt::AlignTop,
            QStringLiteral("v") + product::version());
    }
};

} // namespace

int main(int argc, char **argv)
{
    // The font configuration is read while the application connects to the display.
    FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    setUpApplication(app);
    fontConfig.wait();

    // The splash window comes first, before anything slow is created.
    auto splash = std::make_unique<SplashWindow>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    SteadyClock clock;
    DesktopShell shell;
    KeyboardLayout keyboard;
    AudioOutput audio;
    QtPrompts prompts;

    AppServices services;
    services.folder = ProgramFolder::ofExecutable();
    services.clock = &clock;
    services.prompts = &prompts;
    services.shell = &shell;
    services.keyboard = &keyboard;
    services.audio = &audio;

    MainWindow window(services);
    prompts.setParentWidget(&window);
    // The splash goes once the main window is on screen: the window's first showing still runs
    // before the window is mapped.
    QObject::connect(
        &window, &MainWindow::firstShown, &window, [&splash] { splash.reset(); }, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
