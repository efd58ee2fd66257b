#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// The ways a session ends without the pupil closing the program, as the operating system shows
// them: a signal to stop (SIGTERM when the machine shuts down, SIGHUP when the terminal goes,
// SIGINT from Ctrl+C), or the process being ended by exit() from under the program (Qt's X11
// plugin does that when the connection to the display breaks).
//
// The signals are caught from construction on. Their handler only writes the signal's number into
// a socket pair; `signalled` is emitted from the event loop of the thread that made this object,
// where anything may be done. One object at a time.
class SessionEnd : public QObject
{
    Q_OBJECT
public:
    explicit SessionEnd(QObject *parent = nullptr);
    // The signals get their default actions back; the exit handler is forgotten.
    ~SessionEnd() override;
    SessionEnd(const SessionEnd &) = delete;
    SessionEnd &operator=(const SessionEnd &) = delete;

    // The first signal caught, 0 while none: a signal that came before anyone listened to
    // `signalled` is not lost.
    int caughtSignal() const { return m_caught; }

    // `save` runs once when the process is ended by exit() while it is set: at Qt's warning that
    // the display connection broke (before exit(), with everything still alive), or else from an
    // atexit handler. Set it once the state to save exists; functions registered with atexit run
    // in the reverse order of registration, so what existed before is still there when it runs.
    void setExitHandler(std::function<void()> save);
    // A normal end: nothing runs at exit any more.
    void clearExitHandler();

Q_SIGNALS:
    void signalled(int signalNumber);

private:
    void readSignals();

    QSocketNotifier *m_notifier = nullptr;
    int m_caught = 0;
};
