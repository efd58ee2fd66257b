#pragma once

#include <QString>

// What the statistics table shows while it loads or sorts: the progress window
// with its two bars and the busy cursor. Logic calls this; the window implements it.
class ProgressSink
{
public:
    enum class Bar { Upper, Lower };

    virtual ~ProgressSink() = default;

    // Gives the window this caption and shows it when hidden.
    virtual void showProgress(const QString &caption) = 0;
    virtual void hideProgress() = 0;
    virtual void setBar(Bar bar, int minimum, int maximum, int position) = 0;
    // One step on, unless the bar is already at its maximum.
    virtual void stepBar(Bar bar) = 0;
    // Busy cursor on and off; calls nest.
    virtual void setBusy(bool busy) = 0;
};

// Keeps the busy cursor on for the lifetime of the scope.
class BusyScope
{
public:
    explicit BusyScope(ProgressSink *sink) : m_sink(sink)
    {
        if (m_sink)
            m_sink->setBusy(true);
    }
    ~BusyScope()
    {
        if (m_sink)
            m_sink->setBusy(false);
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    ProgressSink *m_sink;
};
