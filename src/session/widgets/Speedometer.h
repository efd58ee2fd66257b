#pragma once

#include "session/TypingTimer.h"

#include <QWidget>
#include <array>

class QAction;
class QLabel;
class QMenu;
class Prompts;

// One bar of the colour speedometer: background colour, fill colour, percent filled
// from the left.
class GaugeBar : public QWidget
{
    Q_OBJECT
public:
    explicit GaugeBar(QWidget *parent = nullptr);

    const SpeedometerBar &bar() const { return m_bar; }
    void setBar(const SpeedometerBar &bar);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SpeedometerBar m_bar;
};

// The colour speedometer under the hint window: the bars CGauge1_1 (left),
// CGauge1_2 (middle, 340 px) and CGauge1_3 (right) with the label LabelProgBar,
// showing the TypingTimer's speedometer state. Its pop-up menu chooses the
// reference speed: N270 "средняя скорость", N271 "задать свою".
class Speedometer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MiddleWidth = 340;
    static constexpr int ShownHeight = 12;

    Speedometer(TypingTimer *timer, Prompts *prompts, QWidget *parent = nullptr);

    // N57 "Цветной &спидометр средней скорости" (checkable, off at start): shows the
    // speedometer 12 px high or hides it (0 px). The menu "Вид" and the settings key
    // ColorPV use this action.
    QAction *showAction() const { return m_showAction; }
    QMenu *popupMenu() const { return m_menu; }

    void chooseAverageSpeed(); // N270
    void chooseOwnSpeed(); // N271

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void placeBars();
    void applyShown(bool shown);

    TypingTimer *m_timer;
    Prompts *m_prompts;
    std::array<GaugeBar *, 3> m_bars {};
    QLabel *m_label = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_averageAction = nullptr;
    QAction *m_ownAction = nullptr;
    QAction *m_showAction = nullptr;
};
