/*
 * Shows the statistics table as a chart and lets the user choose which part of it is seen.
 * showChart() copies the table into m_grid, and refills and point details read that copy until the
 * next opening. Rows pass through fill() into the chart. The buttons and boxes change the chart's
 * navigator, and showRange() then carries the result to the axis, the check box and the settings.
 * Changes made to the settings elsewhere come in through applySettings(); signal blockers and
 * m_writingSettings keep the two directions from setting each other off.
 */
#include "charts/widgets/StatsChartWindow.h"

#include "charts/ChartSettings.h"
#include "charts/StatsChartData.h"
#include "charts/widgets/SeriesChart.h"
#include "platform/Prompts.h"
#include "stats/StatsTable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// These values index the list in makeChart(), so the two orders must match.
enum SeriesIndex { SpeedSeries, RhythmSeries, ErrorsSeries };

QPushButton *pictureButton(
    QWidget *parent, const char *name, QStyle::StandardPixmap icon, const QString &hint)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    // A picture says nothing to a screen reader: the hint is the button's name.
    button->setAccessibleName(hint);
    return button;
}

} // namespace

// The lambda holds only a reference, so the table must outlive the window.
StatsChartWindow::StatsChartWindow(
    StatsTable &table, ChartSettings &settings, Prompts &prompts, Selection selection, QWidget *parent)
    : StatsChartWindow(
        [&table] { return statschart::gridOf(table); }, settings, prompts, std::move(selection), parent)
{ }

