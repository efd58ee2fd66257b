/*
 * Checks how settings kept as INI text turn into colours, flags, bounded numbers and fonts, and
 * how colours and fonts are written back. Most tests parse a few lines into an IniFile, read them
 * through a SettingsReader and look at the value or at the SettingsValueError thrown. For bounded
 * integers, a number outside its range is pulled to the nearer bound, while text that is no int
 * throws.
 */
#include "settings/SettingsReader.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>
#include <limits>

class TestStoredValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void coloursAreBgrIntegers_data()
    {
        QTest::addColumn<qint32>("stored");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("light grey") << qint32(12632256) << QColor(0xc0, 0xc0, 0xc0);
        // 16711680 is 0xff0000 with blue in the high byte. Grey, green and white read the same in
        // either byte order, so among the plain colours this row alone would catch red and blue
        // being swapped.
        QTest::newRow("blue") << qint32(16711680) << QColor(Qt::blue);
        QTest::newRow("green") << qint32(65280) << QColor(Qt::green);
        QTest::newRow("white") << qint32(16777215) << QColor(Qt::white);
        // Negative values stand for system colours: this one is 0x80000005, top bit set. The
        // expected colour comes from the running palette because it depends on the desktop theme.
        QTest::newRow("window background")
            << qint32(-2147483643) << QGuiApplication::palette().color(QPalette::Base);
        QTest::newRow("window text") << qint32(-2147483640)
                                     << QGuiApplication::palette().color(QPalette::Text);
    }
    void coloursAreBgrIntegers()
    {
        QFETCH(qint32, stored);
        QFETCH(QColor, colour);
        QCOMPARE(StoredColour::toColour(stored), colour);
        // A QColor does not remember that it came from the palette, so a negative number cannot be
        // regained from it; plain colours must convert back exactly.
        if (stored >= 0)
            QCOMPARE(StoredColour::fromColour(colour), stored);
    }

    // The same text is read two ways: textFlag takes each value here except 0 as true, while flag
    // demands a number and throws for the rest.
    void flagsAndNumbers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("textFlag");
        QTest::addColumn<bool>("numberIsBad");
        QTest::newRow("0") << "0" << false << false;
        QTest::newRow("1") << "1" << true << false;
        QTest::newRow("yes") << "yes" << true << true;
        QTest::newRow("empty") << "" << true << true;
        QTest::newRow("-1") << "-1" << true << false;
    }
    void flagsAndNumbers()
    {
        QFETCH(QString, value);
        QFETCH(bool, textFlag);
        QFETCH(bool, numberIsBad);
        IniFile ini;
        ini.parse(QStringLiteral("[A]\r\nk=") + value + QStringLiteral("\r\n"));
        const SettingsReader r(ini);
        QCOMPARE(r.textFlag(u"A", u"k", false), textFlag);
        QCOMPARE(r.textFlag(u"A", u"missing", true), true);
        bool bad = false;
        try {
            // The result is dropped on purpose; what counts is whether the call throws.
            r.flag(u"A", u"k", false);
        } catch (const SettingsValueError &e) {
            bad = true;
            QVERIFY(e.message().contains(QLatin1Char('"') + value + QLatin1Char('"')));
        }
        QCOMPARE(bad, numberIsBad);
    }

    void fontGroupRoundTrip()
    {
        FontGroup g;
        g.font = QFont(QStringLiteral("Tahoma"));
        g.font.setPointSize(14);
        g.font.setItalic(true);
        g.text = QColor(Qt::red);
        g.background = QColor(Qt::yellow);
        IniFile ini;
        writeFontGroup(ini, u"MEMO", g, QStringLiteral("COLOREDIT0"));
        QCOMPARE(ini.value(u"MEMO", u"FONTITALIC"), QStringLiteral("1"));
        // Yellow is full red and full green without blue, so in BGR order it is 0x00ffff, stored
        // as the decimal text 65535.
        QCOMPARE(ini.value(u"MEMO", u"COLOREDIT0"), QString::number(0x00ffff));
        // The font name passed here differs from the one written, so Tahoma below can only have
        // come from the stored group.
        const FontGroup back = readFontGroup(SettingsReader(ini), u"MEMO",
            { QStringLiteral("Times New Roman"), -16, 12, 0, QStringLiteral("COLOREDIT0"), 0 });
        QCOMPARE(back.font.family(), QStringLiteral("Tahoma"));
        QCOMPARE(back.font.pointSize(), 14);
        QVERIFY(back.font.italic() && !back.font.bold());
        QCOMPARE(back.text, QColor(Qt::red));
        QCOMPARE(back.background, QColor(Qt::yellow));
    }

    // A number that arithmetic follows is read within its range; a value that is no number still
    // stops loading.
    void integerInRange_data()
    {
        constexpr int top = std::numeric_limits<int>::max();
        QTest::addColumn<QString>("line"); // empty: the key is missing
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("throws");
        QTest::newRow("in range") << "k=5" << 0 << 10 << 5 << false;
        QTest::newRow("at the lower end") << "k=-1" << -1 << 10 << -1 << false;
        QTest::newRow("below") << "k=-3" << 0 << 10 << 0 << false;
        QTest::newRow("above") << "k=11" << 0 << 10 << 10 << false;
        // With the upper bound one short of the int maximum, the result can still be incremented
        // without overflow: 2147483647 is read as 2147483646.
        QTest::newRow("int maximum") << "k=2147483647" << -1 << top - 1 << top - 1 << false;
        QTest::newRow("int minimum") << "k=-2147483648" << -1 << top - 1 << -1 << false;
        QTest::newRow("missing: the default") << "" << 0 << 10 << 7 << false;
        QTest::newRow("not a number") << "k=12x" << 0 << 10 << 0 << true;
        // One more than an int can hold fails as a number instead of being pulled to the bound,
        // even though the range reaches the int maximum.
        QTest::newRow("beyond int is no number") << "k=2147483648" << 0 << top << 0 << true;
    }
    void integerInRange()
    {
        QFETCH(QString, line);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, expected);
        QFETCH(bool, throws);
        IniFile ini;
        ini.parse(QStringLiteral("[A]\r\n") + line + QStringLiteral("\r\n"));
        const SettingsReader r(ini);
        try {
            // In the throwing rows the call leaves before the comparison, so their expected value
            // is never looked at.
            QCOMPARE(r.integer(u"A", u"k", 7, min, max), expected);
            QVERIFY(!throws);
        } catch (const SettingsValueError &e) {
            QVERIFY2(throws, qPrintable(e.message()));
            // Dropping the two characters of "k=" leaves the raw text, such as 12x, which the
            // exception must carry unchanged.
            QCOMPARE(e.value, line.mid(2));
        }
    }

    // Font sizes from a damaged file: the height's magnitude and the size written back stay in range.
    void fontGroupFromDamagedSizes_data()
    {
        // QFont reports -1 for the unit it was not set in, so each row also shows whether the size
        // was taken in points or in pixels.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("points") << "FONTSIZE=12\r\nFONTHEIGHT=-16" << 12 << -1;
        QTest::newRow("no size: pixels of the height") << "FONTSIZE=0\r\nFONTHEIGHT=-16" << -1 << 16;
        // The magnitude of the int minimum does not fit an int, so plain negation would overflow;
        // the result is held to 32767.
        QTest::newRow("height at int minimum") << "FONTSIZE=0\r\nFONTHEIGHT=-2147483648" << -1 << 32767;
        QTest::newRow("size at int maximum") << "FONTSIZE=2147483647" << 32767 << -1;
    }
    void fontGroupFromDamagedSizes()
    {
        QFETCH(QString, keys);
        IniFile ini;
        ini.parse(QStringLiteral("[MEMO]\r\n") + keys + QStringLiteral("\r\n"));
        const FontGroup g = readFontGroup(SettingsReader(ini), u"MEMO",
            { QStringLiteral("Tahoma"), -16, 12, 0, QStringLiteral("COLOREDIT0"), 0 });
        QTEST(g.font.pointSize(), "pointSize");
        QTEST(g.font.pixelSize(), "pixelSize");

        IniFile written;
        writeFontGroup(written, u"MEMO", g, QStringLiteral("COLOREDIT0"));
        // Both keys must be usable whichever unit the font has. In the pixel rows pointSize() is
        // -1, and that must not reach the file as FONTSIZE.
        QVERIFY(parseIniInt(written.value(u"MEMO", u"FONTHEIGHT")).value() < 0);
        QVERIFY(parseIniInt(written.value(u"MEMO", u"FONTSIZE")).value() > 0);
    }
};

QTEST_MAIN(TestStoredValues)
#include "test_stored_values.moc"
