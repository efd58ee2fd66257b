// Тирогон: the typing game, a program of its own beside the tutor (Tirogon/Tirogon in its folder).
#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/KeyboardLayout.h"
#include "platform/widgets/QtPrompts.h"
#include "tirogon/widgets/TirogonWindow.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char **argv)
{
    FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tirogon"));
    QApplication::setApplicationDisplayName(QStringLiteral("Тирогон"));
    fontConfig.wait();

    SteadyClock clock;
    KeyboardLayout keyboard;
    keyboard.loadLayouts();
    AudioOutput audio;
    QtPrompts prompts;

    TirogonServices services;
    services.folder = ProgramFolder::ofCompanion();
    services.clock = &clock;
    services.prompts = &prompts;
    services.keyboard = &keyboard;
    services.audio = &audio;

    TirogonWindow window(services);
    prompts.setParentWidget(&window);
    // In the middle of the screen, and within it on a small one: without a window manager nobody
    // else places the window.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        window.resize(window.size().boundedTo(available.size()));
        window.move(available.center() - window.rect().center());
    }
    window.show();
    window.activateWindow();
    return app.exec();
}
