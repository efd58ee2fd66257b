/*
 * Shows two progress bars and a wait cursor while a long job runs. A bar gets its range and
 * position from setBar and then advances by stepBar, which stops at the maximum. Busy calls nest
 * through a depth counter, so the cursor returns only after as many setBusy(false) as
 * setBusy(true) calls.
 */
#include "stats/widgets/ProgressWindow.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

ProgressWindow::ProgressWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_upper(new QProgressBar(this)),
      m_lower(new QProgressBar(this))
{
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Прогресс"));
    // It only shows progress: the keyboard stays where the pupil is (a screen reader keeps its place,
    // and a finish leaves the focus on its result).
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_upper->setObjectName(QStringLiteral("ProgressBar1"));
    m_lower->setObjectName(QStringLiteral("ProgressBar2"));
    for (QProgressBar *bar : {m_upper, m_lower}) {
        bar->setRange(0, 1);
        bar->setValue(0);
        bar->setTextVisible(false);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_upper);
    layout->addWidget(m_lower);
    setFixedSize(320, 80);
}

ProgressWindow::~ProgressWindow()
{
    // Override cursors belong to the application and would outlive this window, so those still
    // held are given back.
    while (m_busyDepth > 0)
        setBusy(false);
}

void ProgressWindow::showProgress(const QString &caption)
{
    setWindowTitle(caption);
    // Only a hidden window is centred; one already up changes its caption without moving.
    if (isVisible())
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

void ProgressWindow::hideProgress()
{
    hide();
}

void ProgressWindow::setBar(Bar bar, int minimum, int maximum, int position)
{
    QProgressBar *target = barOf(bar);
    target->setRange(minimum, qMax(minimum, maximum));
    // QProgressBar ignores a value outside its range, so the position is clamped: 7 in 0..5
    // becomes 5.
    target->setValue(qBound(target->minimum(), position, target->maximum()));
}

void ProgressWindow::stepBar(Bar bar)
{
    QProgressBar *target = barOf(bar);
    if (target->value() < target->maximum())
        target->setValue(target->value() + 1);
}

void ProgressWindow::setBusy(bool busy)
{
    if (busy) {
        ++m_busyDepth;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busyDepth > 0) {
        --m_busyDepth;
        QGuiApplication::restoreOverrideCursor();
    }
}
