#pragma once

#include "charts/WordChartRules.h"

#include <QWidget>

class ChartSettings;
class QCheckBox;
class QStackedWidget;
class SeriesChart;
class WordSpeedChartModel;
class WordSpeedChartPlace;

// The charts of the word speed window: chart 1 with every word of the exercise, chart 2 with
// one chosen word, and their check boxes "Общий вид", "1 слово", "Показать подписи", "Поворот X".
// They go into the word speed window's chart area.
class WordSpeedCharts : public QWidget
{
    Q_OBJECT

public:
    // Without its own "Общий вид" a chart shows this many points.
    static constexpr int WindowPoints = 20;

    WordSpeedCharts(WordSpeedChartModel *model, ChartSettings *settings, WordSpeedChartPlace &place);
    // Puts the charts into the place's chart area.
    static void addTo(WordSpeedChartPlace &place, WordSpeedChartModel *model, ChartSettings *settings);

    SeriesChart *wordsChart() const { return m_words; }
    SeriesChart *oneWordChart() const { return m_oneWord; }
    // The chart on view.
    SeriesChart *shownChart() const;
    QCheckBox *wholeRangeBox() const { return m_whole; }
    QCheckBox *oneWordBox() const { return m_oneWordBox; }
    QCheckBox *signsBox() const { return m_signs; }
    QCheckBox *turnBox() const { return m_turn; }

    // The window opens: chart 1 from the exercise, then "Общий вид" and "1 слово".
    void refresh();

private:
    void refillWords();
    void setWholeRange(bool on);
    void showOneWord();
    void applySettings();
    void showDetails(SeriesChart *chart, int index, QPoint at);

    WordSpeedChartModel *m_model;
    ChartSettings *m_settings;
    WordSpeedChartPlace &m_place;
    QStackedWidget *m_stack;
    SeriesChart *m_words;
    SeriesChart *m_oneWord;
    QCheckBox *m_whole;
    QCheckBox *m_oneWordBox;
    QCheckBox *m_signs;
    QCheckBox *m_turn;
};
