/*
 * Watches raw xcb key presses before Qt handles them and, when the window that got one is blocked
 * by a modal window, passes the focus to that modal window. install() registers a single filter on
 * the application; nativeEventFilter() maps the X window id to a QWindow, asks blockerOf() for the
 * blocker and queues the focus request. The filter consumes no event, so Qt's own handling goes on
 * unchanged.
 */
#include "platform/ModalKeyRelay.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define DAKTILON_HAVE_XCB_HEADERS
#endif

namespace {

QWindow *topLevelOf(QWindow *w)
{
    while (w && w->parent())
        w = w->parent();
    return w;
}

#ifdef DAKTILON_HAVE_XCB_HEADERS
// Esc on the main block, as the X server numbers keys (evdev code + 8).
constexpr xcb_keycode_t escapeKeycode = 9;

QWindow *windowOf(xcb_window_t id)
{
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *w : windows) {
        // winId() would create a native window for one that has none yet, so handle() is tested
        // first.
        if (w->handle() && w->winId() == WId(id))
            return w;
    }
    return nullptr;
}
#endif

} // namespace

void ModalKeyRelay::install()
{
    static bool installed = false;
    // A call made before the application object exists leaves the flag unset, so a later call can
    // still install.
    if (installed || !QCoreApplication::instance() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    installed = true;
    static ModalKeyRelay relay;
    QCoreApplication::instance()->installNativeEventFilter(&relay);
}

QWindow *ModalKeyRelay::blockerOf(QWindow *window)
{
    QWindow *modal = QGuiApplication::modalWindow();
    window = topLevelOf(window);
    // Windows opened from the modal one, transient children included, keep their keys.
    if (!modal || !window || modal == window || modal->isAncestorOf(window, QWindow::IncludeTransients))
        return nullptr;
    if (modal->modality() == Qt::ApplicationModal)
        return modal;
    // Modal to its own window: that window and the windows it stands over.
    for (QWindow *m = modal; m; m = m->parent() ? m->parent() : m->transientParent()) {
        if (m == window)
            return modal;
    }
    return nullptr;
}

bool ModalKeyRelay::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#ifdef DAKTILON_HAVE_XCB_HEADERS
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event made with SendEvent: 0x82 & ~0x80 gives 2, a key press.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
    QPointer<QWindow> modal = blockerOf(windowOf(key->event));
    if (!modal)
        return false;
    const bool escape = key->detail == escapeKeycode;
    // After Qt has seen the key: it takes the key's time, with which the focus request is honoured.
    QMetaObject::invokeMethod(
        modal.data(),
        [modal, escape] {
            if (!modal)
                return;
            modal->requestActivate();
            if (escape) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
                QCoreApplication::sendEvent(modal.data(), &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
                // Handling the press may have deleted the window, so the pointer is tested again.
                if (modal)
                    QCoreApplication::sendEvent(modal.data(), &release);
            }
        },
        Qt::QueuedConnection);
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}
