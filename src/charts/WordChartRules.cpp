/*
 * Supplies the titles, point lists and details text of the word speed charts. oneWord() picks one
 * word's points out of the two full series, and pointDetails() describes one point of such a pair.
 * Speed and rhythm belong together by index, so both lists must be in the same order.
 */
#include "charts/WordChartRules.h"

namespace wordchart {

QString wordSpeedsTitle()
{
    return QStringLiteral("Скорость набора слов в упражнении");
}

QString oneWordDefaultTitle()
{
    return QStringLiteral("Скорость набора 1 слова в упражнении");
}

QString oneWordTitle(const QString &word)
{
    // The first letter of "cкорость" has always been a Latin c.
    return QLatin1Char('"') + word + QStringLiteral("\" - cкорость набора слова в упражнении");
}

QString wordOf(const QString &line)
{
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    // "кот 250" gives "кот"; a line without a blank is taken whole.
    return blank < 0 ? line : line.left(blank);
}

Points oneWord(const QList<ChartPoint> &speed, const QList<ChartPoint> &rhythm, const QString &word)
{
    Points points;
    int occurrence = 0;
    // Stops at the end of the shorter list, as each step reads both.
    for (qsizetype i = 0; i < rhythm.size() && i < speed.size(); ++i) {
        if (rhythm[i].label != word)
            continue;
        // Counted only on a match, so the numbers run 1, 2, ... wherever the word stands in the
        // lists.
        ++occurrence;
        const QString label = word + QStringLiteral(" (") + QString::number(occurrence) + QLatin1Char(')');
        points.speed.append({ speed[i].value, speed[i].colour, label });
        points.rhythm.append({ rhythm[i].value, rhythm[i].colour, label });
    }
    return points;
}

QStringList pointDetails(const Points &points, int index)
{
    if (index < 0 || index >= points.speed.size() || index >= points.rhythm.size())
        return {};
    return {
        QString(),
        QStringLiteral("Слово:  ") + points.rhythm[index].label,
        QStringLiteral("Скор.:  ") + QString::number(points.speed[index].value),
        QStringLiteral("Ритм.:  ") + QString::number(points.rhythm[index].value),
    };
}

} // namespace wordchart
