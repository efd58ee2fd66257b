/*
 * Checks that the steady clock never decreases and that the manual clock changes only through
 * advance and set.
 */
#include "platform/Clock.h"

#include <QTest>

class TestClock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void steadyClockNeverGoesBack()
    {
        SteadyClock c;
        qint64 last = c.nowMs();
        for (int i = 0; i < 1000; ++i) {
            const qint64 now = c.nowMs();
            QVERIFY(now >= last);
            last = now;
        }
        QTest::qWait(20);
        // The bound is 5 ms below the wait, so millisecond rounding does not fail the test.
        QVERIFY(c.nowMs() >= 15);
    }
    void manualClockMovesOnlyWhenTold()
    {
        ManualClock c(100);
        QCOMPARE(c.nowMs(), 100);
        c.advance(250);
        QCOMPARE(c.nowMs(), 350);
        c.set(5);
        QCOMPARE(c.nowMs(), 5);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "test_clock.moc"
