/*
 * Draws typing speed and rhythm per word in two charts stacked in one place, one for all words and
 * one for a chosen word. Points come from the model, the marks and label angle from the shared
 * settings, and the chosen word from the place that hosts the charts. Model signals refill the
 * first chart, while opening the window brings everything up to date through refresh. The check
 * boxes for marks and label angle write to the settings, whose change signal then updates both
 * charts.
 */
#include "charts/widgets/WordSpeedCharts.h"

#include "charts/ChartSettings.h"
#include "charts/widgets/SeriesChart.h"
#include "frame/widgets/WordSpeedChartPlace.h"
#include "session/WordSpeedChartModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// These values index the series list in wordChart and are passed to setPoints and points, so the
// order here and there must stay the same.
enum SeriesIndex { SpeedSeries, RhythmSeries };

SeriesChart *wordChart(const QString &title, QWidget *parent)
{
    auto *chart = new SeriesChart(title,
        { { QStringLiteral("Скорость"), SeriesChart::Kind::Line, QColor(Qt::blue) },
            { QStringLiteral("Ритмичность"), SeriesChart::Kind::Line, QColor(Qt::darkGreen) } },
        parent);
    chart->navigator().setWindowPoints(WordSpeedCharts::WindowPoints);
    return chart;
}

} // namespace

// The stack is initialised before the two charts because it is passed to them as their parent; the
// member order in the class has to keep this.
WordSpeedCharts::WordSpeedCharts(
    WordSpeedChartModel *model, ChartSettings *settings, WordSpeedChartPlace &place)
    : QWidget(place.chartArea())
    , m_model(model)
    , m_settings(settings)
    , m_place(place)
    , m_stack(new QStackedWidget(this))
    , m_words(wordChart(wordchart::wordSpeedsTitle(), m_stack))
    , m_oneWord(wordChart(wordchart::oneWordDefaultTitle(), m_stack))
    , m_whole(new QCheckBox(QStringLiteral("Общий вид"), this))
    , m_oneWordBox(new QCheckBox(QStringLiteral("1 слово"), this))
    , m_signs(new QCheckBox(QStringLiteral("Показать подписи"), this))
    , m_turn(new QCheckBox(QStringLiteral("Поворот X"), this))
{
    setObjectName(QStringLiteral("wordSpeedCharts"));
    m_words->setObjectName(QStringLiteral("Chart1"));
    m_oneWord->setObjectName(QStringLiteral("Chart2"));
    m_whole->setObjectName(QStringLiteral("CheckBoxTotal"));
    m_oneWordBox->setObjectName(QStringLiteral("CheckBox1Word"));
    m_signs->setObjectName(QStringLiteral("CheckBoxSign"));
    m_turn->setObjectName(QStringLiteral("CheckBoxTurnX"));
    m_turn->setToolTip(QStringLiteral("Поворот надписи оси X"));
    // Ticked before the signals are connected, so setWholeRange does not run on a half-built
    // widget.
    m_whole->setChecked(true);
    m_stack->addWidget(m_words);
    m_stack->addWidget(m_oneWord);

    auto *boxes = new QHBoxLayout;
    for (QCheckBox *box : { m_whole, m_oneWordBox, m_signs, m_turn })
        boxes->addWidget(box);
    boxes->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack, 1);
    layout->addLayout(boxes);

    applySettings();
    connect(m_settings, &ChartSettings::changed, this, &WordSpeedCharts::applySettings);
    connect(m_signs, &QCheckBox::toggled, this, [this](bool on) { m_settings->setWordSignShow(on); });
    connect(m_turn, &QCheckBox::toggled, this, [this](bool on) { m_settings->setWordTurnX(on); });
    connect(m_whole, &QCheckBox::toggled, this, &WordSpeedCharts::setWholeRange);
    connect(m_oneWordBox, &QCheckBox::toggled, this, &WordSpeedCharts::showOneWord);
    // Choosing another word matters just while the one-word box is ticked; otherwise the chart of
    // all words stays as it is.
    m_place.onWordChosen(this, [this] {
        if (m_oneWordBox->isChecked())
            showOneWord();
    });
    m_place.onOpened(this, [this] { refresh(); });
    for (SeriesChart *chart : { m_words, m_oneWord }) {
        // The clicked chart is captured, since the same point index means different words in the
        // two charts.
        connect(chart, &SeriesChart::pointClicked, this,
            [this, chart](int, int index, QPoint at) { showDetails(chart, index, at); });
    }
    // The exercise goes on while the window is closed; the chart follows it when shown.
    connect(m_model, &WordSpeedChartModel::pointAdded, this, [this] {
        if (window()->isVisible())
            refillWords();
    });
    // Clearing is followed even while the window is closed, unlike added points, so old points do
    // not linger in the first chart.
    connect(m_model, &WordSpeedChartModel::cleared, this, &WordSpeedCharts::refillWords);
}

