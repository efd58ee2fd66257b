/*
 * Draws each header section as two stacked cells and splits the mouse between them. Presses in the
 * upper row are kept from QHeaderView and become sortRowClicked on release, while the lower row
 * and the column edges keep the usual dragging and resizing. The flag m_pressInSortRow carries
 * that decision from the press through the moves to the release, so all three handlers have to
 * agree on it.
 */
#include "stats/widgets/StatsHeaderView.h"

#include "stats/StatsTableModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

StatsHeaderView::StatsHeaderView(int rowHeight, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_rowHeight(rowHeight)
{
    setSectionsMovable(true);
    setFirstSectionMovable(false);
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setStretchLastSection(false);
    // Lets a column be as narrow as 0 pixels; the style's own minimum would otherwise widen it.
    setMinimumSectionSize(0);
    setFixedHeight(2 * m_rowHeight);
}

QSize StatsHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(2 * m_rowHeight);
    return size;
}

QRect StatsHeaderView::sortCellRect(int logicalIndex) const
{
    return {sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), m_rowHeight};
}

QRect StatsHeaderView::headerCellRect(int logicalIndex) const
{
    return {sectionViewportPosition(logicalIndex), m_rowHeight, sectionSize(logicalIndex), height() - m_rowHeight};
}

void StatsHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid() || !model())
        return;
    // Each cell is painted as a complete header control of its own, because the base class would
    // draw one cell over the full height. The painter is saved and restored so that the first
    // cell's state does not leak into the second.
    const auto drawCell = [&](const QRect &cell, const QString &text, Qt::Alignment alignment) {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = cell;
        option.section = logicalIndex;
        option.text = text;
        option.textAlignment = alignment;
        option.position = QStyleOptionHeader::Middle;
        option.sortIndicator = QStyleOptionHeader::None;
        painter->save();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
    };
    const QRect upper(rect.left(), rect.top(), rect.width(), m_rowHeight);
    const QRect lower(rect.left(), rect.top() + m_rowHeight, rect.width(), rect.height() - m_rowHeight);
    const QString mark =
        logicalIndex == 0 ? QString() : model()->headerData(logicalIndex, orientation(), StatsTableModel::SortMarkRole).toString();
    drawCell(upper, mark, Qt::AlignLeft | Qt::AlignVCenter);
    // The fixed column is drawn from the left, the others centred.
    drawCell(lower, model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(),
             logicalIndex == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
}

bool StatsHeaderView::onSectionEdge(const QPoint &pos) const
{
    // Only right edges are tested, with the margin on both sides. A section at 100 that is 60 wide
    // has its edge at 160, so with a margin of 4 any x from 156 to 164 counts.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        const int edge = sectionViewportPosition(logical) + sectionSize(logical);
        if (qAbs(pos.x() - edge) <= margin)
            return true;
    }
    return false;
}

void StatsHeaderView::mousePressEvent(QMouseEvent *event)
{
    // Only the left button can resize, so a right press on an edge still counts as a sort click.
    const QPoint pos = event->position().toPoint();
    // The sort row takes clicks, not drags; its column edges still resize.
    m_pressInSortRow = inSortRow(pos) && !(event->button() == Qt::LeftButton && onSectionEdge(pos));
    if (m_pressInSortRow) {
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void StatsHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressInSortRow) {
        event->accept();
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void StatsHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressInSortRow) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the early returns below, so a cancelled click does not affect later mouse
    // moves.
    m_pressInSortRow = false;
    event->accept();
    const QPoint pos = event->position().toPoint();
    // Releasing outside the sort row cancels the click. The test for y below 0 is needed because
    // inSortRow checks only the lower limit.
    if (!inSortRow(pos) || pos.y() < 0)
        return;
    const int logical = logicalIndexAt(pos);
    // The column under the release counts, not the one pressed. This drops both the fixed column 0
    // and -1, which means no section.
    if (logical > 0)
        Q_EMIT sortRowClicked(logical, event->button());
}

void StatsHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second click in the sort row is one more click, not a request to fit the column.
    if (inSortRow(event->position().toPoint()) && !onSectionEdge(event->position().toPoint())) {
        // Sets the flag again, so the release that follows a double click is reported as a second
        // click.
        mousePressEvent(event);
        return;
    }
    QHeaderView::mouseDoubleClickEvent(event);
}
