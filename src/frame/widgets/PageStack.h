#pragma once

#include <QStackedWidget>

// The main window's pages, one on screen at a time.
//
// Until the window is first shown no page is: a page chosen before (the first page, then the one
// the saved settings choose) waits, so a page the pupil will not see first is neither polished
// into a layout nor measured. And only the page on screen counts for the sizes the window's
// layout asks for: a page not shown is not measured (its fonts loaded, its texts shaped) until it
// is shown, and the window is not held to the minimum of a page the pupil does not see.
class PageStack : public QStackedWidget
{
public:
    explicit PageStack(QWidget *parent = nullptr);

    // Puts a page at an index, in place of whatever stood there.
    void setPage(int index, QWidget *page);
    void showPage(int index);
    int currentPage() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setVisible(bool visible) override;

private:
    const QWidget *shownPage() const;

    // Current until the first showing, after the pages.
    QWidget *m_blank = nullptr;
    int m_chosen = 0;
};
