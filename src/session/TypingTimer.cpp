#include "session/TypingTimer.h"

#include "platform/Clock.h"
#include "platform/TextBreaks.h"
#include "session/WordRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

const QColor lightBlue(185, 185, 255);
const QColor blue(0, 0, 255);
const QColor lightGreen(185, 255, 185);
const QColor green(0, 128, 0);
const QColor lightRed(255, 185, 185);
const QColor red(255, 0, 0);

QString averageLabel()
{
    return QStringLiteral("средняя");
}

// Printable for the timing: any key above the control characters, the blank included.
bool isPrintable(QChar c)
{
    return c.unicode() > 31;
}

QString twoDigits(double v)
{
    // Written this way round the test also catches NaN. The cap keeps the conversion to qint64
    // defined; hours above 99 simply take more digits.
    if (!(v > 0))
        return QStringLiteral("00");
    const qint64 n = qint64(std::min(v, 1e15));
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

// Ratios like 0.9 are not exact in binary; without the nudge 250 * (0.9 - 0.8) would give 24.
int percentOf(double x)
{
    return std::clamp(int(std::floor(x + 1e-9)), 0, 100);
}

// Adds one sample to a sum and its count. Near the int limit both are halved first: the
// average stays, and the sums of a session restored again and again cannot overflow.
void addSample(int &sum, int &count, int value)
{
    // The limit is tested before adding, as a signed overflow would be undefined. The samples are
    // never negative, so the subtraction cannot overflow either.
    if (sum > std::numeric_limits<int>::max() - value || count == std::numeric_limits<int>::max()) {
        sum /= 2;
        count /= 2;
    }
    sum += value;
    ++count;
}

int speedOfLine(const QString &line)
{
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    return blank < 0 ? 0 : QStringView(line).mid(blank + 1).trimmed().toInt();
}

QString wordOfLine(const QString &line)
{
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    return blank < 0 ? line : line.left(blank);
}

} // namespace

