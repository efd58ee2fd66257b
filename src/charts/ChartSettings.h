#pragma once

#include "charts/ChartAxis.h"

#include <QObject>
#include <QString>
#include <optional>

// What the chart windows keep between runs (section CHART), apart from the windows so that it
// is loaded and saved whether or not a window was ever opened.
class ChartSettings : public QObject
{
    Q_OBJECT

public:
    explicit ChartSettings(QObject *parent = nullptr)
        : QObject(parent)
    { }

    // CountX: the N field of the general statistics chart, as text.
    QString countX() const { return m_countX; }
    void setCountX(const QString &text);
    // ChartMin, ChartMax: the x axis window of the general statistics chart.
    AxisRange axisRange() const { return m_axis; }
    void setAxisRange(AxisRange range);
    // SignShow: "Показать подписи" of the general statistics chart.
    bool signShow() const { return m_signShow; }
    void setSignShow(bool on);
    // ViewTotal: "Общий вид" of the general statistics chart.
    bool viewTotal() const { return m_viewTotal; }
    void setViewTotal(bool on);
    // SWShowSign, SWTurnX: "Показать подписи" and "Поворот X" of the word speed charts.
    bool wordSignShow() const { return m_wordSignShow; }
    void setWordSignShow(bool on);
    bool wordTurnX() const { return m_wordTurnX; }
    void setWordTurnX(bool on);

    // "ChartMin"/"ChartMax" as stored: decimal numbers with the system's separator.
    static QString decimalText(double value);
    // Either separator is read; nullopt when the text is no number.
    static std::optional<double> readDecimal(const QString &text);

Q_SIGNALS:
    void changed();

private:
    QString m_countX = QStringLiteral("25");
    AxisRange m_axis { 0, 25 };
    bool m_signShow = true;
    bool m_viewTotal = false;
    bool m_wordSignShow = false;
    bool m_wordTurnX = false;
};
