#pragma once

#include <QAbstractNativeEventFilter>

class QWindow;

// On X11 a window that a modal one blocks can still hold the keyboard focus: the modal window
// opened while the pupil was typing in the main window, or there is no window manager to pass
// the focus on. Qt drops the keys typed into the blocked window, so Esc would not close the
// finger gymnastics. Here the modal window takes the focus at the first such key, and an Esc
// goes to it, as on a desktop where a blocked window never holds the focus.
class ModalKeyRelay : public QAbstractNativeEventFilter
{
public:
    // Once per application; nothing happens off X11.
    static void install();

    // Whether a modal window keeps the keys of `window` from it; the modal window, or null.
    static QWindow *blockerOf(QWindow *window);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};
