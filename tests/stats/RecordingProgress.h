/*
 * Stands in for the progress window: showing, hiding and bar changes become lines of one log in
 * the order of the calls, while busy calls move only a counter.
 */
#pragma once

#include "stats/ProgressSink.h"

#include <QStringList>

// Records what the table asks of the progress window, as text lines.
class RecordingProgress final : public ProgressSink
{
public:
    QStringList log;
    // Back at 0 when each setBusy(true) was matched by a setBusy(false); a surplus false makes it
    // negative.
    int busyDepth = 0;
    bool visible = false;

    void showProgress(const QString &caption) override
    {
        visible = true;
        log.append(QStringLiteral("show ") + caption);
    }
    void hideProgress() override
    {
        visible = false;
        log.append(QStringLiteral("hide"));
    }
    void setBar(Bar bar, int minimum, int maximum, int position) override
    {
        // An upper bar from 0 to 2 at position 1 gives "upper 0..2 at 1".
        log.append(QStringLiteral("%1 %2..%3 at %4").arg(name(bar)).arg(minimum).arg(maximum).arg(position));
    }
    void stepBar(Bar bar) override { log.append(QStringLiteral("step ") + name(bar)); }
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }

private:
    static QString name(Bar bar) { return bar == Bar::Upper ? QStringLiteral("upper") : QStringLiteral("lower"); }
};
