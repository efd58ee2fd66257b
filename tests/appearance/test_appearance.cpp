/*
 * Checks how the colour scheme and the colours of the typing windows depend on each other, without
 * opening a window. An Appearance object holds the scheme and the colours per window, and the
 * tests change it through its setters and read the result from font(). The last test needs no
 * object: it asks the static look() for the colours of a named role in a light or dark scheme.
 */
#include "appearance/Appearance.h"

#include <QSignalSpy>
#include <QTest>

class TestAppearance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A background chosen in one scheme belongs to that scheme: switching away and back restores it.
    void backgroundIsRememberedPerScheme_data()
    {
        QTest::addColumn<bool>("chosenInDark");
        QTest::addColumn<int>("window");
        QTest::newRow("hint, dark") << true << int(Appearance::Window::Hint);
        QTest::newRow("hint, light") << false << int(Appearance::Window::Hint);
        QTest::newRow("input, dark") << true << int(Appearance::Window::Input);
    }
    // Sets a colour in one scheme, visits the other and comes back. The visit must show the
    // standard colour of the other scheme, so the chosen one neither leaks across nor gets lost.
    void backgroundIsRememberedPerScheme()
    {
        QFETCH(bool, chosenInDark);
        QFETCH(int, window);
        const auto w = Appearance::Window(window);
        Appearance a;
        a.applyFirstRunState();
        a.chooseScheme(chosenInDark);
        const QColor chosen(10, 120, 30);
        a.setBackground(w, chosen);
        a.chooseScheme(!chosenInDark);
        const ColourSchemes standard;
        // The standard colours are indexed 0 for light and 1 for dark. A colour chosen in dark is
        // therefore checked against entry 0 while light is in use.
        const QColor other = w == Appearance::Window::Hint ? standard.hintBackground[chosenInDark ? 0 : 1]
                                                          : standard.inputBackground[chosenInDark ? 0 : 1];
        QCOMPARE(a.font(w).background, other);
        a.chooseScheme(chosenInDark);
        QCOMPARE(a.font(w).background, chosen);
    }

    // Choosing a scheme gives the typing windows its colour set; the flag loaded at start does not.
    void choiceRecoloursTheWindowsTheLoadedFlagDoesNot()
    {
        Appearance a;
        a.applyFirstRunState();
        QSignalSpy chosen(&a, &Appearance::schemeChosen);
        // Only the flag changes here: the input background stays white and no signal is sent. The
        // chooseScheme(true) below must recolour even though the flag is already true.
        a.setDark(true);
        QCOMPARE(a.font(Appearance::Window::Input).background, QColor(Qt::white));
        QCOMPARE(chosen.count(), 0);
        a.chooseScheme(true);
        QCOMPARE(a.font(Appearance::Window::Input).background, QColor(Qt::black));
        QCOMPARE(a.font(Appearance::Window::Hint).text, QColor(Qt::white));
        QCOMPARE(a.font(Appearance::Window::Description).background, QColor(0xc0, 0xc0, 0xc0));
        QCOMPARE(chosen.count(), 1);
        // Choosing the scheme in use again still recolours.
        a.chooseScheme(true);
        QCOMPARE(chosen.count(), 2);
    }

    void rolesByScheme_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("fixedCells");
        // An invalid QColor stands for "leave the platform's colour", and two invalid colours
        // compare equal.
        const QColor platform;
        const QColor grey(0x80, 0x80, 0x80);
        const QColor silver(0xc0, 0xc0, 0xc0);
        QTest::newRow("panel, light") << "panel" << false << platform << platform << platform;
        QTest::newRow("panel, dark") << "panel" << true << grey << platform << grey;
        QTest::newRow("sheet, light") << "sheet" << false << QColor(Qt::white) << platform << platform;
        QTest::newRow("sheet, dark") << "sheet" << true << silver << platform << grey;
        QTest::newRow("short field, dark") << "shortField" << true << QColor(Qt::black) << QColor(Qt::yellow)
                                           << QColor(Qt::black);
        QTest::newRow("memo, light") << "floatingMemo" << false << QColor(0xff, 0xff, 0x8e) << QColor(Qt::black)
                                     << QColor(0xff, 0xff, 0x8e);
        QTest::newRow("values, dark") << "infoValue" << true << QColor(Qt::black) << QColor(0x40, 0x80, 0xff)
                                      << QColor(Qt::black);
    }
    void rolesByScheme()
    {
        QFETCH(QString, role);
        QFETCH(bool, dark);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QFETCH(QColor, fixedCells);
        const Appearance::Look look = Appearance::look(role, dark);
        // The colours alone would not prove that the role was found, since the light panel expects
        // three unset ones.
        QVERIFY(look.known);
        QCOMPARE(look.background, background);
        QCOMPARE(look.text, text);
        // Fixed cells take the button colour only where the role has its own, otherwise the
        // background. The flag is needed because that button colour may itself be unset: the light
        // sheet is white but leaves its fixed cells to the platform.
        QCOMPARE(look.ownButton ? look.button : look.background, fixedCells);
    }
};

QTEST_MAIN(TestAppearance)
#include "test_appearance.moc"
