#include "frame/AppServices.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/KeyboardLayout.h"
#include "platform/Shell.h"
#include "platform/widgets/QtPrompts.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    setUpApplication(app);

    // The splash window comes first, before anything slow is created.
    auto splash = std::make_unique<QLabel>();
    splash->setObjectName(QStringLiteral("TFormLogoStart"));
    splash->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    splash->setAlignment(Qt::AlignCenter);
    splash->setText(QStringLiteral("<h1>%1</h1><p>v%2</p>").arg(product::name(), product::version()));
    splash->resize(360, 180);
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
    QObject::connect(&window, &MainWindow::firstShown, &window, [&splash] { splash.reset(); });
    window.show();
    return app.exec();
}