// The settings and prompts are kept by reference and must outlive the window too. The grid is not
// read here; points arrive with showChart().
StatsChartWindow::StatsChartWindow(
    Grid grid, ChartSettings &settings, Prompts &prompts, Selection selection, QWidget *parent)
    : QDialog(parent)
    , m_source(std::move(grid))
    , m_caption(QStringLiteral("Диаграмма по общей статистике"))
    , m_settings(settings)
    , m_prompts(prompts)
    , m_selection(std::move(selection))
    , m_chart(makeChart(this))
    , m_count(new QLineEdit(this))
    , m_signs(new QCheckBox(QStringLiteral("Показать подписи"), this))
    , m_whole(new QCheckBox(QStringLiteral("Общий вид"), this))
    , m_selectedOnly(new QCheckBox(QStringLiteral("Показать выделенные в таблице"), this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("TFormStat"));
    setProperty("schemeRole", QStringLiteral("panel"));
    setWindowTitle(QStringLiteral("Диаграмма по общей статистике"));
    resize(900, 560);
    m_chart->setObjectName(QStringLiteral("DBChart1"));

    auto *countLabel = new QLabel(QStringLiteral("Кол зн. по оси Х"), this);
    countLabel->setBuddy(m_count);
    m_count->setObjectName(QStringLiteral("EditCountX"));
    // The pattern also accepts an empty field, so countEdited() has to cope with one.
    m_count->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_count));
    m_count->setMaximumWidth(60);
    m_signs->setObjectName(QStringLiteral("CheckBoxSign"));
    m_whole->setObjectName(QStringLiteral("CheckBoxTotal"));
    m_selectedOnly->setObjectName(QStringLiteral("CheckBoxSel"));
    auto *okButton = new QPushButton(QStringLiteral("ОК"), this);
    okButton->setObjectName(QStringLiteral("ButtonOK"));
    okButton->setToolTip(QStringLiteral("Обновить таблицу"));
    // Push buttons in a dialog are auto-default: Enter in the count field would click one of them
    // besides running ok() through returnPressed.
    okButton->setAutoDefault(false);
    QPushButton *backButton
        = pictureButton(this, "ButtonBack", QStyle::SP_ArrowLeft, QStringLiteral("Перемещение назад"));
    QPushButton *forwardButton
        = pictureButton(this, "ButtonForward", QStyle::SP_ArrowRight, QStringLiteral("Перемещение вперед"));
    QPushButton *startButton
        = pictureButton(this, "ButtonStart", QStyle::SP_MediaSkipBackward, QStringLiteral("В начало"));
    QPushButton *endButton
        = pictureButton(this, "ButtonEnd", QStyle::SP_MediaSkipForward, QStringLiteral("В конец"));
    auto *totalsButton = new QPushButton(QStringLiteral("Итоги"), this);
    totalsButton->setObjectName(QStringLiteral("ButtonItog"));
    totalsButton->setToolTip(QStringLiteral("Итоги по диаграмме"));
    auto *closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("ButtonClose"));
    for (QPushButton *b : { backButton, forwardButton, startButton, endButton, totalsButton, closeButton })
        b->setAutoDefault(false);
    m_status->setObjectName(QStringLiteral("StatusText"));
    m_status->setText(
        QStringLiteral("Правая кнопка мыши для перемещения диаграммы. Клик левой кнопкой мыши по "
                       "ромбовидной точке покажет значение."));

    auto *controls = new QHBoxLayout;
    controls->addWidget(countLabel);
    controls->addWidget(m_count);
    controls->addWidget(okButton);
    for (QPushButton *b : { backButton, forwardButton, startButton, endButton })
        controls->addWidget(b);
    controls->addWidget(m_signs);
    controls->addWidget(m_whole);
    controls->addWidget(m_selectedOnly);
    controls->addStretch(1);
    controls->addWidget(totalsButton);
    controls->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_chart, 1);
    layout->addLayout(controls);
    layout->addWidget(m_status);

    // The stored state: N, the marks, the whole-range view and the window the user left.
    ChartNavigator &nav = m_chart->navigator();
    // The controls are filled before the signals below are connected, so loading the state does
    // not write it back into the settings.
    m_count->setText(m_settings.countX());
    // The table has not been read yet, hence a row count of 0. A stored text that yields no number
    // of points falls back to 25.
    nav.setWindowPoints(statschart::correctedWindowPoints(m_settings.countX(), 0).value_or(25));
    nav.setRange(m_settings.axisRange());
    nav.setRememberedMin(m_settings.axisRange().min);
    m_signs->setChecked(m_settings.signShow());
    m_chart->setValueMarksVisible(m_settings.signShow());
    // Only the box is ticked here; showChart() passes the choice to the navigator once there are
    // points.
    m_whole->setChecked(m_settings.viewTotal());
    m_chart->applyRange();

    // textEdited reports typing only, not setText(), so countEdited() can rewrite the field
    // without being called again.
    connect(m_count, &QLineEdit::textEdited, this, &StatsChartWindow::countEdited);
    connect(m_count, &QLineEdit::returnPressed, this, &StatsChartWindow::ok);
    connect(okButton, &QPushButton::clicked, this, &StatsChartWindow::ok);
    connect(backButton, &QPushButton::clicked, this, &StatsChartWindow::back);
    connect(forwardButton, &QPushButton::clicked, this, &StatsChartWindow::forward);
    connect(startButton, &QPushButton::clicked, this, &StatsChartWindow::toStart);
    connect(endButton, &QPushButton::clicked, this, &StatsChartWindow::toEnd);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(totalsButton, &QPushButton::clicked, this,
        [this] { Q_EMIT totalsRequested(m_selectedOnly->isChecked()); });
    connect(m_signs, &QCheckBox::toggled, this, [this](bool on) {
        m_chart->setValueMarksVisible(on);
        m_settings.setSignShow(on);
    });
    connect(m_whole, &QCheckBox::toggled, this, &StatsChartWindow::setWholeRange);
    connect(m_selectedOnly, &QCheckBox::toggled, this, &StatsChartWindow::setSelectedOnly);
    // A drag stores the range alone. The navigator already holds it, so applySettings() then finds
    // the two ranges equal and leaves the chart as it is.
    connect(m_chart, &SeriesChart::panned, this,
        [this] { m_settings.setAxisRange(m_chart->navigator().range()); });
    connect(m_chart, &SeriesChart::pointClicked, this, &StatsChartWindow::showPointDetails);
    connect(&m_settings, &ChartSettings::changed, this, &StatsChartWindow::applySettings);
}

