// Start-up as a user sees it: from spawning the process to its main window being mapped on a
// private X server, and the resident memory once the window is idle. The program starts over a
// pupil's saved session (a half-typed exercise, word lists), with the real audio driver (no
// SDL_AUDIODRIVER), alternately with a bare Qt Widgets window, the floor no Qt program can beat.
// The game Тирогон, started from the same program folder, runs in the same rounds too: its window
// is a program of its own and should open as fast as the floor.
// tipp10, where installed, runs in the same rounds as a peer. It needs its SQLite driver
// (libqt6sql6-sqlite) and its introduction switched off (check_illustration=false under [main] in
// ~/.config/TIPP10/TIPP10.conf); otherwise it shows no main window and is left out.
//
// Goal: the program within the floor + 15 ms, at most 36 MiB resident. Run under
// LC_ALL=ru_RU.UTF-8, it also shows that no start printed a "Fontconfig error" (the font warm-up
// once read its configuration while the locale changed to one with a decimal comma).
//
// Usage: bench_startup_process [runs] [folder]
// With a folder, the program folder with its saved session is made there and kept, to look into
// a start with strace or perf.
#include "app/MainWindow.h"
#include "exercises/TextOptions.h"
#include "exercises/widgets/ExercisePage.h"
#include "frame/AppServices.h"
#include "platform/Clock.h"
#include "platform/KeyboardLayout.h"
#include "platform/ScriptedPrompts.h"
#include "platform/Shell.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/TypingEdit.h"
#include "stats/WordLists.h"

#include "../tests/app/TypingHelpers.h"

#include "ResidentMemory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Copies a folder's files (not its subfolders).
bool copyFiles(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &f : QDir(from).entryInfoList(QDir::Files)) {
        if (!QFile::copy(f.absoluteFilePath(), to + u'/' + f.fileName()))
            return false;
    }
    return true;
}

// A program folder of our own: the built one's read-only parts linked in, the executable copied
// (it finds its folder through its own path), and a pupil's session saved into it. Sys is copied:
// the session is saved there, and the built folder must stay as it was.
bool prepareProgramFolder(const QString &built, const QString &target)
{
    const QFileInfo program(QStringLiteral(DK_PROGRAM));
    const QFileInfo game(QStringLiteral(DK_GAME));
    for (const QFileInfo &entry : QDir(built).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() == program.fileName() || !entry.isDir() || entry.fileName() == game.dir().dirName())
            continue;
        const QString to = target + u'/' + entry.fileName();
        if (entry.fileName() == QLatin1String("Sys") ? !copyFiles(entry.absoluteFilePath(), to)
                                                      : !QFile::link(entry.absoluteFilePath(), to))
            return false;
    }
    if (!QFile::copy(program.absoluteFilePath(), target + u'/' + program.fileName()))
        return false;
    // The game finds the program folder above its own folder.
    const QString gameFolder = target + u'/' + game.dir().dirName();
    if (!QDir().mkpath(gameFolder) || !QFile::copy(game.absoluteFilePath(), gameFolder + u'/' + game.fileName()))
        return false;

    SteadyClock clock;
    ScriptedPrompts prompts;
    RecordingShell shell;
    KeyboardLayout keyboard;
    AppServices services;
    services.folder = ProgramFolder(target);
    services.clock = &clock;
    services.prompts = &prompts;
    services.shell = &shell;
    services.keyboard = &keyboard;
    auto w = std::make_unique<MainWindow>(services);
    w->show();
    w->context().get<TextOptions>().wordOrderAction()->setChecked(true);
    w->findChild<ExercisePage *>(QStringLiteral("TabSheet1"))->setSelectedIndex(0);
    w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    auto *page = w->findChild<ExecutionPage *>(QStringLiteral("TabSheet2"));
    const QString hint = page->hintEdit()->toPlainText();
    typeText(page->inputEdit(), hint.left(hint.size() / 2));
    QStringList speeds, problems;
    for (int i = 0; i < 2000; ++i) {
        speeds.append(QStringLiteral("слово%1 %2").arg(i).arg(100 + i % 300));
        problems.append(QStringLiteral("слово%1  %2").arg(i).arg(1 + i % 9));
    }
    w->context().get<WordLists>().setList(WordLists::WordSpeeds, speeds);
    w->context().get<WordLists>().setList(WordLists::ProblemWords, problems);
    return w->saveSettings();
}

struct XServer
{
    pid_t pid = -1;
    QString display;
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t pidAtom = 0, typeAtom = 0, normalAtom = 0;

    ~XServer()
    {
        if (connection)
            xcb_disconnect(connection);
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    xcb_atom_t atom(const char *name)
    {
        auto *reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : 0;
        free(reply);
        return a;
    }

    bool start()
    {
        int n = 77;
        while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            ++n;
        display = QStringLiteral(":%1").arg(n);
        const QByteArray d = display.toLatin1();
        const char *argv[] = { "Xvfb", d.constData(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr };
        if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char **>(argv), environ) != 0)
            return false;
        for (int i = 0; i < 500; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            connection = xcb_connect(d.constData(), nullptr);
            if (!xcb_connection_has_error(connection))
                break;
            xcb_disconnect(connection);
            connection = nullptr;
        }
        if (!connection)
            return false;
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        pidAtom = atom("_NET_WM_PID");
        typeAtom = atom("_NET_WM_WINDOW_TYPE");
        normalAtom = atom("_NET_WM_WINDOW_TYPE_NORMAL");
        xcb_flush(connection);
        return true;
    }

