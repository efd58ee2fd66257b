/*
 * Appends chart points to two independent series and announces each change once the lists already
 * hold it.
 */
#include "session/WordSpeedChartModel.h"

WordSpeedChartModel::WordSpeedChartModel(QObject *parent)
    : QObject(parent)
{ }

const QList<ChartPoint> &WordSpeedChartModel::points(Series series) const
{
    return series == Series::Speed ? m_speed : m_rhythm;
}

void WordSpeedChartModel::addPoint(Series series, const ChartPoint &point)
{
    QList<ChartPoint> &list = series == Series::Speed ? m_speed : m_rhythm;
    list.append(point);
    Q_EMIT pointAdded(series, int(list.size()) - 1);
}

void WordSpeedChartModel::clear()
{
    // Clearing an empty chart emits nothing, so cleared() means that points were really removed.
    if (m_speed.isEmpty() && m_rhythm.isEmpty())
        return;
    m_speed.clear();
    m_rhythm.clear();
    Q_EMIT cleared();
}
