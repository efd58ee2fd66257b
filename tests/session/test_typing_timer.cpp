/*
 * Drives a TypingTimer through a TimingRig, with keys pressed at chosen gaps, and compares what it
 * shows and counts with figures worked out beforehand. The first tests check the plain helpers for
 * duration, grades, gauge bars and word count. The later ones follow a key's path: its gap gives a
 * speed, two gaps give a rhythm, these feed sums, averages and the gauge, and endWord turns a run
 * of keys into a word speed. Pauses, pasting, restored settings and reset are then checked for
 * what they must leave out or clear. Time passes only as the rig is told, so long sessions can be
 * tested to the second.
 */
#include "TimingRig.h"

#include <QSignalSpy>
#include <QTest>
#include <limits>

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. Renaming one of a pair without the
// other breaks the link. Each test that needs a timer builds its own rig, so no state passes
// between tests or rows.
class TestTypingTimer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void durationText_data()
    {
        // A value streamed into a row must have exactly the type of its column, hence the f
        // suffixes: a plain 0.0 is a double and would abort the run. String literals are the
        // exception, as Qt Test turns them into QString.
        QTest::addColumn<float>("typingSeconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0.0f << "00:00:00";
        QTest::newRow("negative") << -3.0f << "00:00:00";
        // The fraction is dropped, not rounded: rounding 59.9 would already show a full minute.
        QTest::newRow("fraction cut") << 59.9f << "00:00:59";
        QTest::newRow("one minute") << 60.0f << "00:01:00";
        QTest::newRow("last second of an hour") << 3599.0f << "00:59:59";
        // 3665 = 1 * 3600 + 1 * 60 + 5.
        QTest::newRow("61 min 5 s") << 3665.0f << "01:01:05";
        QTest::newRow("ten hours") << 36000.0f << "10:00:00";
        // Hours do not wrap at 24 or stop at two digits; the field grows instead.
        QTest::newRow("hundred hours") << 360000.0f << "100:00:00";
    }
    void durationText()
    {
        QFETCH(float, typingSeconds);
        QFETCH(QString, text);
        QCOMPARE(formatDuration(typingSeconds), text);
    }

    void grades_data()
    {
        // One number is graded on both scales, and the rows sit on either side of each limit.
        // Speed changes grade at 75, 151 and 201, rhythm at 50, 71 and 85, so 85 is the top grade
        // for rhythm but only the second lowest for speed.
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("rhythm");
        QTest::newRow("0") << 0 << "(плохо)"
                           << "(плохо)";
        QTest::newRow("49") << 49 << "(плохо)"
                            << "(плохо)";
        QTest::newRow("50") << 50 << "(плохо)"
                            << "(удовл.)";
        QTest::newRow("70") << 70 << "(плохо)"
                            << "(удовл.)";
        QTest::newRow("71") << 71 << "(плохо)"
                            << "(хорошо)";
        QTest::newRow("74") << 74 << "(плохо)"
                            << "(хорошо)";
        QTest::newRow("75") << 75 << "(удовл.)"
                            << "(хорошо)";
        QTest::newRow("84") << 84 << "(удовл.)"
                            << "(хорошо)";
        QTest::newRow("85") << 85 << "(удовл.)"
                            << "(отлично)";
        QTest::newRow("150") << 150 << "(удовл.)"
                             << "(отлично)";
        QTest::newRow("151") << 151 << "(хорошо)"
                             << "(отлично)";
        QTest::newRow("200") << 200 << "(хорошо)"
                             << "(отлично)";
        QTest::newRow("201") << 201 << "(отлично)"
                             << "(отлично)";
    }
    void grades()
    {
        QFETCH(int, value);
        QFETCH(QString, speed);
        QFETCH(QString, rhythm);
        QCOMPARE(speedGrade(value), speed);
        QCOMPARE(rhythmGrade(value), rhythm);
    }

    void speedometerBands_data()
    {
        // The ratio is the current speed over a reference speed. The first bar fills from 0 to
        // 0.8, the second from 0.8 to 1.2 and the third from 1.2 to 1.6. For 0.9 the second bar is
        // (0.9 - 0.8) / 0.4 = 25 percent full.
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QList<int>>("percents");
        const QColor blue(0, 0, 255), lightBlue(185, 185, 255);
        const QColor green(0, 128, 0), lightGreen(185, 255, 185);
        const QColor red(255, 0, 0), lightRed(255, 185, 185);
        // 0.5 / 0.8 is 62.5 percent, and 62 is expected, not 63.
        QTest::newRow("0.5") << 0.5 << blue << lightBlue << QList<int> { 62, 0, 0 };
        // The limits are not alike: at 0.8 the colour is still that of the lower band, while at
        // 1.2 it is already that of the upper one.
        QTest::newRow("0.8 still blue") << 0.8 << blue << lightBlue << QList<int> { 100, 0, 0 };
        QTest::newRow("0.9") << 0.9 << green << lightGreen << QList<int> { 100, 25, 0 };
        QTest::newRow("1.0") << 1.0 << green << lightGreen << QList<int> { 100, 50, 0 };
        QTest::newRow("1.2 turns red") << 1.2 << red << lightRed << QList<int> { 100, 100, 0 };
        QTest::newRow("1.4") << 1.4 << red << lightRed << QList<int> { 100, 100, 50 };
        QTest::newRow("1.6") << 1.6 << red << lightRed << QList<int> { 100, 100, 100 };
        // Past 1.6 the bars stay full; a percentage does not go above 100.
        QTest::newRow("3.0") << 3.0 << red << lightRed << QList<int> { 100, 100, 100 };
    }
    void speedometerBands()
    {
        QFETCH(double, ratio);
        QFETCH(QColor, fill);
        QFETCH(QColor, background);
        QFETCH(QList<int>, percents);
        const SpeedometerBars bars = speedometerBars(ratio);
        // The colours are chosen once from the whole ratio and shared by the three bars, so even a
        // bar at 0 percent carries the colours of the current band.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(bars[i].percent, percents[i]);
            QCOMPARE(bars[i].background, background);
            QCOMPARE(bars[i].fill, fill);
        }
    }

    void wordCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks only") << "   " << 0;
        QTest::newRow("two words") << "мама мыла" << 2;
        QTest::newRow("blanks around") << "  a  b  " << 2;
        // A \r\n pair separates words once and adds no empty word between its two characters.
        QTest::newRow("line breaks") << "a\r\nb\nc" << 3;
        // A tab is not a separator here, unlike blanks and line breaks, so both letters count as
        // one word.
        QTest::newRow("tab joins") << "a\tb" << 1;
    }
    void wordCount()
    {
        QFETCH(QString, text);
        QFETCH(int, words);
        QCOMPARE(countWords(text), words);

        // Timer3 reads the input window through its source.
        TimingRig rig;
        // The lambda holds text by reference. That works because text is declared before the rig
        // and so outlives it.
        rig.timer.setInputTextSource([&] { return text; });
        rig.timer.onWordCount();
        QCOMPARE(rig.timer.texts().wordCount, QString::number(words));
    }

    // Speed, grade and rhythm of the last key after the given gaps.
    void keyFigures_data()
    {
        // Gaps are in milliseconds and start at the first key. Speed is 60000 / gap, so 200 gives
        // 300 and 400 gives 150. Rhythm compares the last two gaps: 100 less their difference as a
        // percentage of the newer one, and not below 0.
        QTest::addColumn<QList<int>>("gaps");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("speedGrade");
        QTest::addColumn<QString>("rhythm");
        QTest::addColumn<QString>("rhythmGrade");
        QTest::newRow("every 200 ms") << QList<int> { 200, 200, 200 } << "300"
                                      << "(отлично)"
                                      << "100"
                                      << "(отлично)";
        // One gap has nothing to be compared with, so the rhythm is 0 with an empty grade. That
        // differs from a measured rhythm of 0, which is graded as bad.
        QTest::newRow("second key: no rhythm yet") << QList<int> { 200 } << "300"
                                                   << "(отлично)"
                                                   << "0"
                                                   << "";
        // The difference of 200 is half of the newer gap of 400, which leaves 50. In the reverse
        // order below it is all of the newer gap of 200, which leaves 0.
        QTest::newRow("200 then 400") << QList<int> { 200, 400 } << "150"
                                      << "(удовл.)"
                                      << "50"
                                      << "(удовл.)";
        QTest::newRow("400 then 200") << QList<int> { 400, 200 } << "300"
                                      << "(отлично)"
                                      << "0"
                                      << "(плохо)";
        // Two keys in the same millisecond must not lead to a division by zero; speed and rhythm
        // both come out as 0 and are graded.
        QTest::newRow("zero interval") << QList<int> { 200, 0 } << "0"
                                       << "(плохо)"
                                       << "0"
                                       << "(плохо)";
        // 60000 / 20 would be 3000, above the limit for a single key.
        QTest::newRow("speed capped at 2000") << QList<int> { 200, 20 } << "2000"
                                              << "(отлично)"
                                              << "0"
                                              << "(плохо)";
    }
    void keyFigures()
    {
        QFETCH(QList<int>, gaps);
        TimingRig rig;
        rig.key(QLatin1Char('a'));
        for (int gap : gaps) {
            rig.wait(gap);
            rig.key(QLatin1Char('b'));
        }
        const TimingTexts &t = rig.timer.texts();
        QTEST(t.speed, "speed");
        QTEST(t.speedGrade, "speedGrade");
        QTEST(t.rhythm, "rhythm");
        QTEST(t.rhythmGrade, "rhythmGrade");
    }

    void alternatingIntervalsAverageTheRhythm()
    {
        TimingRig alt;
        alt.key(QLatin1Char('a'));
        for (int gap : { 200, 400, 200, 400 }) {
            alt.wait(gap);
            alt.key(QLatin1Char('b'));
        }
        // rhythms 50, 0, 50; speeds 300, 150, 300, 150
        QCOMPARE(alt.timer.rhythmCount(), 3);
        QCOMPARE(alt.timer.rhythmSum(), 100);
        QCOMPARE(alt.timer.texts().averageRhythm, QStringLiteral("33"));
        QCOMPARE(alt.timer.speedCount(), 4);
        QCOMPARE(alt.timer.speedSum(), 900);
    }

    void speedometerStartsAtTheNinthInterval()
    {
        TimingRig rig;
        rig.key(QLatin1Char('a'));
        for (int interval = 1; interval <= 8; ++interval) {
            rig.wait(200);
            rig.key(QLatin1Char('a'));
            QVERIFY2(rig.gaugeEmpty(), qPrintable(QString::number(interval)));
        }
        // Read before the ninth interval, so the expected ratio rests on the average shown up to
        // then. The check for more than 0 keeps the division below from giving infinity.
        const int average = rig.timer.texts().averageSpeed.toInt();
        QVERIFY(average > 0);
        // Created after the first eight intervals, so it counts only what the ninth one emits.
        QSignalSpy spy(&rig.timer, &TypingTimer::speedometerChanged);
        rig.wait(200);
        rig.key(QLatin1Char('a'));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(rig.timer.speedometer().bars, speedometerBars(300.0 / average));
        QVERIFY(!rig.gaugeEmpty());

        // A reference speed replaces the average.
        rig.timer.setAvgSpeedColor(250);
        rig.wait(200);
        rig.key(QLatin1Char('a'));
        // The gap of 200 ms is a speed of 300, and 300 / 250 = 1.2, the first ratio in the red
        // band.
        QCOMPARE(rig.timer.speedometer().bars, speedometerBars(1.2));
    }

    void intervalAfterControlKeyIsNotCounted()
    {
        TimingRig rig;
        rig.key(QLatin1Char('a'));
        rig.wait(200);
        rig.key(QLatin1Char('\r')); // the interval up to Enter counts
        QCOMPARE(rig.timer.speedCount(), 1);
        rig.wait(1000);
        rig.key(QLatin1Char('b')); // the one starting at Enter does not
        QCOMPARE(rig.timer.speedCount(), 1);
        // Had the 1000 ms after Enter been counted, the speed would now read 60.
        QCOMPARE(rig.timer.texts().speed, QStringLiteral("300"));
    }

    void pauseStopsTheTimeAtTheLastKey()
    {
        TimingRig rig;
        rig.type(QString(26, QLatin1Char('a')), 200); // 5 s from the first key to the last
        QVERIFY(!rig.gaugeEmpty());
        // Long enough to count as a pause. The clock and the pause timer both stop, and the idle
        // seconds that passed before the pause was noticed must not remain in the time.
        rig.wait(10000);
        QVERIFY(!rig.timer.clockRunning());
        QVERIFY(!rig.timer.pauseTimerRunning());
        QCOMPARE(rig.timer.texts().time, QStringLiteral("00:00:05"));
        QCOMPARE(int(rig.timer.typingSeconds()), 5);

        const int speedCount = rig.timer.speedCount();
        const int nritm = rig.timer.rhythmCount();
        // The first key after a pause restarts the clock but closes no interval: the shown speed,
        // rhythm and gauge are cleared, while the session counts stay as they were. Counting the
        // idle gap would pull the averages down.
        rig.key(QLatin1Char('b'));
        QVERIFY(rig.timer.clockRunning());
        const TimingTexts &t = rig.timer.texts();
        QCOMPARE(t.speed, QStringLiteral("0"));
        QCOMPARE(t.speedGrade, QString());
        QCOMPARE(t.rhythm, QStringLiteral("0"));
        QCOMPARE(t.rhythmGrade, QString());
        QVERIFY(rig.gaugeEmpty());
        QCOMPARE(rig.timer.speedCount(), speedCount);
        QCOMPARE(rig.timer.rhythmCount(), nritm);

        // Each of the ten keys is preceded by its gap, the first one too, so 10 * 200 ms is added
        // to the 5 s.
        rig.type(QString(10, QLatin1Char('b')), 200); // 2 s more
        rig.wait(10000);
        QCOMPARE(rig.timer.texts().time, QStringLiteral("00:00:07"));
    }

    // A control key as the first key after a pause starts no clock, and the pause after it takes
    // nothing back: only time that was counted is.
    void controlKeysAfterAPauseTakeNoTime_data()
    {
        QTest::addColumn<QString>("afterPause");
        QTest::addColumn<QString>("time");
        QTest::newRow("Backspace, pause, Backspace") << QStringLiteral("\b|\b") << QStringLiteral("00:00:06");
        QTest::newRow("Enter at a line's end") << QStringLiteral("\r") << QStringLiteral("00:00:06");
        // The Backspace adds nothing. In the next group the first b starts the clock and the keys
        // after it add 2 s to the 6 s.
        QTest::newRow("Backspace, then typing on") << QStringLiteral("\b|bbbbbbbbbbb") << QStringLiteral("00:00:08");
    }
    void controlKeysAfterAPauseTakeNoTime()
    {
        QFETCH(QString, afterPause);
        QFETCH(QString, time);
        TimingRig rig;
        rig.type(QString(31, QLatin1Char('a')), 200); // 6 s from the first key to the last
        rig.wait(10000);
        QCOMPARE(rig.timer.texts().time, QStringLiteral("00:00:06"));
        // "|" is a pause; the keys of a group come 200 ms apart.
        for (const QString &group : afterPause.split(QLatin1Char('|'))) {
            rig.type(group, 200);
            rig.wait(10000);
        }
        QCOMPARE(rig.timer.texts().time, time);
    }

    void sessionOf61Minutes5Seconds()
    {
        TimingRig rig;
        rig.key(QLatin1Char('a'));
        // 7330 gaps of half a second make 3665 s. The gaps are too short to count as pauses, so
        // the clock runs through, and the idle 5 s at the end add nothing.
        for (int i = 0; i < 2 * 3665; ++i) {
            rig.wait(500);
            rig.key(QLatin1Char('a'));
        }
        rig.wait(5000);
        QCOMPARE(rig.timer.texts().time, QStringLiteral("01:01:05"));
    }

    void pasteShowsTheAverageOfKeystrokeSpeeds()
    {
        TimingRig rig;
        rig.type(QString(20, QLatin1Char('a')), 200);
        // Twenty keys span 19 * 200 ms = 3.8 s, but only whole seconds have been counted. The
        // average from the time is therefore 420, well above the 300 of the keystrokes, which lets
        // the test tell the two ways of averaging apart.
        QCOMPARE(rig.timer.typingSeconds(), 3.0f);
        QCOMPARE(rig.timer.texts().averageSpeed, QString::number(21 * 60 / 3));
        QCOMPARE(rig.timer.speedSum() / rig.timer.speedCount(), 300);

        // A jump of 50 characters in one update marks a paste. The pasted text took no typing
        // time, so the average is taken from the keystroke speeds, speedSum / speedCount.
        rig.timer.updateAverageSpeed(rig.characterCount + 50);
        QCOMPARE(rig.timer.pastedFlag(), 1);
        QCOMPARE(rig.timer.texts().averageSpeed, QStringLiteral("300"));

        // Pasting into the emptied window: no keystrokes yet, nothing to show.
        rig.timer.updateAverageSpeed(0);
        rig.timer.resetTiming();
        // After the reset speedCount is 0, so the average of the keystroke speeds has no divisor
        // and must come out as 0.
        rig.timer.updateAverageSpeed(100);
        QCOMPARE(rig.timer.pastedFlag(), 1);
        QCOMPARE(rig.timer.texts().averageSpeed, QStringLiteral("0"));
        QCOMPARE(rig.timer.previousCharacterCount(), 100);
    }

    void averageSpeedFromTime_data()
    {
        QTest::addColumn<float>("typingSeconds");
        QTest::addColumn<int>("previousCharacterCount");
        QTest::addColumn<int>("characterCount");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("newSkolsim");
        QTest::newRow("under 3 characters shows nothing") << 10.0f << 1 << 2 << "keep" << 2;
        // Both this row and the one above end at 2 characters, but here the count grew by two at
        // once, and the stored count becomes 0 instead of 2.
        QTest::newRow("two at once under 3 resets skolsim") << 10.0f << 0 << 2 << "keep" << 0;
        // The average counts one character more than it is given: (10 + 1) * 60 / 10 = 66.
        QTest::newRow("from the time") << 10.0f << 9 << 10 << "66" << 10;
        // 11 * 60 / 0.01 would be 66000. This limit is separate from the 2000 that applies to a
        // single key.
        QTest::newRow("limited to 3000") << 0.01f << 9 << 10 << "3000" << 10;
        QTest::newRow("no time yet, no keystrokes") << 0.0f << 9 << 10 << "keep" << 10;
    }
    void averageSpeedFromTime()
    {
        QFETCH(float, typingSeconds);
        QFETCH(int, previousCharacterCount);
        QFETCH(int, characterCount);
        QFETCH(QString, shown);
        TimingRig rig;
        // A marker that no calculation can produce: if it is still there afterwards, the update
        // left the text alone.
        rig.timer.setAverageSpeedText(QStringLiteral("keep"));
        rig.timer.setTypingSeconds(typingSeconds);
        rig.timer.setPreviousCharacterCount(previousCharacterCount);
        rig.timer.updateAverageSpeed(characterCount);
        QCOMPARE(rig.timer.texts().averageSpeed, shown);
        QTEST(rig.timer.previousCharacterCount(), "newSkolsim");
        QCOMPARE(rig.timer.pastedFlag(), 0);
    }

    // Restored sums and counts from an edited or damaged settings file: typing on keeps every
    // figure non-negative and every average within what a keystroke can give.
    void restoredSumsStayInRange_data()
    {
        constexpr int top = std::numeric_limits<int>::max();
        QTest::addColumn<int>("speedSum");
        QTest::addColumn<int>("speedCount");
        QTest::addColumn<int>("rhythmSum");
        QTest::addColumn<int>("rhythmCount");
        QTest::addColumn<bool>("countsAfresh"); // the stored figures are worth nothing
        // The stored averages are exactly 2000 and 100, the highest a key can give, and the sums
        // have no room left: adding one more key's figures without care would overflow an int.
        QTest::newRow("sums at the int limit") << top << top / 2000 << top << top / 100 << false;
        QTest::newRow("counts at the int limit") << top << top << top << top << false;
        QTest::newRow("negative") << -5 << -1 << -7 << -1 << true;
        // The minimum divided by -1 does not fit in an int, so dividing these figures unchecked
        // would be undefined behaviour.
        QTest::newRow("int minimum") << std::numeric_limits<int>::min() << -1
                                     << std::numeric_limits<int>::min() << -1 << true;
    }
    void restoredSumsStayInRange()
    {
        QFETCH(int, speedSum);
        QFETCH(int, speedCount);
        QFETCH(int, rhythmSum);
        QFETCH(int, rhythmCount);
        QFETCH(bool, countsAfresh);
        TimingRig rig;
        rig.timer.setSpeedSum(speedSum);
        rig.timer.setSpeedCount(speedCount);
        rig.timer.setRhythmSum(rhythmSum);
        rig.timer.setRhythmCount(rhythmCount);
        rig.type(QStringLiteral("мама мыла раму"), 200);

        const TypingTimer &t = rig.timer;
        QVERIFY(t.speedSum() >= 0 && t.rhythmSum() >= 0);
        // Must come before the divisions below. A failed QVERIFY leaves the function, so they are
        // not reached with a count of 0.
        QVERIFY(t.speedCount() > 0 && t.rhythmCount() > 0);
        QVERIFY2(t.speedSum() / t.speedCount() <= 2000, qPrintable(QString::number(t.speedSum() / t.speedCount())));
        QVERIFY2(t.rhythmSum() / t.rhythmCount() <= 100, qPrintable(t.texts().averageRhythm));
        QCOMPARE(t.texts().averageRhythm, QString::number(t.rhythmSum() / t.rhythmCount()));
        // Unusable stored figures must leave no trace: the result has to equal that of a rig that
        // was given none.
        if (countsAfresh) {
            TimingRig fresh;
            fresh.type(QStringLiteral("мама мыла раму"), 200);
            QCOMPARE(t.speedSum(), fresh.timer.speedSum());
            QCOMPARE(t.speedCount(), fresh.timer.speedCount());
            QCOMPARE(t.rhythmSum(), fresh.timer.rhythmSum());
            QCOMPARE(t.rhythmCount(), fresh.timer.rhythmCount());
        }
    }

    // The time is saved as whole seconds in an int and counted up in a float.
    void restoredTimeStaysInRange_data()
    {
        QTest::addColumn<float>("restored");
        QTest::addColumn<float>("typingSeconds");
        QTest::newRow("a minute") << 61.0f << 61.0f;
        QTest::newRow("negative") << -3.0f << 0.0f;
        // As a float the int limit rounds up to 2147483648, which no longer fits in an int, so the
        // value must be limited before it is turned back into one.
        QTest::newRow("int limit") << float(std::numeric_limits<int>::max()) << TypingTimer::MaxKolsec;
        // Infinity is discarded and becomes 0; it is not limited to the maximum as a large finite
        // value is.
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 0.0f;
        // Comparisons with NaN are false, so a range check written as two comparisons would let it
        // through.
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0.0f;
    }
    void restoredTimeStaysInRange()
    {
        QFETCH(float, restored);
        QFETCH(float, typingSeconds);
        TimingRig rig;
        rig.timer.setTypingSeconds(restored);
        QCOMPARE(rig.timer.typingSeconds(), typingSeconds);
        rig.type(QStringLiteral("ab"), 1000);
        // The limit applies to the restored value. The keys typed after it may add a little, hence
        // the margin of 2.
        QVERIFY(rig.timer.typingSeconds() >= typingSeconds && rig.timer.typingSeconds() <= TypingTimer::MaxKolsec + 2);
    }

    void interruptedWord_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::addColumn<bool>("wordOrder");
        QTest::addColumn<int>("speed"); // 0: not timed
        QTest::addColumn<QString>("label");
        // Four letters over the four gaps from the first key to the blank: 4 * 60000 / 800 = 300.
        // The label is the number handed to endWord.
        QTest::newRow("typed on, word order") << false << true << 300 << "7";
        QTest::newRow("interrupted, word order") << true << true << 0 << "";
        // Without word order the word is timed from the first key after the pause.
        QTest::newRow("interrupted, no word order") << true << false << 600 << "1";
    }
    void interruptedWord()
    {
        QFETCH(bool, pause);
        QFETCH(bool, wordOrder);
        QFETCH(int, speed);
        QFETCH(QString, label);
        TimingRig rig;
        rig.type(QStringLiteral("ма"), 200);
        if (pause)
            rig.wait(10000);
        rig.type(QStringLiteral("ма "), 200);
        rig.endWord(QStringLiteral("мама"), wordOrder, 7);

        const WordSpeedChartModel *chart = rig.timer.wordSpeedChart();
        if (speed == 0) {
            QVERIFY(chart->speedPoints().isEmpty());
            QVERIFY(chart->rhythmPoints().isEmpty());
            QVERIFY(rig.timer.wordSpeeds().isEmpty());
            return;
        }
        QCOMPARE(chart->speedPoints(), QList<ChartPoint>({ { speed, QColor(0, 0, 255), label } }));
        QCOMPARE(chart->rhythmPoints().size(), 1);
        QCOMPARE(chart->rhythmPoints()[0].label, QStringLiteral("мама"));
        QCOMPARE(chart->rhythmPoints()[0].colour, QColor(0, 128, 0));
        // endWord replaces the speed of the last key with that of the word. In the row with 600
        // the last gap of 200 ms alone would have given 300.
        QCOMPARE(rig.timer.texts().speed, QString::number(speed));
        QCOMPARE(rig.timer.wordSpeeds(), QStringList { QStringLiteral("мама ") + QString::number(speed) });
    }

    void sessionWordSpeeds_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("drill");
        QTest::addColumn<int>("durationMs"); // one-letter word: speed = 60000 / duration
        QTest::addColumn<QStringList>("after");
        QTest::newRow("appended") << QStringList {} << false << 600 << QStringList { "w 100" };
        QTest::newRow("rewritten") << QStringList { "x 5", "w 50" } << false << 600
                                   << QStringList { "x 5", "w 100" };
        // Matching on the bare prefix w would overwrite the entry for wx; the blank after the word
        // has to be part of the comparison.
        QTest::newRow("word is the text before the blank")
            << QStringList { "wx 5" } << false << 600 << QStringList { "wx 5", "w 100" };
        // In the drill a stored 1 stands for a translation error, so a measured speed must not
        // replace it. For the same reason a speed really measured as 1 is stored as 2 there.
        QTest::newRow("drill keeps a translation error")
            << QStringList { "w 1" } << true << 600 << QStringList { "w 1" };
        QTest::newRow("outside the drill 1 is rewritten")
            << QStringList { "w 1" } << false << 600 << QStringList { "w 100" };
        QTest::newRow("drill stores a measured 1 as 2")
            << QStringList {} << true << 60000 << QStringList { "w 2" };
        QTest::newRow("outside the drill 1 stays 1")
            << QStringList {} << false << 60000 << QStringList { "w 1" };
    }
    void sessionWordSpeeds()
    {
        QFETCH(QStringList, before);
        QFETCH(bool, drill);
        QFETCH(int, durationMs);
        TimingRig rig;
        rig.timer.setWordSpeeds(before);
        rig.timer.setDrillShown(drill);
        // On for every row, so whether the drill is shown is what makes the rows for a speed of 1
        // differ.
        rig.timer.setTranslationErrorsAsSlowest(true);
        rig.key(QLatin1Char('w'));
        rig.wait(100);
        rig.key(QLatin1Char('w'));
        rig.wait(100);
        rig.key(QLatin1Char('w')); // one rhythm value
        // The clock is set, not waited on: letting 60000 ms pass would count as a pause and
        // interrupt the word.
        rig.clock.set(durationMs);
        // The blank and the tab around the letter must be stripped, or the word would neither
        // match its stored entry nor have a length of one.
        rig.endWord(QStringLiteral(" w\t"), false);
        QTEST(rig.timer.wordSpeeds(), "after");
    }

    void wordNotTimed_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<QString>("word");
        // Three keys give a rhythm value, so the duration of 2 * 10 = 20 ms is the only reason to
        // reject this word. In the next row 300 ms is long enough and only the rhythm is lacking.
        QTest::newRow("under 25 ms") << 10 << "abc";
        QTest::newRow("no rhythm value") << 300 << "ab"; // the first word has one only from its third key
    }
    void wordNotTimed()
    {
        QFETCH(int, gapMs);
        QFETCH(QString, word);
        TimingRig rig;
        rig.key(word[0]);
        rig.type(word.mid(1), gapMs);
        rig.endWord(word, false);
        QVERIFY(rig.timer.wordSpeedChart()->speedPoints().isEmpty());
        QVERIFY(rig.timer.wordSpeeds().isEmpty());
    }

    void resetClearsTheSessionFigures()
    {
        TimingRig rig;
        rig.type(QStringLiteral("мама "), 200);
        rig.endWord(QStringLiteral("мама"), true);
        rig.type(QString(10, QLatin1Char('a')), 200);
        // Gauge and chart must hold something before the reset, or finding them empty afterwards
        // would prove nothing.
        QVERIFY(!rig.gaugeEmpty());
        QVERIFY(!rig.timer.wordSpeedChart()->speedPoints().isEmpty());

        rig.timer.resetTiming();
        QVERIFY(!rig.timer.clockRunning());
        QVERIFY(!rig.timer.pauseTimerRunning());
        const TimingTexts &t = rig.timer.texts();
        QCOMPARE(t.time, QStringLiteral("00:00:00"));
        QCOMPARE(t.speed, QStringLiteral("0"));
        QCOMPARE(t.speedGrade, QString());
        QCOMPARE(t.rhythm, QStringLiteral("0"));
        QCOMPARE(t.rhythmGrade, QString());
        QCOMPARE(t.averageSpeed, QStringLiteral("0"));
        QCOMPARE(t.averageRhythm, QStringLiteral("0"));
        QCOMPARE(rig.timer.typingSeconds(), 0.0f);
        // One comparison covers the four figures, as none of them goes below 0 and they cannot
        // cancel each other out.
        QCOMPARE(rig.timer.speedSum() + rig.timer.speedCount() + rig.timer.rhythmSum() + rig.timer.rhythmCount(), 0);
        QVERIFY(rig.gaugeEmpty());
        QVERIFY(rig.timer.wordSpeedChart()->speedPoints().isEmpty());
        QVERIFY(rig.timer.wordSpeedChart()->rhythmPoints().isEmpty());
        // The session word speeds are merged and emptied by the session, not here.
        QCOMPARE(rig.timer.wordSpeeds().size(), 1);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed; QColor works without one. The
// moc output is included below because the class with Q_OBJECT is declared in a source file and
// its meta-object code must see that declaration.
QTEST_GUILESS_MAIN(TestTypingTimer)
#include "test_typing_timer.moc"
