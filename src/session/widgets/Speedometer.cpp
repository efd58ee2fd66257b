/*
 * Shows a three-part coloured gauge with a centred label and lets a pop-up menu choose the
 * reference speed behind it. The menu handlers write the choice to the TypingTimer and then call
 * refresh, which copies bars, label and check marks back from the timer; its speedometerChanged
 * signal leads to the same refresh. Visibility is separate: a checkable action switches the
 * widget's fixed height, and each resize places the bars again.
 */
#include "session/widgets/Speedometer.h"

#include "platform/Prompts.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPainter>

GaugeBar::GaugeBar(QWidget *parent)
    : QWidget(parent)
{ }

void GaugeBar::setBar(const SpeedometerBar &bar)
{
    // An equal state returns early, so a refresh repaints only the bars that differ.
    if (m_bar == bar)
        return;
    m_bar = bar;
    update();
}

void GaugeBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_bar.background);
    // Multiplying before the integer division cuts the fraction only once: 170 px at 33 percent
    // gives 5610 / 100 = 56 px. The clamp keeps the fill inside the bar.
    const int filled = width() * std::clamp(m_bar.percent, 0, 100) / 100;
    if (filled > 0)
        p.fillRect(QRect(0, 0, filled, height()), m_bar.fill);
}

Speedometer::Speedometer(TypingTimer *timer, Prompts *prompts, QWidget *parent)
    : QWidget(parent)
    , m_timer(timer)
    , m_prompts(prompts)
{
    static const char *const names[] = { "CGauge1_1", "CGauge1_2", "CGauge1_3" };
    for (int i = 0; i < 3; ++i) {
        m_bars[i] = new GaugeBar(this);
        m_bars[i]->setObjectName(QLatin1String(names[i]));
    }
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("LabelProgBar"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont small = m_label->font();
    small.setPixelSize(10);
    m_label->setFont(small);

    m_menu = new QMenu(this);
    m_averageAction = m_menu->addAction(QStringLiteral("средняя скорость"));
    m_averageAction->setObjectName(QStringLiteral("N270"));
    m_ownAction = m_menu->addAction(QStringLiteral("задать свою"));
    m_ownAction->setObjectName(QStringLiteral("N271"));
    for (QAction *a : { m_averageAction, m_ownAction })
        a->setCheckable(true);
    auto *group = new QActionGroup(this);
    group->addAction(m_averageAction);
    group->addAction(m_ownAction);
    // The handlers listen to triggered, which setChecked does not emit, so refresh can set the
    // marks without starting them again.
    connect(m_averageAction, &QAction::triggered, this, &Speedometer::chooseAverageSpeed);
    connect(m_ownAction, &QAction::triggered, this, &Speedometer::chooseOwnSpeed);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &pos) { m_menu->popup(mapToGlobal(pos)); });

    m_showAction = new QAction(QStringLiteral("Цветной &спидометр средней скорости"), this);
    m_showAction->setObjectName(QStringLiteral("N57"));
    m_showAction->setCheckable(true);
    connect(m_showAction, &QAction::toggled, this, &Speedometer::applyShown);

    connect(m_timer, &TypingTimer::speedometerChanged, this, &Speedometer::refresh);
    // The action starts unchecked and has emitted no toggled yet, so the hidden state is applied
    // directly.
    applyShown(false);
    refresh();
}

void Speedometer::refresh()
{
    const SpeedometerState &state = m_timer->speedometer();
    for (int i = 0; i < 3; ++i)
        m_bars[i]->setBar(state.bars[i]);
    m_label->setText(state.label);
    // The check marks follow the speed in use, so they agree with the label after a refused answer too.
    const bool own = m_timer->avgSpeedColor() >= 1;
    m_ownAction->setChecked(own);
    m_averageAction->setChecked(!own);
}

void Speedometer::chooseAverageSpeed()
{
    // Zero means the average speed: refresh takes only values from 1 up as the user's own.
    m_timer->setAvgSpeedColor(0);
    refresh();
}

void Speedometer::chooseOwnSpeed()
{
    const std::optional<QString> answer = m_prompts->textInput(QStringLiteral("Дактилон"),
        QStringLiteral("Задайте скорость числом > 0"), QString::number(m_timer->avgSpeedColor()));
    if (!answer || answer->isEmpty()) {
        refresh(); // the click toggled the item; put the marks back
        return;
    }
    bool ok = false;
    const int speed = answer->trimmed().toInt(&ok);
    // Text that is no number or lies outside 1 to 2000 selects the average: " 250 " gives 250,
    // "2001" and "abc" give 0.
    m_timer->setAvgSpeedColor(ok && speed >= 1 && speed <= 2000 ? speed : 0);
    refresh();
}

void Speedometer::applyShown(bool shown)
{
    setFixedHeight(shown ? ShownHeight : 0);
    setVisible(shown);
}

void Speedometer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBars();
}

void Speedometer::placeBars()
{
    const int w = width();
    const int h = height();
    // The middle bar keeps its width; the left one gets half of the rest.
    const int left = std::max(0, (w - MiddleWidth) / 2);
    // The right bar takes the remainder, including an odd pixel: width 1001 gives 330, 340 and
    // 331. Below 340 both side bars shrink to 0.
    const int right = std::max(0, w - left - MiddleWidth);
    m_bars[0]->setGeometry(0, 0, left, h);
    m_bars[1]->setGeometry(left, 0, MiddleWidth, h);
    m_bars[2]->setGeometry(left + MiddleWidth, 0, right, h);
    m_label->setGeometry(0, 0, w, h);
    m_label->raise();
}