// Speed comes first and so also supplies the x labels and the point count. Errors are bars, which
// SeriesChart leaves out of its hit test, so a click on one opens no details.
SeriesChart *StatsChartWindow::makeChart(QWidget *parent)
{
    return new SeriesChart(QStringLiteral("Общая статистика"),
        { { QStringLiteral("Скорость"), SeriesChart::Kind::Line, QColor(Qt::blue) },
            { QStringLiteral("Ритмичность"), SeriesChart::Kind::Line, QColor(Qt::darkGreen) },
            { QStringLiteral("Ошибки"), SeriesChart::Kind::Bar, QColor(Qt::red) } },
        parent);
}

void StatsChartWindow::applySettings()
{
    // Loaded for another student while the window exists; the window's own changes come back
    // here unchanged.
    if (m_writingSettings)
        return;
    ChartNavigator &nav = m_chart->navigator();
    if (m_count->text() != m_settings.countX()) {
        m_count->setText(m_settings.countX());
        if (const auto points = statschart::correctedWindowPoints(m_settings.countX(), 0))
            nav.setWindowPoints(*points);
    }
    {
        // Unblocked, toggled would write the value just read back into the settings.
        const QSignalBlocker block(m_signs);
        m_signs->setChecked(m_settings.signShow());
        m_chart->setValueMarksVisible(m_settings.signShow());
    }
    if (!(nav.range() == m_settings.axisRange())) {
        nav.setRange(m_settings.axisRange());
        nav.setRememberedMin(m_settings.axisRange().min);
        m_chart->applyRange();
    }
    if (m_whole->isChecked() != m_settings.viewTotal()) {
        // Unblocked, toggled would run setWholeRange(), and its showRange() would store the range
        // and view while they are still being loaded.
        const QSignalBlocker block(m_whole);
        m_whole->setChecked(m_settings.viewTotal());
        nav.restore(nav.range(), m_settings.viewTotal());
    }
}

// Loads the given table rows into all three series. buildSeries() answers before anything is
// touched, so after a bad cell the chart and m_firstRow stay as they were.
bool StatsChartWindow::fill(const QList<int> &rows)
{
    QString bad;
    const std::optional<statschart::Series> series = statschart::buildSeries(m_grid, rows, &bad);
    if (!series) {
        m_prompts.error(
            QStringLiteral("Внимание!"), QStringLiteral("\"%1\" - недопустимое целое число").arg(bad));
        return false;
    }
    m_chart->setAxisTitle(statschart::axisTitle(m_grid));
    m_chart->setPoints(SpeedSeries, series->speed);
    m_chart->setPoints(RhythmSeries, series->rhythm);
    m_chart->setPoints(ErrorsSeries, series->errors);
    // showPointDetails() adds a point's index to this row to get back to the table, which works
    // only while the rows follow one another without gaps.
    m_firstRow = rows.isEmpty() ? 2 : rows.first();
    return true;
}

bool StatsChartWindow::showChart()
{
    setWindowTitle(m_caption);
    // Cleared first, so that a failed fill() does not leave points of the previous opening in the
    // chart.
    m_chart->clearPoints();
    m_grid = m_source();
    if (!fill(statschart::resultRows(m_grid)))
        return false;
    // The box may still be ticked from the last opening. All rows are loaded by now, and they stay
    // in the chart if no selection can be used.
    if (m_selectedOnly->isChecked())
        setSelectedOnly(true);
    if (m_whole->isChecked())
        setWholeRange(true);
    showRange();
    // A change of modality takes effect only on a hidden window, so it comes before show(). show()
    // does not wait: true means the window is open, not that the user has finished.
    setWindowModality(Qt::WindowModal);
    show();
    raise();
    activateWindow();
    return true;
}

