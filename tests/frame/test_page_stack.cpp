// The main window's pages: no page is shown or measured before the window is, and only the page
// on screen counts for the window's sizes.
#include "frame/widgets/PageStack.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A page that counts the showings and measurings it gets.
class Probe : public QWidget
{
public:
    explicit Probe(QSize minimum)
        : m_minimum(minimum)
    { }
    QSize sizeHint() const override
    {
        ++measured;
        return m_minimum + QSize(10, 10);
    }
    QSize minimumSizeHint() const override
    {
        ++measured;
        return m_minimum;
    }
    mutable int measured = 0;
    int shown = 0;

protected:
    void showEvent(QShowEvent *) override { ++shown; }

private:
    QSize m_minimum;
};

} // namespace

class TestPageStack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyTheChosenPageIsShownAndMeasured()
    {
        QWidget window;
        auto *stack = new PageStack(&window);
        (new QVBoxLayout(&window))->addWidget(stack);
        // Pages come in any order; a later one replaces an earlier one at its place.
        auto *statistics = new Probe(QSize(900, 50));
        auto *exercise = new Probe(QSize(300, 50));
        auto *execution = new Probe(QSize(400, 60));
        stack->setPage(2, statistics);
        stack->setPage(0, new QLabel(QStringLiteral("заглушка")));
        QPointer<QWidget> replaced = stack->widget(0);
        stack->setPage(0, exercise);
        stack->setPage(1, execution);
        QVERIFY(replaced.isNull());
        QCOMPARE(stack->currentPage(), 0);
        stack->showPage(0);
        stack->showPage(1); // the saved page, chosen before the window is shown
        QCOMPARE(stack->currentPage(), 1);
        QCOMPARE(exercise->shown + statistics->shown + execution->shown, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(stack->count(), 3);
        QCOMPARE(stack->currentWidget(), execution);
        QCOMPARE(execution->shown, 1);
        QCOMPARE(execution->geometry(), stack->rect());
        QCOMPARE(exercise->shown + statistics->shown, 0);
        QCOMPARE(exercise->measured + statistics->measured, 0);
        QCOMPARE(window.minimumSizeHint().width() < 900, true);

        // Another page is measured when it is shown, and the window follows its minimum.
        stack->showPage(2);
        QCOMPARE(stack->currentPage(), 2);
        QTRY_COMPARE(window.minimumSizeHint().width() >= 900, true);
        QCOMPARE(statistics->shown, 1);
        QVERIFY(statistics->measured > 0);
        QTRY_COMPARE(statistics->geometry(), stack->rect());
        QCOMPARE(exercise->measured, 0);
    }
};

QTEST_MAIN(TestPageStack)
#include "test_page_stack.moc"
