/*
 * Stores the chart windows' settings and turns the axis edges into text and back. Every setter
 * goes through assign(), which emits changed() only for a value that differs. It stores the value
 * first, so a slot that reads the settings sees the new one.
 */
#include "charts/ChartSettings.h"

#include <QLocale>

namespace {

template <class T> void assign(ChartSettings *s, T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT s->changed();
}

} // namespace

void ChartSettings::setCountX(const QString &text)
{
    assign(this, m_countX, text);
}

void ChartSettings::setAxisRange(AxisRange range)
{
    assign(this, m_axis, range);
}

void ChartSettings::setSignShow(bool on)
{
    assign(this, m_signShow, on);
}

void ChartSettings::setViewTotal(bool on)
{
    assign(this, m_viewTotal, on);
}

void ChartSettings::setWordSignShow(bool on)
{
    assign(this, m_wordSignShow, on);
}

void ChartSettings::setWordTurnX(bool on)
{
    assign(this, m_wordTurnX, on);
}

QString ChartSettings::decimalText(double value)
{
    QLocale locale = QLocale::system();
    // Group separators have to go: readDecimal() turns each comma into a point, so "1,234.5" would
    // come back as "1.234.5" and be refused.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

std::optional<double> ChartSettings::readDecimal(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}
