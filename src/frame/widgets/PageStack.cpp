/*
 * Holds the pages in a stack whose last entry is an empty widget, current until the first showing.
 * While that widget exists, a page choice is only remembered; setVisible(true) applies it, deletes
 * the blank and from then on choices act on the stack directly. Both size hints are computed from
 * the chosen or current page alone.
 */
#include "frame/widgets/PageStack.h"

PageStack::PageStack(QWidget *parent)
    : QStackedWidget(parent)
    , m_blank(new QWidget(this))
{
    addWidget(m_blank);
    // Another page has other sizes.
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

void PageStack::setPage(int index, QWidget *page)
{
    // The blank is not counted as a page. With only the blank present, index 2 gives pages = 0, so
    // placeholders go in at 0, 1 and 2 and the blank moves to 3.
    const int pages = m_blank ? count() - 1 : count();
    for (int i = pages; i <= index; ++i)
        insertWidget(i, new QWidget(this));
    // Taken before the insertion, which pushes the old widget to index + 1. removeWidget only
    // takes it out of the stack, hence the separate delete.
    QWidget *old = widget(index);
    insertWidget(index, page);
    removeWidget(old);
    delete old;
}

void PageStack::showPage(int index)
{
    if (m_blank)
        m_chosen = index;
    else
        setCurrentIndex(index);
}

int PageStack::currentPage() const
{
    return m_blank ? m_chosen : currentIndex();
}

void PageStack::setVisible(bool visible)
{
    if (visible && m_blank) {
        // The chosen page is shown before the stack's own layout places it.
        setCurrentIndex(m_chosen);
        removeWidget(m_blank);
        delete m_blank;
        // The null pointer is what switches the other methods to the live index. The blank stood
        // last, so removing it shifts no page's index.
        m_blank = nullptr;
    }
    QStackedWidget::setVisible(visible);
}

const QWidget *PageStack::shownPage() const
{
    return m_blank ? widget(m_chosen) : currentWidget();
}

QSize PageStack::sizeHint() const
{
    const QWidget *page = shownPage();
    if (!page)
        return QStackedWidget::sizeHint();
    QSize s = page->sizeHint().expandedTo(page->minimumSize());
    if (page->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
        s.setWidth(0);
    if (page->sizePolicy().verticalPolicy() == QSizePolicy::Ignored)
        s.setHeight(0);
    return s.grownBy(contentsMargins());
}

QSize PageStack::minimumSizeHint() const
{
    const QWidget *page = shownPage();
    if (!page)
        return QStackedWidget::minimumSizeHint();
    // What the layouts make of a page's own hints: an explicit minimum wins, a page that may not
    // shrink keeps its size hint.
    const QSizePolicy policy = page->sizePolicy();
    const QSize hint = page->minimumSizeHint();
    QSize s(0, 0);
    if (policy.horizontalPolicy() != QSizePolicy::Ignored)
        s.setWidth(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag
                ? hint.width()
                : qMax(hint.width(), page->sizeHint().width()));
    // With a minimum hint of 200 and a size hint of 300, a policy with ShrinkFlag gives 200, one
    // without it 300.
    if (policy.verticalPolicy() != QSizePolicy::Ignored)
        s.setHeight(policy.verticalPolicy() & QSizePolicy::ShrinkFlag
                ? hint.height()
                : qMax(hint.height(), page->sizeHint().height()));
    s = s.boundedTo(page->maximumSize());
    // Runs after the cap by the maximum, so an explicit minimum has the last word.
    if (page->minimumWidth() > 0)
        s.setWidth(page->minimumWidth());
    if (page->minimumHeight() > 0)
        s.setHeight(page->minimumHeight());
    // A widget without a layout reports a minimum hint of -1; it is raised to 0 before the margins
    // are added.
    return s.expandedTo(QSize(0, 0)).grownBy(contentsMargins());
}
