/*
 * Keeps ten slots of document, caption and tag, and picks the slot for the next card. choose()
 * names the target but writes no document; it may move the active index or empty a caption on the
 * way. An empty caption is what marks a slot as free, both for choose() and for step(). Signals go
 * out only when a caption or the active index really changes.
 */
#include "translation/TranslationWindows.h"

#include <QTextDocument>

TranslationWindows::TranslationWindows(QObject *parent)
    : QObject(parent)
{
    for (Window &window : m_windows)
        window.document = new QTextDocument(this);
}

void TranslationWindows::setCaption(int i, const QString &caption)
{
    if (!valid(i) || m_windows[size_t(i)].caption == caption)
        return;
    m_windows[size_t(i)].caption = caption;
    Q_EMIT captionChanged(i, caption);
}

void TranslationWindows::setTag(int i, bool withExamples)
{
    if (valid(i))
        m_windows[size_t(i)].tag = withExamples;
}

void TranslationWindows::setActive(int i)
{
    if (!valid(i) || i == m_active)
        return;
    m_active = i;
    Q_EMIT activeChanged(i);
}

TranslationWindows::Choice TranslationWindows::choose(
    const QString &key, bool withExamples, bool nextWindow, bool uniqueWord)
{
    if (uniqueWord) {
        for (int i = 0; i < Count; ++i) {
            if (caption(i) != key)
                continue;
            setActive(i);
            if (tag(i) == withExamples)
                return { i, true };
            // Filled with the other setting: it is filled again.
            setCaption(i, QString());
            break;
        }
    }
    // Example: window 0 is active, windows 0 to 3 hold other words and window 4 is free. The
    // target goes from 0 to 1, then to 4. With no free window it stays at 1.
    const auto busy = [&](int i) { return !caption(i).isEmpty() && caption(i) != key; };
    int target = m_active;
    if (nextWindow && busy(target))
        target = (target + 1) % Count;
    if (nextWindow && busy(target)) {
        for (int i = 0; i < Count; ++i) {
            if (caption(i).isEmpty()) {
                target = i;
                setActive(i);
                break;
            }
        }
    }
    return { target, false };
}

int TranslationWindows::step(int direction) const
{
    for (int n = 1; n < Count; ++n) {
        // C++ % keeps the sign, so Count is added: active 0, direction -1 and n 1 give -1, then 9.
        const int i = ((m_active + direction * n) % Count + Count) % Count;
        if (!caption(i).isEmpty())
            return i;
    }
    return m_active;
}

void TranslationWindows::clear(int i)
{
    if (!valid(i))
        return;
    m_windows[size_t(i)].document->clear();
    setCaption(i, QString());
}

void TranslationWindows::clearAll()
{
    for (int i = 0; i < Count; ++i)
        clear(i);
}

void TranslationWindows::clearAllBut(int keep)
{
    for (int i = 0; i < Count; ++i)
        if (i != keep)
            clear(i);
}