    uint32_t cardinal(xcb_window_t window, xcb_atom_t property)
    {
        auto *reply = xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 1), nullptr);
        uint32_t value = 0;
        if (reply && xcb_get_property_value_length(reply) >= 4)
            value = *static_cast<uint32_t *>(xcb_get_property_value(reply));
        free(reply);
        return value;
    }

    // A normal (not splash) top-level window of the process was mapped.
    bool waitForMainWindow(pid_t process, int timeoutMs)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        pollfd fd{ xcb_get_file_descriptor(connection), POLLIN, 0 };
        while (Clock::now() < end) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
                const bool map = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window = map ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
                free(event);
                if (map && cardinal(window, pidAtom) == uint32_t(process) && cardinal(window, typeAtom) == normalAtom)
                    return true;
            }
            poll(&fd, 1, 2);
        }
        return false;
    }
};

struct Target
{
    Target(QString n, QString p) : name(std::move(n)), program(std::move(p)) { }
    QString name;
    QString program;
    QList<double> startMs;
    QList<double> residentMiB;
    int alsaLines = 0;
    int fontconfigErrors = 0; // over all starts: run under LC_ALL=ru_RU.UTF-8 to see none
};

// One start: spawn, wait for the main window, let it settle, read its memory, end it.
bool runOnce(XServer &x, Target &target, const QString &errorLog)
{
    QList<QByteArray> env;
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("SDL_AUDIODRIVER=") && !entry.startsWith("QT_QPA_PLATFORM=") && !entry.startsWith("DISPLAY="))
            env.append(entry);
    }
    env.append("QT_QPA_PLATFORM=xcb");
    env.append("DISPLAY=" + x.display.toLatin1());
    std::vector<char *> envp;
    for (QByteArray &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray log = errorLog.toLocal8Bit();
    posix_spawn_file_actions_addopen(&actions, 2, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const QByteArray program = target.program.toLocal8Bit();
    char *argv[] = { const_cast<char *>(program.constData()), nullptr };

    pid_t pid = -1;
    const auto t0 = Clock::now();
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    const bool mapped = x.waitForMainWindow(pid, 20000);
    const auto t1 = Clock::now();
    if (mapped) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        target.startMs.append(std::chrono::duration<double, std::milli>(t1 - t0).count());
        target.residentMiB.append(residentMiB(QString::number(pid)));
    }
    kill(pid, SIGKILL); // no saving: every run starts over the same session
    waitpid(pid, nullptr, 0);
    QFile errors(errorLog);
    if (errors.open(QIODevice::ReadOnly)) {
        const QByteArray text = errors.readAll();
        target.alsaLines = int(text.count("ALSA lib"));
        target.fontconfigErrors += int(text.count("Fontconfig error"));
    }
    return mapped;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(3, QString::fromLocal8Bit(argv[1]).toInt()) : 7;

    QTemporaryDir folder(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    folder.setAutoRemove(argc <= 2);
    const QString built = QFileInfo(QStringLiteral(DK_PROGRAM)).absolutePath();
    if (!folder.isValid() || !prepareProgramFolder(built, folder.path())) {
        std::fprintf(stderr, "could not prepare a program folder with a saved session\n");
        return 2;
    }
    if (argc > 2)
        std::printf("program folder kept in %s\n", qPrintable(folder.path()));
    XServer x;
    if (!x.start()) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return 2;
    }

    QList<Target> targets{ { QStringLiteral("bare Qt Widgets window"), QStringLiteral(DK_FLOOR_WINDOW) },
                           { QStringLiteral("Дактилон, saved session"), folder.path() + QStringLiteral("/daktilon") },
                           { QStringLiteral("Тирогон"), folder.path() + QStringLiteral("/Tirogon/Tirogon") } };
    const QString peer = QStandardPaths::findExecutable(QStringLiteral("tipp10"));
    if (!peer.isEmpty())
        targets.append({ QStringLiteral("tipp10"), peer });

    const QString errorLog = folder.path() + QStringLiteral("/stderr.log");
    // One warm-up round first: the page cache holds every library afterwards.
    for (int round = -1; round < runs; ++round) {
        for (qsizetype i = 0; i < targets.size(); ++i) {
            Target &t = targets[i];
            const qsizetype before = t.startMs.size();
            if (!runOnce(x, t, errorLog)) {
                std::fprintf(stderr, "%s: no main window within 20 s\n", qPrintable(t.name));
                if (i < 3)
                    return 2;
                // The peer is only a comparison: without its main window it is left out.
                targets.remove(i--);
                continue;
            }
            if (round < 0) {
                t.startMs.resize(before);
                t.residentMiB.resize(before);
            }
        }
    }

    const double floor = median(targets[0].startMs);
    std::printf("spawn to main window mapped, median of %d warm starts (real audio driver):\n", runs);
    for (const Target &t : targets) {
        std::printf("  %s %7.1f ms  x%.2f of the floor  %5.1f MiB resident", qPrintable(t.name.leftJustified(26)), median(t.startMs),
                    floor > 0 ? median(t.startMs) / floor : 0.0, median(t.residentMiB));
        if (t.alsaLines)
            std::printf("  (%d \"ALSA lib\" lines on stderr)", t.alsaLines);
        if (t.fontconfigErrors)
            std::printf("  (%d \"Fontconfig error\" lines in all starts)", t.fontconfigErrors);
        std::printf("\n");
    }
    const double ours = median(targets[1].startMs);
    std::printf("goal: within the floor + 15 ms (%.1f ms) and 36 MiB\n", floor + 15);
    return ours <= floor + 15 && median(targets[1].residentMiB) <= 36 ? 0 : 1;
}
