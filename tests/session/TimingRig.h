#pragma once

#include "platform/Clock.h"
#include "session/TypingTimer.h"

#include <QTest>

// Plays the typing session's timers against a manual clock: Timer1 ticks every
// second from the key that started it, Timer2 fires 3.8 s after the last key.
// A key goes through the timing steps in the order the key handler uses.
struct TimingRig
{
    ManualClock clock;
    TypingTimer timer { &clock };
    QChar prevKey = QLatin1Char(' ');
    int characterCount = 0;
    qint64 nextTick = -1;
    qint64 pauseAt = -1;

    qint64 now() const { return clock.nowMs(); }

    void waitUntil(qint64 t)
    {
        for (;;) {
            const bool tick = nextTick >= 0 && nextTick <= t;
            const bool pause = pauseAt >= 0 && pauseAt <= t;
            if (tick && (!pause || nextTick <= pauseAt)) {
                clock.set(nextTick);
                timer.onClockTick();
                nextTick += 1000;
            } else if (pause) {
                clock.set(pauseAt);
                timer.onPause();
                nextTick = pauseAt = -1;
            } else {
                break;
            }
        }
        clock.set(t);
        QCOMPARE(timer.clockRunning(), nextTick >= 0);
        QCOMPARE(timer.pauseTimerRunning(), pauseAt >= 0);
    }

    void wait(qint64 ms) { waitUntil(now() + ms); }

    void key(QChar k)
    {
        timer.startClockOnKey(k);
        if (timer.clockRunning() && nextTick < 0)
            nextTick = now() + 1000;
        timer.startWordOnKey(k);
        timer.recordInterval(k, prevKey);
        pauseAt = now() + 3800;
        prevKey = k;
        ++characterCount;
        timer.updateAverageSpeed(characterCount);
    }

    // Each character after a wait of gapMs.
    void type(const QString &keys, qint64 gapMs)
    {
        for (QChar k : keys) {
            wait(gapMs);
            key(k);
        }
    }

    // The judging of a right word at its end.
    void endWord(const QString &word, bool wordOrder, int lastRightWord = 1)
    {
        timer.finishWordTiming(int(word.size()), wordOrder);
        timer.recordWordSpeed(word, lastRightWord, wordOrder);
    }

    bool gaugeEmpty() const
    {
        for (const SpeedometerBar &bar : timer.speedometer().bars)
            if (bar.percent != 0)
                return false;
        return true;
    }
};