// The common last step of every move made through the window's controls, apart from panning, which
// SeriesChart applies itself.
void StatsChartWindow::showRange()
{
    ChartNavigator &nav = m_chart->navigator();
    m_chart->applyRange();
    {
        // The navigator has the final say on whether the whole range is shown; the box follows it
        // without starting setWholeRange() again.
        const QSignalBlocker block(m_whole);
        m_whole->setChecked(nav.wholeRange());
    }
    // Between the two setters the settings hold the new range with the old view flag. Were
    // applySettings() to act on that, it would put the old flag back.
    m_writingSettings = true;
    m_settings.setAxisRange(nav.range());
    m_settings.setViewTotal(nav.wholeRange());
    m_writingSettings = false;
}

void StatsChartWindow::setWholeRange(bool on)
{
    m_chart->navigator().setWholeRange(on);
    showRange();
}

// Enter in the count field and the OK button both end here; countEdited() has already handed over
// the number of points.
void StatsChartWindow::ok()
{
    m_chart->navigator().ok();
    showRange();
}

// Like the three moves below, this needs both steps: without showRange() the navigator would move
// while the axis and the settings stayed behind.
void StatsChartWindow::back()
{
    m_chart->navigator().back();
    showRange();
}

void StatsChartWindow::forward()
{
    m_chart->navigator().forward();
    showRange();
}

void StatsChartWindow::toStart()
{
    m_chart->navigator().toStart();
    showRange();
}

void StatsChartWindow::toEnd()
{
    m_chart->navigator().toEnd();
    showRange();
}

void StatsChartWindow::countEdited(const QString &text)
{
    const std::optional<int> points = statschart::correctedWindowPoints(text, int(m_grid.size()));
    if (!points) {
        // With the text selected, the next key replaces it. The navigator and the settings keep
        // the last usable count.
        m_count->selectAll();
        return;
    }
    // Rewritten only when the number differs from the text, because setText() moves the cursor to
    // the end. An entry of "007" taken as 7 would become "7".
    if (QString::number(*points) != text.trimmed())
        m_count->setText(QString::number(*points));
    m_chart->navigator().setWindowPoints(*points);
    m_settings.setCountX(m_count->text());
}

void StatsChartWindow::setSelectedOnly(bool on)
{
    ChartNavigator &nav = m_chart->navigator();
    // The box is set in code on each path below, and toggled would call this method again.
    const QSignalBlocker block(m_selectedOnly);
    if (on) {
        // No rows come out when there is no callback, when nothing is selected, or when
        // selectedRows() finds none to use.
        const auto selection = m_selection ? m_selection() : std::nullopt;
        const auto rows = selection ? statschart::selectedRows(m_grid, selection->first, selection->second)
                                    : std::nullopt;
        if (!rows) {
            // Only the empty last row: the whole chart instead.
            m_selectedOnly->setChecked(false);
            setWholeRange(true);
            return;
        }
        // Saved before fill() changes the navigator's point count. A user who was looking at 30 to
        // 55 has those numbers handed to restore() on unticking.
        m_keptMin = nav.range().min;
        m_keptMax = nav.range().max;
        m_keptWhole = nav.wholeRange();
        if (!fill(*rows)) {
            m_selectedOnly->setChecked(false);
            return;
        }
        // showChart() also calls this directly, so the box is set here and not taken to be right
        // already.
        m_selectedOnly->setChecked(true);
        nav.setSelectedOnly(true);
        setWholeRange(true);
        return;
    }
    m_selectedOnly->setChecked(false);
    nav.setSelectedOnly(false);
    fill(statschart::resultRows(m_grid));
    // Comes after fill() has set the point count for all rows again; showRange() then shows and
    // stores the result.
    nav.restore({ m_keptMin, m_keptMax }, m_keptWhole);
    showRange();
}

void StatsChartWindow::leaveSelectedOnly()
{
    // Without this check an unticked box would have the kept range, which may be old or still the
    // initial 0 to 25, put over the window in use.
    if (m_selectedOnly->isChecked())
        setSelectedOnly(false);
}

// The series is ignored because points with the same index come from the same table row. With rows
// 7 to 9 shown, index 2 leads to row 9.
void StatsChartWindow::showPointDetails(int, int index, QPoint at)
{
    m_chart->showDetails(statschart::pointDetails(m_grid, m_firstRow + index), at);
}
