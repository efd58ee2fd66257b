/*
 * Sends the keystrokes of a double click in two stages: start() releases the held modifiers at
 * once, and a timer sends the rest after DelayMs. The set of running windows links the stages,
 * since a window enters it in start() and leaves it once its keys are out.
 */
#include "translation/OutsideDictionary.h"

#include <QTimer>

OutsideDictionary::OutsideDictionary(KeySender send, QObject *parent)
    : QObject(parent)
    , m_send(std::move(send))
{ }

QList<std::pair<int, bool>> OutsideDictionary::sequence(bool withAlt)
{
    const int key = withAlt ? Qt::Key_Insert : Qt::Key_C;
    // Without Alt this gives Ctrl down, C down, C up, C down, C up, Ctrl up.
    return { { Qt::Key_Control, true }, { key, true }, { key, false }, { key, true }, { key, false },
        { Qt::Key_Control, false } };
}

bool OutsideDictionary::start(QObject *window, bool withAlt)
{
    if (!window || !isAllowed(withAlt) || m_running.contains(window) || !m_send)
        return false;
    m_running.insert(window);
    // The user still holds Ctrl (and Alt): the other program must not see them held with our keys.
    m_send(Qt::Key_Control, false);
    if (withAlt)
        m_send(Qt::Key_Alt, false);
    QPointer<QObject> guard(window);
    QTimer::singleShot(DelayMs, this, [this, window, guard, withAlt] {
        for (const auto &[key, down] : sequence(withAlt))
            m_send(key, down);
        m_running.remove(window);
        Q_UNUSED(guard);
        Q_EMIT finished();
    });
    return true;
}
