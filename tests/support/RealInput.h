#pragma once

// A pupil's click and key as the window system delivers them. Built for a real X server
// (DAKTILON_X11_TEST, the xcb platform) they are events of the server, from XTest; else they go
// through Qt's window system interface. Either way a window that a modal one blocks does not get
// them, and the key goes to the window that holds the keyboard focus.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#ifdef DAKTILON_X11_TEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace realinput {

#ifdef DAKTILON_X11_TEST
inline Display *display()
{
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}
#endif

// A left click at the middle of the widget.
inline void click(QWidget *w)
{
    const QPoint local = w->rect().center();
#ifdef DAKTILON_X11_TEST
    const QPoint global = w->mapToGlobal(local);
    XTestFakeMotionEvent(display(), -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(display(), 1, True, CurrentTime);
    XTestFakeButtonEvent(display(), 1, False, CurrentTime);
    XFlush(display());
#else
    QWindow *window = w->window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, w->mapTo(w->window(), local));
#endif
}

// The keyboard focus of the window system on the window (also one that a modal window blocks, as a
// desktop may leave it there), and the control's within it.
inline void focus(QWidget *control)
{
#ifdef DAKTILON_X11_TEST
    XSetInputFocus(display(), static_cast<Window>(control->window()->winId()), RevertToParent, CurrentTime);
    XSync(display(), False);
#endif
    control->setFocus();
}

// Esc pressed and released where the keyboard focus is; `target` stands for it where there is no
// window system.
inline void escape(QWidget *target)
{
#ifdef DAKTILON_X11_TEST
    Q_UNUSED(target);
    const KeyCode code = XKeysymToKeycode(display(), XK_Escape);
    XTestFakeKeyEvent(display(), code, True, CurrentTime);
    XTestFakeKeyEvent(display(), code, False, CurrentTime);
    XFlush(display());
#else
    QTest::keyClick(target, Qt::Key_Escape);
#endif
}

} // namespace realinput
