#pragma once

#include "keystats/KeyboardGeometry.h"

#include <QColor>
#include <QWidget>

class KeyStats;

// The keyboard with every key coloured by its error share or its mean time, from green (good)
// to red; the figures of a key show on hover. Keys without presses stay neutral.
class KeyboardHeatMap : public QWidget
{
    Q_OBJECT
public:
    enum class Measure { ErrorShare, MeanTime };
    // An error share at or above this is fully red.
    static constexpr double RedErrorShare = 0.2;

    explicit KeyboardHeatMap(const KeyStats &stats, QWidget *parent = nullptr);

    void setLanguage(keyboard::Language l);
    keyboard::Language language() const { return m_language; }
    void setMeasure(Measure m);
    Measure measure() const { return m_measure; }
    void setDark(bool dark);
    bool dark() const { return m_dark; }

    // The colour the key is drawn in, and where (widget coordinates).
    QColor keyColour(int key) const;
    QRectF keyArea(int key) const;
    int keyAt(const QPointF &point) const;
    QString toolTipFor(int key) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    // 0 (good) .. 1 (bad) for a pressed key; negative for one without presses.
    double badness(int key) const;
    QColor neutralColour() const;
    QColor backgroundColour() const;
    QColor textColour() const;

    const KeyStats &m_stats;
    keyboard::Language m_language = keyboard::Language::Russian;
    Measure m_measure = Measure::ErrorShare;
    bool m_dark = false;
};
