#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

// Runs a function on every resize of a widget; it goes with the widget.
class ResizeHook : public QObject
{
public:
    ResizeHook(QWidget *target, std::function<void()> onResize)
        : QObject(target)
        , m_onResize(std::move(onResize))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_onResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};