QString formatDuration(float typingSeconds)
{
    const double k = typingSeconds;
    const double hours = std::trunc(k / 3600);
    const double minutes = std::trunc((k - 3600 * hours) / 60);
    const double seconds = std::trunc(k - 3600 * hours - 60 * minutes);
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

QString speedGrade(int speed)
{
    if (speed < 75)
        return QStringLiteral("(плохо)");
    if (speed <= 150)
        return QStringLiteral("(удовл.)");
    if (speed <= 200)
        return QStringLiteral("(хорошо)");
    return QStringLiteral("(отлично)");
}

QString rhythmGrade(int rhythm)
{
    if (rhythm <= 49)
        return QStringLiteral("(плохо)");
    if (rhythm <= 70)
        return QStringLiteral("(удовл.)");
    if (rhythm <= 84)
        return QStringLiteral("(хорошо)");
    return QStringLiteral("(отлично)");
}

int countWords(QStringView text)
{
    int count = 0;
    bool inWord = false;
    for (QChar c : text) {
        const bool separator = isWordSeparator(c);
        if (!separator && !inWord)
            ++count;
        inWord = !separator;
    }
    return count;
}

// The ratio compares the current speed with the reference. The first bar fills up to 0.8, the
// second from 0.8 to 1.2 and the third from there to 1.6: 0.4 gives 50, 0, 0; 1.1 gives 100, 75,
// 0; 1.4 gives 100, 100, 50. All three share the colour of the range.
SpeedometerBars speedometerBars(double ratio)
{
    if (ratio <= 0.8)
        return { { { lightBlue, blue, percentOf(125 * ratio) }, { lightBlue, blue, 0 },
            { lightBlue, blue, 0 } } };
    if (ratio < 1.2)
        return { { { lightGreen, green, 100 }, { lightGreen, green, percentOf(250 * (ratio - 0.8)) },
            { lightGreen, green, 0 } } };
    const int right = ratio > 1.6 ? 100 : percentOf(250 * (ratio - 1.2));
    return { { { lightRed, red, 100 }, { lightRed, red, 100 }, { lightRed, red, right } } };
}

TypingTimer::TypingTimer(Clock *clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
    m_clockTimer.setObjectName(QStringLiteral("Timer1"));
    m_clockTimer.setInterval(1000);
    m_pauseTimer.setObjectName(QStringLiteral("Timer2"));
    m_pauseTimer.setInterval(3800);
    // Restarted at each key, so it fires once, after 3.8 seconds without one.
    m_pauseTimer.setSingleShot(true);
    m_wordTimer.setObjectName(QStringLiteral("Timer3"));
    m_wordTimer.setInterval(330);
    connect(&m_clockTimer, &QTimer::timeout, this, &TypingTimer::onClockTick);
    connect(&m_pauseTimer, &QTimer::timeout, this, &TypingTimer::onPause);
    connect(&m_wordTimer, &QTimer::timeout, this, &TypingTimer::onWordCount);
    m_wordTimer.start();

    m_speedometer.bars = speedometerBars(0);
    m_speedometer.label = averageLabel();
}

void TypingTimer::setText(QString TimingTexts::*field, const QString &text)
{
    // An unchanged text raises no flag, so writing the same label again sends no signal.
    if (m_texts.*field == text)
        return;
    m_texts.*field = text;
    m_textsDirty = true;
}

void TypingTimer::setBars(const SpeedometerBars &bars)
{
    if (m_speedometer.bars == bars)
        return;
    m_speedometer.bars = bars;
    m_speedometerDirty = true;
}

// One signal per operation, however many labels it touched.
void TypingTimer::flushChanges()
{
    if (m_textsDirty) {
        // Lowered before the signal: a slot that changes a text raises it again, and that change
        // is not lost.
        m_textsDirty = false;
        Q_EMIT textsChanged();
    }
    if (m_speedometerDirty) {
        m_speedometerDirty = false;
        Q_EMIT speedometerChanged();
    }
}

void TypingTimer::zeroBars()
{
    SpeedometerBars bars = m_speedometer.bars;
    for (SpeedometerBar &bar : bars)
        bar.percent = 0;
    setBars(bars);
}

void TypingTimer::startWordTiming()
{
    m_wordStartMs = m_clock->nowMs();
    m_wordRhythmSum = 0;
    m_wordRhythmCount = 0;
    m_wordTimed = true;
}

void TypingTimer::startClockOnKey(QChar key)
{
    if (m_clockTimer.isActive() || !isPrintable(key))
        return;
    // Set before the first tick, which therefore adds no time and just shows the label.
    m_lastTickMs = m_clock->nowMs();
    m_prevSpeed = 0;
    onClockTick();
    m_clockTimer.start();
}

void TypingTimer::startWordOnKey(QChar key)
{
    if (!m_wordTimed && isPrintable(key))
        startWordTiming();
}

void TypingTimer::recordInterval(QChar key, QChar prevKey)
{
    const qint64 now = m_clock->nowMs();

    if (!m_pauseTimer.isActive()) {
        // First key of the session or after a pause: the long gap says nothing about speed.
        m_intervals.fill(0);
        m_ringPos = 0;
        m_ringFill = 0;
        zeroBars();
        m_lastKeyMs = now;
        if (isPrintable(key))
            startWordTiming();
        else
            m_wordTimed = false;
        setText(&TimingTexts::speed, QStringLiteral("0"));
        setText(&TimingTexts::rhythm, QStringLiteral("0"));
        setText(&TimingTexts::speedGrade, QString());
        setText(&TimingTexts::rhythmGrade, QString());
        m_prevSpeed = 0;
        m_pauseTimer.start();
        flushChanges();
        return;
    }

    // Differences of the low 32 bits stay right across their wrap.
    const quint32 d = quint32(now) - quint32(m_lastKeyMs);
    m_lastKeyMs = now;

    // An interval that begins at Enter, Backspace, Tab... is no typing rhythm.
    if (isPrintable(prevKey)) {
        // Current speed over the last 9 to 16 intervals.
        m_intervals[m_ringPos] = float(d);
        if (m_ringFill >= 8) {
            double sum = 0;
            for (int i = 0; i <= m_ringFill; ++i)
                sum += m_intervals[i];
            const double current = sum > 0 ? (m_ringFill + 1) * 60000.0 / sum : 0;
            const int avg = m_texts.averageSpeed.toInt();
            if (avg != 0 && current != 0) {
                const double ratio = m_avgSpeedColor > 0 ? current / m_avgSpeedColor : current / avg;
                setBars(speedometerBars(ratio));
            }
        }
        m_ringPos = (m_ringPos + 1) % 16;
        m_ringFill = std::min(m_ringFill + 1, 15);

        const int speed = d == 0 ? 0 : int(std::min<quint32>(60000 / d, 2000));
        // After a blank the label keeps the word speed shown at the word end.
        if (prevKey.unicode() > 32)
            setText(&TimingTexts::speed, QString::number(speed));
        setText(&TimingTexts::speedGrade, speedGrade(speed));
        if (speed > 0)
            addSample(m_speedSum, m_speedCount, speed);

        if (m_prevSpeed > 0) {
            const int dev = std::min(100, std::abs(speed - m_prevSpeed) * 100 / m_prevSpeed);
            const int rhythm = 100 - dev;
            setText(&TimingTexts::rhythm, QString::number(rhythm));
            setText(&TimingTexts::rhythmGrade, rhythmGrade(rhythm));
            addSample(m_rhythmSum, m_rhythmCount, rhythm);
            if (m_rhythmCount != 0)
                setText(&TimingTexts::averageRhythm, QString::number(m_rhythmSum / m_rhythmCount));
            m_wordRhythmSum += rhythm;
            ++m_wordRhythmCount;
        }
        m_prevSpeed = speed;
    }

    m_pauseTimer.start();
    flushChanges();
}

void TypingTimer::onClockTick()
{
    const qint64 now = m_clock->nowMs();
    m_typingSeconds = float(double(m_typingSeconds) + double(now - m_lastTickMs) / 1000);
    m_lastTickMs = now;
    setText(&TimingTexts::time, formatDuration(m_typingSeconds));
    flushChanges();
}

void TypingTimer::onPause()
{
    const bool counting = m_clockTimer.isActive();
    m_clockTimer.stop();
    m_pauseTimer.stop();
    // Only control keys since the last pause (Backspace, Enter): the clock never ran, so there is
    // no wait to take back.
    if (!counting)
        return;
    const qint64 now = m_clock->nowMs();
    // Bring the time up to now, then take back the wait since the last key, so the
    // typing time ends at that key.
    const double a = double(now - m_lastTickMs) / 1000;
    if (a >= 0 && a <= 2)
        m_typingSeconds = float(double(m_typingSeconds) + a);
    m_lastTickMs = now;
    const double b = double(now - m_lastKeyMs) / 1000;
    if (b >= 0 && b <= 5)
        m_typingSeconds = float(double(m_typingSeconds) - b);
    if (m_typingSeconds < 0)
        m_typingSeconds = 0;
    setText(&TimingTexts::time, formatDuration(std::trunc(m_typingSeconds)));
    flushChanges();
}

void TypingTimer::stopAtLastKey()
{
    const bool counting = m_clockTimer.isActive();
    m_clockTimer.stop();
    m_pauseTimer.stop();
    if (!counting)
        return;
    // Counted up to the last tick; a tick after the last key counted a wait, taken back here.
    m_typingSeconds
        = std::max(0.0f, float(double(m_typingSeconds) + double(m_lastKeyMs - m_lastTickMs) / 1000));
    m_lastTickMs = m_lastKeyMs;
    setText(&TimingTexts::time, formatDuration(std::trunc(m_typingSeconds)));
    flushChanges();
}

void TypingTimer::onWordCount()
{
    if (m_inputText)
        updateWordCount(m_inputText());
}

void TypingTimer::updateWordCount(QStringView inputText)
{
    setText(&TimingTexts::wordCount, QString::number(inputText.isEmpty() ? 0 : countWords(inputText)));
    flushChanges();
}

void TypingTimer::updateAverageSpeed(int characterCount)
{
    if (characterCount < 3) {
        m_previousCharacterCount = characterCount - m_previousCharacterCount > 1 ? 0 : characterCount;
        return;
    }
    // Several characters at once (a paste) would make the time-based average jump.
    m_pastedFlag = characterCount - m_previousCharacterCount > 2 ? 1 : 0;
    std::optional<double> average;
    if (m_pastedFlag == 0 && m_typingSeconds > 0)
        average = double(qint64(characterCount) + 1) * 60 / double(m_typingSeconds);
    else if (m_speedCount > 0)
        average = double(m_speedSum / m_speedCount);
    if (average)
        setText(&TimingTexts::averageSpeed, QString::number(int(std::clamp(*average, 0.0, 3000.0))));
    m_previousCharacterCount = characterCount;
    flushChanges();
}

// A duration of 0 tells recordWordSpeed to skip the word. The + 1 allows for a word begun after a
// pause: its first key records no interval and its second has no speed to compare with, so five
// letters and the separator count 4 rhythms, and 5 > 4 + 1 is false.
void TypingTimer::finishWordTiming(int wordLength, bool wordOrder)
{
    if (m_wordTimed) {
        m_wordDurationMs = m_clock->nowMs() - m_wordStartMs;
        // Longer than the keys counted within it: a pause restarted its timing, or part
        // of it was not typed key by key.
        if (wordOrder && wordLength > m_wordRhythmCount + 1)
            m_wordDurationMs = 0;
    } else {
        m_wordDurationMs = 0;
        m_wordRhythmSum = 0;
        m_wordRhythmCount = 0;
    }
    m_wordTimed = false;
}

void TypingTimer::recordWordSpeed(const QString &word, int lastRightWord, bool wordOrder)
{
    const QString w = trimWord(word);
    const qint64 length = w.size();
    if (length == 0 || m_wordDurationMs < 25 || m_wordRhythmCount <= 0)
        return;
    // 60000 / (duration / length) without the rounding of the division
    const int speed
        = int(std::min<qint64>(60000 * length / m_wordDurationMs, std::numeric_limits<int>::max()));
    const int rhythm = m_wordRhythmSum / m_wordRhythmCount;

    const QString label
        = wordOrder ? QString::number(lastRightWord) : QString::number(m_chart.speedPoints().size() + 1);
    m_chart.addPoint(WordSpeedChartModel::Series::Speed, { speed, blue, label });
    setText(&TimingTexts::speed, QString::number(speed));
    m_chart.addPoint(WordSpeedChartModel::Series::Rhythm, { rhythm, green, w });
    storeWordSpeed(w, speed);
    flushChanges();
}

void TypingTimer::storeWordSpeed(const QString &word, int speed)
{
    // In the translation drill a speed of 1 marks a translation error; a typed word must
    // neither erase that mark nor fake one.
    const bool drill = m_drillShown && m_translationErrorsAsSlowest;
    const auto row = m_wordSpeedRow.constFind(word);
    if (row != m_wordSpeedRow.constEnd()) {
        QString &line = m_wordSpeeds[*row];
        if (drill && speedOfLine(line) == 1)
            return;
        line = word + QLatin1Char(' ') + QString::number(speed);
        return;
    }
    // A new word typed at speed 1 is stored as 2 in the drill, so it cannot pass for the mark.
    const int stored = drill && speed == 1 ? 2 : speed;
    m_wordSpeedRow.insert(word, int(m_wordSpeeds.size()));
    m_wordSpeeds.append(word + QLatin1Char(' ') + QString::number(stored));
}

void TypingTimer::setWordSpeeds(const QStringList &lines)
{
    m_wordSpeeds = lines;
    // The map holds row numbers of m_wordSpeeds, so it must be rebuilt whenever the list is
    // replaced.
    m_wordSpeedRow.clear();
    // The first line of a word is the one that gets rewritten.
    for (int i = 0; i < m_wordSpeeds.size(); ++i) {
        const QString word = wordOfLine(m_wordSpeeds.at(i));
        if (!m_wordSpeedRow.contains(word))
            m_wordSpeedRow.insert(word, i);
    }
}

void TypingTimer::resetTiming()
{
    m_clockTimer.stop();
    m_pauseTimer.stop();
    m_typingSeconds = 0;
    m_rhythmSum = m_rhythmCount = m_speedSum = m_speedCount = 0;
    m_pastedFlag = 0;
    m_chart.clear();
    setText(&TimingTexts::time, QStringLiteral("00:00:00"));
    setText(&TimingTexts::speed, QStringLiteral("0"));
    setText(&TimingTexts::speedGrade, QString());
    setText(&TimingTexts::rhythm, QStringLiteral("0"));
    setText(&TimingTexts::rhythmGrade, QString());
    setText(&TimingTexts::averageSpeed, QStringLiteral("0"));
    setText(&TimingTexts::averageRhythm, QStringLiteral("0"));
    zeroBars();
    flushChanges();
}

void TypingTimer::setTypingSeconds(float seconds)
{
    // Also keeps the whole seconds that are saved within an int.
    m_typingSeconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, MaxKolsec) : 0.0f;
}

void TypingTimer::setAvgSpeedColor(int speed)
{
    // Stored even if the label stays the same, since recordInterval reads the number and not the
    // label.
    m_avgSpeedColor = speed;
    const QString label = speed >= 1 ? QString::number(speed) : averageLabel();
    if (m_speedometer.label == label)
        return;
    m_speedometer.label = label;
    m_speedometerDirty = true;
    flushChanges();
}

void TypingTimer::setTimeText(const QString &text)
{
    setText(&TimingTexts::time, text);
    flushChanges();
}

// recordInterval reads this label back as a number; a text that is none counts as 0 and leaves the
// bars unchanged.
void TypingTimer::setAverageSpeedText(const QString &text)
{
    setText(&TimingTexts::averageSpeed, text);
    flushChanges();
}

void TypingTimer::setAverageRhythmText(const QString &text)
{
    setText(&TimingTexts::averageRhythm, text);
    flushChanges();
}

// Stands until the next tick of the word timer if an input text source is set.
void TypingTimer::setWordCountText(const QString &text)
{
    setText(&TimingTexts::wordCount, text);
    flushChanges();
}
