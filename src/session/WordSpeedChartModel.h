#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

// One point of a word-speed chart series: its y value, marker colour and text label.
// The x position is the point's index in its series.
struct ChartPoint
{
    int value = 0;
    QColor colour;
    QString label;

    bool operator==(const ChartPoint &) const = default;
};

// The two series of the current exercise's word-speed chart ("Скорость" and
// "Ритмичность"): one point of each per timed word. The typing session appends,
// the session reset and the finishing of an exercise clear; the chart window draws.
class WordSpeedChartModel : public QObject
{
    Q_OBJECT
public:
    enum class Series { Speed, Rhythm };
    Q_ENUM(Series)

    explicit WordSpeedChartModel(QObject *parent = nullptr);

    const QList<ChartPoint> &points(Series series) const;
    const QList<ChartPoint> &speedPoints() const { return m_speed; }
    const QList<ChartPoint> &rhythmPoints() const { return m_rhythm; }

    void addPoint(Series series, const ChartPoint &point);
    void clear();

Q_SIGNALS:
    void pointAdded(WordSpeedChartModel::Series series, int index);
    void cleared();

private:
    QList<ChartPoint> m_speed;
    QList<ChartPoint> m_rhythm;
};
