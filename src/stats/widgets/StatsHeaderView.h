#pragma once

#include <QHeaderView>

// The two fixed rows of the statistics grid as one horizontal header: the upper half is
// the sort row (its marks drawn from the left, clicks reported by sortRowClicked), the
// lower half the header row (centred texts; dragging it moves the column).
class StatsHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit StatsHeaderView(int rowHeight, QWidget *parent = nullptr);

    int rowHeight() const { return m_rowHeight; }
    // The sort-row cell of a logical section, in header coordinates.
    QRect sortCellRect(int logicalIndex) const;
    QRect headerCellRect(int logicalIndex) const;

Q_SIGNALS:
    void sortRowClicked(int logicalIndex, Qt::MouseButton button);

protected:
    QSize sizeHint() const override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool inSortRow(const QPoint &pos) const { return pos.y() < m_rowHeight; }
    bool onSectionEdge(const QPoint &pos) const;

    int m_rowHeight;
    bool m_pressInSortRow = false;
};
