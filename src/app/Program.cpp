#include "app/Program.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "frame/AppServices.h"
#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/DataFolderLock.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/KeyboardLayout.h"
#include "platform/SessionEnd.h"
#include "platform/Shell.h"
#include "platform/widgets/QtPrompts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPainter>
#include <QSessionManager>
#include <QThread>

#include <functional>
#include <clocale>
#include <memory>
#include <optional>
#include <vector>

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
        painter.drawText(QRect(0, middle + 8, width(), height() - middle - 8),
            Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("v") + product::version());
    }
};

// A Quit comes to the application only from outside: the desktop session's "die" after it asked
// for the data to be committed, or the platform. Qt would close every window for it, and the main
// window would ask "Закрыть программу?" of a pupil who is logging out; `onQuit` ends the program
// instead.
class ProgramApplication : public QApplication
{
public:
    ProgramApplication(int &argc, char **argv)
        : QApplication(argc, argv)
    { }

    std::function<void()> onQuit;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Quit && onQuit) {
            onQuit();
            return true;
        }
        return QApplication::event(event);
    }
};

// Saves the main window when the session ends without "Выход", without a question or a message
// box, and ends the program.
class SessionEndSaver
{
public:
    SessionEndSaver(ProgramApplication &app, MainWindow &window, SessionEnd &sessionEnd, DataFolderLock &lock)
        : m_app(app)
        , m_sessionEnd(sessionEnd)
    {
        const auto saveAndEnd = [&window] {
            window.saveAtSessionEnd();
            QCoreApplication::exit(0);
        };
        m_connections = {
            QObject::connect(&sessionEnd, &SessionEnd::signalled, &window, saveAndEnd),
            // Nobody may be asked while the session manager waits. Qt leaves the windows open
            // after the request; they are closed when the session manager says "die" (onQuit).
            // The logout may still be cancelled: the pupil goes on, and is saved again later.
            QObject::connect(
                &app, &QGuiApplication::commitDataRequest, &window,
                [&window](QSessionManager &) { window.saveQuietly(); }, Qt::DirectConnection),
        };
        app.onQuit = saveAndEnd;
        // exit() destroys no local objects: the lock goes by hand, so the next start finds none.
        sessionEnd.setExitHandler([&window, &lock] {
            window.saveAtSessionEnd();
            lock.release();
        });
    }

    ~SessionEndSaver()
    {
        m_sessionEnd.clearExitHandler();
        m_app.onQuit = nullptr;
        for (const QMetaObject::Connection &connection : m_connections)
            QObject::disconnect(connection);
    }

    SessionEndSaver(const SessionEndSaver &) = delete;
    SessionEndSaver &operator=(const SessionEndSaver &) = delete;

private:
    ProgramApplication &m_app;
    SessionEnd &m_sessionEnd;
    std::vector<QMetaObject::Connection> m_connections;
};

// The data folder for this copy alone. Empty: go on; else the exit code of a second start, which
// brought the running copy to the front. A copy that is starting listens only once it holds the
// lock, and one that is ending gives the folder up: both are tried again for a while.
std::optional<int> takeDataFolder(DataFolderLock &lock, const QString &folder)
{
    const QDeadlineTimer patience(3000);
    for (;;) {
        switch (lock.acquire(folder)) {
        case DataFolderLock::Acquired:
            return std::nullopt;
        case DataFolderLock::Failed:
            // A folder without a lock file (read-only) is still worth running on.
            qWarning("%s",
                qPrintable(
                    QStringLiteral("Папка данных без блокировки: ") + QDir::toNativeSeparators(folder)));
            return std::nullopt;
        case DataFolderLock::HeldByOther:
            if (DataFolderLock::askToFront(folder))
                return 0;
            break;
        }
        if (patience.hasExpired()) {
            qWarning("%s",
                qPrintable(QStringLiteral("Папку данных занимает другая копия программы: ")
                    + QDir::toNativeSeparators(folder)));
            return 1;
        }
        QThread::msleep(50);
    }
}

void bringToFront(QWidget &window)
{
    if (window.isMinimized())
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.raise();
    window.activateWindow();
    // A question open in the window comes along.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace

int runProgram(int &argc, char **argv, const ProgramStart &start)
{
    // The locale QApplication sets, set before the font configuration is read on its thread: under a
    // locale whose decimal mark is a comma, fontconfig read "1.2" as no number when the locale
    // changed while it parsed ("Fontconfig error: ... not a valid double").
    std::setlocale(LC_ALL, "");
    // The font configuration is read while the application connects to the display.
    FontConfigWarmUp fontConfig;
    ProgramApplication app(argc, argv);
    setUpApplication(app);
    const ProgramFolder folder
        = start.root.isEmpty() ? ProgramFolder::ofExecutable() : ProgramFolder(start.root);

    // Before any window: a second start on this data folder must not even flash one.
    DataFolderLock lock;
    if (const std::optional<int> secondStart = takeDataFolder(lock, folder.sysFolder()))
        return *secondStart;
    SessionEnd sessionEnd;
    // Until the main window exists there is nothing to save; a question box open while it is made
    // is left, and the program ends right after.
    QMetaObject::Connection early
        = QObject::connect(&sessionEnd, &SessionEnd::signalled, &app, [] { QCoreApplication::exit(0); });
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
    services.folder = folder;
    services.clock = &clock;
    services.prompts = &prompts;
    services.shell = &shell;
    services.keyboard = &keyboard;
    services.audio = &audio;
    services.dataFolderLock = &lock;

    MainWindow window(services);
    prompts.setParentWidget(&window);
    QObject::disconnect(early);
    SessionEndSaver saver(app, window, sessionEnd, lock);
    if (sessionEnd.caughtSignal()) {
        window.saveAtSessionEnd();
        return 0;
    }
    QObject::connect(&lock, &DataFolderLock::frontRequested, &window, [&window] { bringToFront(window); });

    // The splash goes once the main window is on screen: the window's first showing still runs
    // before the window is mapped.
    QObject::connect(
        &window, &MainWindow::firstShown, &window, [&splash] { splash.reset(); }, Qt::QueuedConnection);
    if (start.shown)
        QObject::connect(
            &window, &MainWindow::firstShown, &window, [&window, &start] { start.shown(window); },
            Qt::QueuedConnection);
    window.show();
    return app.exec();
}
