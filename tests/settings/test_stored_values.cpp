#include "settings/SettingsReader.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

class TestStoredValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void coloursAreBgrIntegers_data()
    {
        QTest::addColumn<qint32>("stored");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("light grey") << qint32(12632256) << QColor(0xc0, 0xc0, 0xc0);
        QTest::newRow("blue") << qint32(16711680) << QColor(Qt::blue);
        QTest::newRow("green") << qint32(65280) << QColor(Qt::green);
        QTest::newRow("white") << qint32(16777215) << QColor(Qt::white);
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
        if (stored >= 0)
            QCOMPARE(StoredColour::fromColour(colour), stored);
    }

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
        QCOMPARE(ini.value(u"MEMO", u"COLOREDIT0"), QString::number(0x00ffff));
        const FontGroup back = readFontGroup(SettingsReader(ini), u"MEMO",
            { QStringLiteral("Times New Roman"), -16, 12, 0, QStringLiteral("COLOREDIT0"), 0 });
        QCOMPARE(back.font.family(), QStringLiteral("Tahoma"));
        QCOMPARE(back.font.pointSize(), 14);
        QVERIFY(back.font.italic() && !back.font.bold());
        QCOMPARE(back.text, QColor(Qt::red));
        QCOMPARE(back.background, QColor(Qt::yellow));
    }
};

QTEST_MAIN(TestStoredValues)
#include "test_stored_values.moc"
