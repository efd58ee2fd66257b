/*
 * Draws the keyboard scaled to the widget, colours the keys by how badly they are typed and shows
 * a key's figures in a tool tip. Colours and figures are not cached: painting and tool tips read
 * KeyStats anew, so the setters just store a value and ask for a repaint. badness() rates a key,
 * keyColour() turns the rating into a colour, and keyArea() serves both drawing and hit testing,
 * which keeps the two in step.
 */
#include "keystats/widgets/KeyboardHeatMap.h"

#include "keystats/KeyStats.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

using namespace keyboard;

KeyboardHeatMap::KeyboardHeatMap(const KeyStats &stats, QWidget *parent)
    : QWidget(parent)
    , m_stats(stats)
{
    setObjectName(QStringLiteral("keyStatsHeatMap"));
    setMouseTracking(true);
}

void KeyboardHeatMap::setLanguage(Language l)
{
    m_language = l;
    update();
}

void KeyboardHeatMap::setMeasure(Measure m)
{
    m_measure = m;
    update();
}

void KeyboardHeatMap::setDark(bool dark)
{
    m_dark = dark;
    update();
}

QSize KeyboardHeatMap::sizeHint() const
{
    // 44 pixels per key width: 15 × 44 = 660 by 5 × 44 = 220.
    return QSize(int(BlockWidth * 44), int(BlockHeight * 44));
}

QSize KeyboardHeatMap::minimumSizeHint() const
{
    return QSize(int(BlockWidth * 20), int(BlockHeight * 20));
}

QRectF KeyboardHeatMap::keyArea(int key) const
{
    // The block keeps its proportions, centred in the widget.
    const double unit = std::min(width() / BlockWidth, height() / BlockHeight);
    // In a widget of 900 × 220 the unit is min(60, 44) = 44, the block is 660 wide and starts at x
    // = (900 - 660) / 2 = 120.
    const QPointF origin((width() - unit * BlockWidth) / 2, (height() - unit * BlockHeight) / 2);
    const QRectF r = keyRect(key);
    // The inset of 2 pixels on each side leaves a gap between neighbours; a point in the gap
    // belongs to no key, and keyAt() gives -1 for it.
    return QRectF(origin + r.topLeft() * unit, r.size() * unit).adjusted(2, 2, -2, -2);
}

int KeyboardHeatMap::keyAt(const QPointF &point) const
{
    for (int k = 0; k < keyCount(); ++k) {
        if (keyArea(k).contains(point))
            return k;
    }
    return -1;
}

double KeyboardHeatMap::badness(int key) const
{
    if (!keys()[key].counted)
        return -1;
    const KeyTotals t = m_stats.keyTotals(m_language, key);
    if (t.presses == 0)
        return -1;
    // With RedErrorShare at 0.2, a share of 0.05 gives 0.25; a share of 0.3 would give 1.5 and is
    // held at 1.
    if (m_measure == Measure::ErrorShare)
        return std::min(t.errorShare() / RedErrorShare, 1.0);
    // Times are compared with the other timed keys of the layout: the fastest green, the slowest red.
    if (t.timed == 0)
        return -1;
    double fastest = 0, slowest = 0;
    // The first timed key sets both bounds; without this flag the starting 0 would remain the
    // fastest time.
    bool any = false;
    for (int k = 0; k < keyCount(); ++k) {
        const KeyTotals o = m_stats.keyTotals(m_language, k);
        if (o.timed == 0)
            continue;
        fastest = any ? std::min(fastest, o.meanMs()) : o.meanMs();
        slowest = any ? std::max(slowest, o.meanMs()) : o.meanMs();
        any = true;
    }
    // With means of 200, 300 and 400 ms the key at 300 gets 0.5. A single timed key, or equal
    // times, would divide by zero and counts as good instead.
    return slowest > fastest ? (t.meanMs() - fastest) / (slowest - fastest) : 0.0;
}

QColor KeyboardHeatMap::keyColour(int key) const
{
    const double b = badness(key);
    if (b < 0)
        return neutralColour();
    // Hue from green (120°) through yellow to red; pale under dark text, deep under light text.
    const float hue = float(120.0 * (1.0 - b)) / 360.0f;
    // fromHsvF takes the hue as a fraction of the circle: a badness of 0.5 gives 60 / 360, yellow.
    return m_dark ? QColor::fromHsvF(hue, 0.75f, 0.55f) : QColor::fromHsvF(hue, 0.55f, 1.0f);
}

QColor KeyboardHeatMap::neutralColour() const
{
    return m_dark ? QColor(70, 70, 70) : QColor(225, 225, 225);
}

QColor KeyboardHeatMap::backgroundColour() const
{
    return m_dark ? QColor(32, 32, 32) : QColor(250, 250, 250);
}

QColor KeyboardHeatMap::textColour() const
{
    return m_dark ? QColor(235, 235, 235) : QColor(20, 20, 20);
}

QString KeyboardHeatMap::toolTipFor(int key) const
{
    // The test for a negative key has to come first: keyAt() returns -1 between keys, which must
    // not reach keys()[key].
    if (key < 0 || !keys()[key].counted)
        return {};
    const QString label = keyLabel(key, m_language);
    const QString name = label.isEmpty() ? QStringLiteral("Пробел") : label;
    const KeyTotals t = m_stats.keyTotals(m_language, key);
    if (t.presses == 0)
        return name + QStringLiteral(": нажатий нет");
    QString text = QStringLiteral("%1: нажатий %2, ошибок %3 (%4 %)")
                       .arg(name)
                       .arg(t.presses)
                       .arg(t.errors)
                       .arg(t.errorShare() * 100, 0, 'f', 1);
    // A key can have presses and no timed one; the mean is then left out.
    if (t.timed > 0)
        text += QStringLiteral(", среднее время %1 мс").arg(qRound(t.meanMs()));
    return text;
}

void KeyboardHeatMap::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), backgroundColour());
    const QColor border = m_dark ? QColor(120, 120, 120) : QColor(150, 150, 150);
    for (int k = 0; k < keyCount(); ++k) {
        const QRectF r = keyArea(k);
        p.setPen(border);
        p.setBrush(keyColour(k));
        p.drawRoundedRect(r, 4, 4);
        // Keys that are not counted get their label in the border colour, so they stand back. The
        // pen is set twice per key, as the outline and the label share it.
        p.setPen(keys()[k].counted ? textColour() : border);
        p.drawText(r, Qt::AlignCenter, keyLabel(k, m_language));
    }
}

bool KeyboardHeatMap::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(e);
        const QString text = toolTipFor(keyAt(help->pos()));
        // Hides the tip of the key the pointer has just left.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    // All other events must reach QWidget, which passes them on to handlers such as paintEvent().
    return QWidget::event(e);
}