SeriesChart *WordSpeedCharts::shownChart() const
{
    // The cast holds because the constructor puts nothing but the two SeriesChart widgets into the
    // stack.
    return static_cast<SeriesChart *>(m_stack->currentWidget());
}

void WordSpeedCharts::applySettings()
{
    // The boxes are set from the settings here; with their signals on, each setChecked that
    // changes a box would write back to the settings in the middle of this update.
    const QSignalBlocker blockSigns(m_signs);
    const QSignalBlocker blockTurn(m_turn);
    m_signs->setChecked(m_settings->wordSignShow());
    m_turn->setChecked(m_settings->wordTurnX());
    for (SeriesChart *chart : { m_words, m_oneWord }) {
        chart->setValueMarksVisible(m_settings->wordSignShow());
        chart->setLabelAngle(m_settings->wordTurnX() ? 90 : 0);
    }
}

void WordSpeedCharts::refillWords()
{
    m_words->setPoints(SpeedSeries, m_model->speedPoints());
    m_words->setPoints(RhythmSeries, m_model->rhythmPoints());
    // With the box ticked the whole range is set again after each refill, so that it takes in the
    // new points. Without it the navigator's range is not touched here.
    if (m_whole->isChecked())
        m_words->navigator().setWholeRange(true);
    m_words->applyRange();
}

// The order matters: the points go in before the ranges are set, and showOneWord comes last
// because it gives the one-word chart its own range and picks the chart on view.
void WordSpeedCharts::refresh()
{
    refillWords();
    setWholeRange(m_whole->isChecked());
    showOneWord();
}

void WordSpeedCharts::setWholeRange(bool on)
{
    for (SeriesChart *chart : { m_words, m_oneWord }) {
        chart->navigator().setWholeRange(on);
        chart->applyRange();
    }
}

void WordSpeedCharts::showOneWord()
{
    const std::optional<QString> chosen = m_place.chosenWordLine();
    // With the box unticked or no word chosen, the chart of all words is shown and the other keeps
    // its old points.
    if (!m_oneWordBox->isChecked() || !chosen) {
        m_stack->setCurrentWidget(m_words);
        return;
    }
    const QString word = wordchart::wordOf(*chosen);
    const wordchart::Points points
        = wordchart::oneWord(m_model->speedPoints(), m_model->rhythmPoints(), word);
    m_oneWord->setTitle(wordchart::oneWordTitle(word));
    m_oneWord->setPoints(SpeedSeries, points.speed);
    m_oneWord->setPoints(RhythmSeries, points.rhythm);
    // The range is taken from the number of points found for this word, whatever the whole-range
    // box says, so a newly chosen word is shown in full.
    m_oneWord->navigator().setRange(chartaxis::wholeRange(int(points.speed.size())));
    m_oneWord->applyRange();
    m_stack->setCurrentWidget(m_oneWord);
}

void WordSpeedCharts::showDetails(SeriesChart *chart, int index, QPoint at)
{
    // The points are read back from the chart and not from the model, so the index matches what
    // was clicked even if the model has grown since.
    const wordchart::Points points { chart->points(SpeedSeries), chart->points(RhythmSeries) };
    chart->showDetails(wordchart::pointDetails(points, index), at);
}

void WordSpeedCharts::addTo(WordSpeedChartPlace &place, WordSpeedChartModel *model, ChartSettings *settings)
{
    QWidget *area = place.chartArea();
    // An existing vertical layout is reused, so the charts are added below what it already holds.
    auto *layout = qobject_cast<QVBoxLayout *>(area->layout());
    if (!layout) {
        layout = new QVBoxLayout(area);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(new WordSpeedCharts(model, settings, place));
}
