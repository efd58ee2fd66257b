// On a real X server with no window manager, as on a bare kiosk or a test machine: the window is
// mapped at the size the game is made for, takes the keys, and F11 gives it the whole screen and
// takes it back.
#include "GameFixture.h"

#include <QScreen>

class TestTirogonScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fullScreenWithoutAWindowManager()
    {
        GameFixture f;
        TirogonWindow *w = f.open();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTRY_COMPARE(w->geometry().size(), QSize(TirogonWindow::DefaultWidth, TirogonWindow::DefaultHeight));
        const QRect normal = w->geometry();

        QTest::keyClick(w, Qt::Key_F11);
        const QRect screen = w->screen()->geometry();
        QTRY_COMPARE(w->geometry(), screen);
        // A game on the whole screen: the targets' field grows with it.
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(w->mode(), TirogonWindow::Mode::Playing);
        const TirogonGame::Target first = w->game()->targets().first();
        QVERIFY(screen.contains(w->targetRect(first).toAlignedRect()));
        QTest::keyClick(w, Qt::Key_Escape);

        QTest::keyClick(w, Qt::Key_F11);
        QTRY_COMPARE(w->geometry().size(), normal.size());
        QCOMPARE(w->mode(), TirogonWindow::Mode::Paused);
    }
};

QTEST_MAIN(TestTirogonScreen)
#include "test_tirogon_screen.moc"
