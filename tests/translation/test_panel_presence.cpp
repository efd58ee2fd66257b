#include "translation/PanelPresence.h"
#include "translation/PictureWindowPlace.h"

#include <QTest>

// The translation panel's place in the lower panel: the heights of its two views and whether it is
// meant to be shown; and the picture window standing aside from the caret.
class TestPanelPresence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aViewOpensAtItsOwnHeight_data()
    {
        QTest::addColumn<int>("full"); // stored PANELHEIGHT (-1: none)
        QTest::addColumn<int>("compact"); // stored PANELHEIGHT1
        QTest::addColumn<bool>("onExecution");
        QTest::addColumn<int>("fullOpens");
        QTest::addColumn<int>("compactOpens");
        QTest::newRow("first start") << -1 << 225 << true << 150 << 225;
        QTest::newRow("heights of their own") << 300 << 40 << true << 300 << 40;
        QTest::newRow("too low to count: the first heights") << 19 << 0 << true << 150 << 20;
        QTest::newRow("just usable") << 20 << 20 << true << 20 << 20;
        QTest::newRow("another page: collapsed") << 300 << 40 << false << 0 << 0;
    }
    void aViewOpensAtItsOwnHeight()
    {
        QFETCH(int, full);
        QFETCH(int, compact);
        QFETCH(bool, onExecution);
        QFETCH(int, fullOpens);
        QFETCH(int, compactOpens);
        PanelPresence p;
        p.setHeight(false, full);
        p.setHeight(true, compact);
        QCOMPARE(p.openingHeight(false, onExecution), fullOpens);
        QCOMPARE(p.openingHeight(true, onExecution), compactOpens);
    }

    // What the screen did to the heights kept for the two views (full, compact), starting from 300
    // and 40; "full" or "compact" is the view on screen.
    void theScreenChangesTheKeptHeights_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("keptFull");
        QTest::addColumn<int>("keptCompact");
        QTest::addColumn<int>("opensAt"); // the height the view shown next opens at (-1: none)
        QTest::addColumn<bool>("wanted");
        QTest::newRow("dragged, full") << "remember" << false << 260 << 260 << 40 << -1 << true;
        QTest::newRow("dragged, compact") << "remember" << true << 60 << 300 << 60 << -1 << true;
        QTest::newRow("dragged below the minimum") << "remember" << false << 19 << 300 << 40 << -1 << true;
        QTest::newRow("to compact at 280") << "switch" << true << 280 << 280 << 40 << 40 << true;
        QTest::newRow("to full at 50") << "switch" << false << 50 << 300 << 50 << 300 << true;
        QTest::newRow("F9 took 270 from the full view")
            << "keyboard" << false << 270 << 270 << 40 << -1 << false;
        QTest::newRow("F9 took 55 from the compact view")
            << "keyboard" << true << 55 << 300 << 55 << -1 << false;
        QTest::newRow("F9 over a collapsed panel") << "keyboard" << false << 0 << 300 << 40 << -1 << false;
    }
    void theScreenChangesTheKeptHeights()
    {
        QFETCH(QString, step);
        QFETCH(bool, compact);
        QFETCH(int, height);
        QFETCH(int, keptFull);
        QFETCH(int, keptCompact);
        QFETCH(int, opensAt);
        QFETCH(bool, wanted);
        PanelPresence p;
        p.setWanted(true);
        p.setHeight(false, 300);
        p.setHeight(true, 40);
        int opened = -1;
        if (step == u"remember")
            p.remember(compact, height);
        else if (step == u"switch")
            opened = p.switchView(compact, height);
        else
            p.displacedByKeyboard(compact, height);
        QCOMPARE(p.height(false), keptFull);
        QCOMPARE(p.height(true), keptCompact);
        QCOMPARE(opened, opensAt);
        QCOMPARE(p.wanted(), wanted);
    }

    // Saving writes what is on screen and changes nothing: the full view kept at 300, the compact
    // one at 40 (a full view with no height of its own is written as -1).
    void savingWritesTheScreenAndKeepsTheHeights_data()
    {
        QTest::addColumn<int>("keptFull");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("shownHeight"); // of the view `compact` on screen; 0 when not shown
        QTest::addColumn<int>("stored");
        QTest::newRow("full shown at 270") << 300 << false << 270 << 270;
        QTest::newRow("full not shown") << 300 << false << 0 << 300;
        QTest::newRow("full shown below the minimum") << 300 << false << 10 << 300;
        QTest::newRow("full never had a height") << 0 << false << 0 << -1;
        QTest::newRow("compact shown at 33") << 300 << true << 33 << 33;
        QTest::newRow("compact not shown") << 300 << true << 0 << 40;
    }
    void savingWritesTheScreenAndKeepsTheHeights()
    {
        QFETCH(int, keptFull);
        QFETCH(bool, compact);
        QFETCH(int, shownHeight);
        QFETCH(int, stored);
        PanelPresence p;
        p.setHeight(false, keptFull);
        p.setHeight(true, 40);
        QCOMPARE(p.storedHeight(compact, shownHeight), stored);
        QCOMPARE(p.storedHeight(compact, shownHeight), stored);
        QCOMPARE(p.height(false), keptFull);
        QCOMPARE(p.height(true), 40);
    }

    void shownIsWhatTheExecutionPageShows_data()
    {
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<bool>("onExecution");
        QTest::addColumn<bool>("inLowerPanel");
        QTest::addColumn<bool>("stored");
        QTest::newRow("on screen") << false << true << true << true;
        QTest::newRow("wanted but taken by the picture") << true << true << false << false;
        QTest::newRow("another page, wanted") << true << false << false << true;
        QTest::newRow("another page, not wanted") << false << false << true << false;
    }
    void shownIsWhatTheExecutionPageShows()
    {
        QFETCH(bool, wanted);
        QFETCH(bool, onExecution);
        QFETCH(bool, inLowerPanel);
        QFETCH(bool, stored);
        PanelPresence p;
        p.setWanted(wanted);
        QCOMPARE(p.storedWanted(onExecution, inLowerPanel), stored);
        QCOMPARE(p.wanted(), wanted);
    }

    // The picture window 200×150 at (600, 300) over a main window at (100, 50), 1000 wide; the
    // input window's caret and the line after it.
    void thePictureWindowStandsAsideFromTheCaret_data()
    {
        QTest::addColumn<QPoint>("caretOnScreen");
        QTest::addColumn<int>("caretX"); // in the input window
        QTest::addColumn<int>("left"); // -1: it stays
        QTest::newRow("caret inside, left half: to the right edge") << QPoint(650, 350) << 100 << 900;
        QTest::newRow("caret inside, right half: to the left edge") << QPoint(650, 350) << 450 << 100;
        QTest::newRow("the line after the caret runs under it") << QPoint(400, 350) << 100 << 900;
        QTest::newRow("the caret's line reaches its top") << QPoint(650, 285) << 100 << 900;
        QTest::newRow("above it") << QPoint(650, 250) << 100 << -1;
        QTest::newRow("beside it, too far left") << QPoint(300, 350) << 100 << -1;
        QTest::newRow("beside it, right") << QPoint(850, 350) << 100 << -1;
    }
    void thePictureWindowStandsAsideFromTheCaret()
    {
        QFETCH(QPoint, caretOnScreen);
        QFETCH(int, caretX);
        QFETCH(int, left);
        const QRect window(600, 300, 200, 150);
        const QRect main(100, 50, 1000, 700);
        const auto moved = pictureplace::asideLeft(QRect(caretX, 10, 1, 18), caretOnScreen, 18, window, main);
        QCOMPARE(moved.value_or(-1), left);
    }
};

QTEST_MAIN(TestPanelPresence)
#include "test_panel_presence.moc"
