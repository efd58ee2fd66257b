/*
 * Shows the drill as a one-column table, the heading in row 0 and position p in row p + 1. The
 * drill holds the rows and the answer: its rowsChanged runs refresh, which fills the cells from
 * it, and a click goes out as positionClicked without changing the drill here. If measureRows is
 * called while the grid is hidden, the heights wait for showEvent.
 */
#include "drill/widgets/ChoiceGrid.h"

#include "drill/TranslationDrill.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>

ChoiceGrid::ChoiceGrid(TranslationDrill *drill, QWidget *parent)
    : QTableWidget(TranslationDrill::Positions + 1, 1, parent)
    , m_drill(drill)
{
    setObjectName(QStringLiteral("StringGridSelPer"));
    setFocusPolicy(Qt::ClickFocus); // no tab stop
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
    // Made once here, since refresh uses the items without a null check.
    for (int r = 0; r <= TranslationDrill::Positions; ++r)
        setItem(r, 0, new QTableWidgetItem);
    item(0, 0)->setFlags(Qt::ItemIsEnabled);
    item(0, 0)->setText(QStringLiteral("Выбрать перевод: (Ctrl+№)"));
    setRowHeight(0, 16);
    for (int r = 1; r <= TranslationDrill::Positions; ++r)
        setRowHeight(r, 18);
    connect(m_drill, &TranslationDrill::rowsChanged, this, &ChoiceGrid::refresh);
}

void ChoiceGrid::setDarkScheme(bool dark)
{
    m_dark = dark;
    refresh();
}

void ChoiceGrid::measureRows()
{
    // Measuring loads the font; a grid not on screen does it when it is shown.
    m_rowsMeasured = isVisible();
    if (m_rowsMeasured)
        setRowHeights();
}

void ChoiceGrid::setRowHeights()
{
    // A height of 15 gives 21 for the heading and 24 for the positions.
    const int h = QFontMetrics(font()).boundingRect(QStringLiteral("ASФЫЩ")).height();
    setRowHeight(0, h + 6);
    for (int r = 1; r <= TranslationDrill::Positions; ++r)
        setRowHeight(r, h + 9);
}

void ChoiceGrid::refresh()
{
    QTableWidgetItem *head = item(0, 0);
    if (!m_drill->drillWord().isEmpty() || m_drill->correctRow() >= 0)
        head->setText(m_drill->heading());
    head->setForeground(m_dark ? Qt::white : Qt::black);
    head->setBackground(palette().button());

    // A word without a right position gets no marks, even after a pick.
    const bool marked = m_drill->choiceMade() && m_drill->correctRow() >= 0;
    for (int p = 0; p < TranslationDrill::Positions; ++p) {
        QTableWidgetItem *cell = item(p + 1, 0);
        cell->setText(m_drill->rowText(p));
        // Starting from the grid's own font wipes the bold and strike-out of the last answer.
        QFont f = font();
        QBrush colour = palette().text();
        if (marked && p == m_drill->correctRow()) {
            colour = m_dark ? QBrush(Qt::yellow) : QBrush(Qt::red);
            f.setBold(p == m_drill->choice());
        }
        if (marked && p == m_drill->choice() && p != m_drill->correctRow())
            f.setStrikeOut(true);
        cell->setFont(f);
        cell->setForeground(colour);
    }
}

void ChoiceGrid::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    // The rows' text colour is taken from the palette when they are filled.
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

void ChoiceGrid::showEvent(QShowEvent *event)
{
    QTableWidget::showEvent(event);
    // False only after measureRows ran on a hidden grid.
    if (!m_rowsMeasured)
        setRowHeights();
    m_rowsMeasured = true;
}

void ChoiceGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    // rowAt gives -1 below the last row; the test for 1 and up drops that and the heading, and row
    // 3 becomes position 2.
    const int row = rowAt(event->position().toPoint().y());
    if (event->button() == Qt::LeftButton && row >= 1)
        Q_EMIT positionClicked(row - 1);
}
