#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Sends one left-button mouse event straight to a widget, with the buttons held after it: a press,
// a move with the button down, a release or a double click, in whatever order a test needs (QTest's
// mouse functions always release the button again).
inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
