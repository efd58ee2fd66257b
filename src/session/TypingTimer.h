#pragma once

#include "session/WordSpeedChartModel.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>

class Clock;

// Typing time as hours:minutes:seconds, each part two digits or more ("01:01:05" for 3665 s).
QString formatDuration(float typingSeconds);
// "(плохо)", "(удовл.)", "(хорошо)", "(отлично)" for a keystroke or word speed.
QString speedGrade(int speed);
// The same four grades for a rhythm 0..100.
QString rhythmGrade(int rhythm);
// Words of the input text: maximal runs of characters that are no word separator.
int countWords(QStringView text);

// One bar of the colour speedometer.
struct SpeedometerBar
{
    QColor background;
    QColor fill;
    int percent = 0;

    bool operator==(const SpeedometerBar &) const = default;
};

using SpeedometerBars = std::array<SpeedometerBar, 3>; // left (CGauge1_1), middle, right

// The three bars for ratio = current speed / reference (or average) speed.
SpeedometerBars speedometerBars(double ratio);

struct SpeedometerState
{
    SpeedometerBars bars;
    QString label; // LabelProgBar: "средняя" or the reference speed

    bool operator==(const SpeedometerState &) const = default;
};

// Texts of the information panel that the timing owns.
struct TimingTexts
{
    QString time = QStringLiteral("00:00:00"); // LabelVr
    QString speed = QStringLiteral("0"); // LabelSc
    QString speedGrade; // LabelScn
    QString rhythm = QStringLiteral("0"); // LabelRt
    QString rhythmGrade; // LabelRtn
    QString averageSpeed = QStringLiteral("0000"); // LabelSS
    QString averageRhythm = QStringLiteral("000"); // LabelSR
    QString wordCount = QStringLiteral("0000"); // LabelKSt

    bool operator==(const TimingTexts &) const = default;
};

// Typing time, keystroke speed and rhythm, average speed, word speeds and the
// colour speedometer of one typing session. All times come from the Clock; the
// three timers' handlers are public slots so that tests drive them by hand.
class TypingTimer : public QObject
{
    Q_OBJECT
public:
    explicit TypingTimer(Clock *clock, QObject *parent = nullptr);

    // --- key timing, for every key before anything else happens to it ---
    void startClockOnKey(QChar key);
    void startWordOnKey(QChar key);
    void recordInterval(QChar key, QChar prevKey);

    // --- word end ---
    // At every word end, before judging; wordLength is the typed word's length,
    // wordOrder the state of CheckBox2.
    void finishWordTiming(int wordLength, bool wordOrder);
    // For a right word, after lastRightWord has moved on to it.
    void recordWordSpeed(const QString &word, int lastRightWord, bool wordOrder);
    // Translation-choice drill shown, and N02 "Ошибки перевода считать набранными
    // с минимальной скоростью" checked.
    void setDrillShown(bool shown) { m_drillShown = shown; }
    void setTranslationErrorsAsSlowest(bool on) { m_translationErrorsAsSlowest = on; }

    // --- input window changes ---
    void updateAverageSpeed(int characterCount);
    void resetTiming();
    // The exercise is finished: the clock stops and the typing time ends at the last key, as a pause
    // would end it (the time shown lags up to a tick behind the time typed until then).
    void stopAtLastKey();

    // Where the word count (Timer3) reads the input window's text.
    void setInputTextSource(std::function<QString()> source) { m_inputText = std::move(source); }
    void updateWordCount(QStringView inputText);

    bool clockRunning() const { return m_clockTimer.isActive(); }
    bool pauseTimerRunning() const { return m_pauseTimer.isActive(); }

    const TimingTexts &texts() const { return m_texts; }
    const SpeedometerState &speedometer() const { return m_speedometer; }
    WordSpeedChartModel *wordSpeedChart() { return &m_chart; }
    const WordSpeedChartModel *wordSpeedChart() const { return &m_chart; }

