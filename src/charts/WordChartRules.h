#pragma once

#include "session/WordSpeedChartModel.h"

#include <QList>
#include <QString>
#include <QStringList>

// The word speed charts: chart 1 shows every word of the exercise, chart 2 one word.
namespace wordchart {

QString wordSpeedsTitle();
// Chart 2's title until a word is chosen.
QString oneWordDefaultTitle();
// Chart 2's title for a word: the word in quotes and what the chart shows.
QString oneWordTitle(const QString &word);

// The word of a word list line "word speed".
QString wordOf(const QString &line);

struct Points
{
    QList<ChartPoint> speed;
    QList<ChartPoint> rhythm;
};
// The points of chart 1 whose rhythm point is labelled with the word, each labelled with the
// word and its occurrence number: "кот (1)", "кот (2)", ...
Points oneWord(const QList<ChartPoint> &speed, const QList<ChartPoint> &rhythm, const QString &word);

// The point details box of a word speed chart, for the point at index of its two series.
QStringList pointDetails(const Points &points, int index);

} // namespace wordchart
