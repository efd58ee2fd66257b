#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <utility>

// Hands a double-clicked word to another running dictionary program by simulated keystrokes:
// Ctrl+C+C (Ctrl held) or, with Alt too, Ctrl+Ins+Ins after the selection went to the clipboard.
// The held Ctrl (and Alt) are released first, then, after a short wait, the sequence is sent.
class OutsideDictionary : public QObject
{
    Q_OBJECT
public:
    // Sends one synthetic key press (down) or release; false when it could not.
    using KeySender = std::function<bool(int qtKey, bool down)>;
    static constexpr int DelayMs = 120; // 20 ms for the selection, then 100 ms

    explicit OutsideDictionary(KeySender send, QObject *parent = nullptr);

    // The keys the other program receives.
    static QList<std::pair<int, bool>> sequence(bool withAlt);

    // "Ctrl+2_клик будет как Ctrl+C+C" and its Ctrl+Alt twin with Ctrl+Ins+Ins; both on at first.
    void setAllowed(bool withAlt, bool allowed) { m_allowed[withAlt ? 1 : 0] = allowed; }
    bool isAllowed(bool withAlt) const { return m_allowed[withAlt ? 1 : 0]; }

    // Starts the sequence for a double click in window (when its kind is allowed); a window whose sequence
    // runs is ignored (the repeated double click must not start it again). Returns whether it started.
    bool start(QObject *window, bool withAlt);
    bool isRunning(QObject *window) const { return m_running.contains(window); }

Q_SIGNALS:
    void finished();

private:
    KeySender m_send;
    QSet<QObject *> m_running;
    bool m_allowed[2] = { true, true };
};
