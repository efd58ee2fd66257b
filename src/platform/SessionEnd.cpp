#include "platform/SessionEnd.h"

#include <QSocketNotifier>
#include <QThread>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int caughtSignals[] = { SIGTERM, SIGHUP, SIGINT };

// [0] is written by the signal handler, [1] read on the thread of the SessionEnd.
int signalPair[2] = { -1, -1 };
SessionEnd *current = nullptr;
std::function<void()> exitHandler;
QtMessageHandler previousMessageHandler = nullptr;
bool messageHandlerInstalled = false;
bool atExitRegistered = false;

void onSignal(int number)
{
    // Only async-signal-safe calls here: write() into the pair, and errno put back.
    const int savedErrno = errno;
    const char byte = char(number);
    if (::write(signalPair[0], &byte, 1) < 0) {
        // The pair is full of signals already: one more changes nothing.
    }
    errno = savedErrno;
}

void runExitHandler()
{
    // Once: the warning comes before exit(), and the atexit handler runs after it.
    const std::function<void()> save = std::move(exitHandler);
    exitHandler = nullptr;
    if (save)
        save();
}

void atProcessExit()
{
    runExitHandler();
}

// Qt's X11 plugin says this and then calls exit(1). Saving here, before exit() starts destroying
// static objects, is safer than in the atexit handler, which runs after the statics made since
// it was registered are gone.
void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
    if (type == QtWarningMsg && current && QThread::currentThread() == current->thread()
        && message.startsWith(QLatin1String("The X11 connection broke")))
        runExitHandler();
}

} // namespace

SessionEnd::SessionEnd(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(!current);
    current = this;
    // Non-blocking: the handler must never wait, and the reader drains the pair.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPair) != 0) {
        qWarning("SessionEnd: socketpair: %s", strerror(errno));
        return;
    }
    m_notifier = new QSocketNotifier(signalPair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SessionEnd::readSignals);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int number : caughtSignals)
        sigaddset(&action.sa_mask, number);
    action.sa_flags = SA_RESTART;
    for (int number : caughtSignals)
        ::sigaction(number, &action, nullptr);
}

SessionEnd::~SessionEnd()
{
    clearExitHandler();
    if (m_notifier) {
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        for (int number : caughtSignals)
            ::sigaction(number, &action, nullptr);
        delete m_notifier;
        ::close(signalPair[0]);
        ::close(signalPair[1]);
        signalPair[0] = signalPair[1] = -1;
    }
    current = nullptr;
}

void SessionEnd::setExitHandler(std::function<void()> save)
{
    exitHandler = std::move(save);
    if (!atExitRegistered) {
        atExitRegistered = true;
        std::atexit(atProcessExit);
    }
    if (!messageHandlerInstalled) {
        messageHandlerInstalled = true;
        previousMessageHandler = qInstallMessageHandler(onMessage);
    }
}

void SessionEnd::clearExitHandler()
{
    exitHandler = nullptr;
    if (messageHandlerInstalled) {
        messageHandlerInstalled = false;
        qInstallMessageHandler(previousMessageHandler);
        previousMessageHandler = nullptr;
    }
}

void SessionEnd::readSignals()
{
    char numbers[16];
    for (;;) {
        const ssize_t count = ::read(signalPair[1], numbers, sizeof numbers);
        if (count <= 0)
            break;
        for (ssize_t i = 0; i < count; ++i) {
            if (m_caught == 0)
                m_caught = numbers[i];
            Q_EMIT signalled(numbers[i]);
        }
    }
}