    // Session word speeds (WordV): "word speed" lines of the right words typed.
    const QStringList &wordSpeeds() const { return m_wordSpeeds; }
    void setWordSpeeds(const QStringList &lines);

    // --- saved state (section UPR) ---
    // Restored values come from a file that may have been edited: each setter brings its value
    // into the range the counting needs (no negative sums or counts, a time that a float still
    // counts second by second), and the sums halve together with their counts before they would
    // overflow, so a session restored again and again keeps its averages.
    static constexpr float MaxKolsec = 16777216.0f; // 2^24 s, about 194 days
    float typingSeconds() const { return m_typingSeconds; } // typing time in seconds
    void setTypingSeconds(float seconds);
    int rhythmSum() const { return m_rhythmSum; } // sum of the rhythm values
    void setRhythmSum(int v) { m_rhythmSum = std::max(v, 0); }
    int rhythmCount() const { return m_rhythmCount; } // number of the rhythm values
    void setRhythmCount(int v) { m_rhythmCount = std::max(v, 0); }
    int speedSum() const { return m_speedSum; } // sum of the nonzero keystroke speeds
    void setSpeedSum(int v) { m_speedSum = std::max(v, 0); }
    int speedCount() const { return m_speedCount; } // number of the nonzero keystroke speeds
    void setSpeedCount(int v) { m_speedCount = std::max(v, 0); }
    int pastedFlag() const { return m_pastedFlag; } // 1 for the change that pasted text
    void setPastedFlag(int v) { m_pastedFlag = v; }
    int previousCharacterCount() const
    {
        return m_previousCharacterCount;
    } // character count at the previous change
    void setPreviousCharacterCount(int v) { m_previousCharacterCount = std::max(v, 0); }
    // AvgSpeedColor: reference speed of the speedometer, below 1 = follow the average.
    int avgSpeedColor() const { return m_avgSpeedColor; }
    void setAvgSpeedColor(int speed);
    void setTimeText(const QString &text); // Vr
    void setAverageSpeedText(const QString &text); // SS
    void setAverageRhythmText(const QString &text); // SR
    void setWordCountText(const QString &text); // KSt

public Q_SLOTS:
    void onClockTick(); // Timer1
    void onPause(); // Timer2
    void onWordCount(); // Timer3

Q_SIGNALS:
    void textsChanged();
    void speedometerChanged();

private:
    void startWordTiming();
    void setBars(const SpeedometerBars &bars);
    void zeroBars();
    void setText(QString TimingTexts::*field, const QString &text);
    void flushChanges();
    void storeWordSpeed(const QString &word, int speed);

    Clock *m_clock;
    QTimer m_clockTimer; // Timer1
    QTimer m_pauseTimer; // Timer2
    QTimer m_wordTimer; // Timer3
    std::function<QString()> m_inputText;

    float m_typingSeconds = 0;
    qint64 m_lastTickMs = 0;
    qint64 m_lastKeyMs = 0;
    int m_prevSpeed = 0;
    int m_speedSum = 0;
    int m_speedCount = 0;
    int m_rhythmSum = 0;
    int m_rhythmCount = 0;
    std::array<float, 16> m_intervals {};
    int m_ringPos = 0;
    int m_ringFill = 0;
    qint64 m_wordStartMs = 0;
    qint64 m_wordDurationMs = 0;
    int m_wordRhythmSum = 0;
    int m_wordRhythmCount = 0;
    bool m_wordTimed = false;
    int m_avgSpeedColor = 0;
    int m_pastedFlag = 0;
    int m_previousCharacterCount = 0;
    bool m_drillShown = false;
    bool m_translationErrorsAsSlowest = false;

    TimingTexts m_texts;
    SpeedometerState m_speedometer;
    bool m_textsDirty = false;
    bool m_speedometerDirty = false;
    WordSpeedChartModel m_chart;
    QStringList m_wordSpeeds;
    QHash<QString, int> m_wordSpeedRow; // word -> first line of it in m_wordSpeeds
};
