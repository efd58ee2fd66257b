#include "keystats/KeyStats.h"
#include "keystats/widgets/KeyboardHeatMap.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>

namespace {

int key(const char *name)
{
    return keyboard::keyNamed(QLatin1StringView(name));
}

// «Ф» never wrong and quickest, «Ы» one error in ten, «В» half wrong and slowest, «А» never pressed.
struct MapRig
{
    KeyStats stats { nullptr };
    KeyboardHeatMap map { stats };

    MapRig()
    {
        stats.addLines({ "ru AC01 0 10 0 1000 10", "ru AC02 0 10 1 2000 10", "ru AC03 0 8 4 2400 8",
            "ru AC03 1 2 1 600 2" });
        map.resize(600, 200);
    }
};

} // namespace

class TestHeatMap : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The colour drawn on each key: green for good, yellow half way, red for bad, grey when
    // unpressed; deep colours on the dark scheme, pale ones on the light.
    void keyColours_data()
    {
        QTest::addColumn<bool>("meanTime");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<int>("hue");

        for (bool dark : { false, true }) {
            const char *scheme = dark ? "dark" : "light";
            QTest::addRow("errors, no error, %s", scheme) << false << dark << "AC01" << 120;
            QTest::addRow("errors, 10 %%, %s", scheme) << false << dark << "AC02" << 60;
            QTest::addRow("errors, 50 %% with Shift, %s", scheme) << false << dark << "AC03" << 0;
            QTest::addRow("errors, unpressed, %s", scheme) << false << dark << "AC04" << -1;
            QTest::addRow("time, fastest, %s", scheme) << true << dark << "AC01" << 120;
            QTest::addRow("time, between, %s", scheme) << true << dark << "AC02" << 60;
            QTest::addRow("time, slowest, %s", scheme) << true << dark << "AC03" << 0;
        }
    }
    void keyColours()
    {
        QFETCH(bool, meanTime);
        QFETCH(bool, dark);
        QFETCH(QString, keyName);
        QFETCH(int, hue);
        MapRig rig;
        rig.map.setMeasure(
            meanTime ? KeyboardHeatMap::Measure::MeanTime : KeyboardHeatMap::Measure::ErrorShare);
        rig.map.setDark(dark);
        const int k = keyboard::keyNamed(keyName);

        const QColor colour = rig.map.keyColour(k);
        QVERIFY2(qAbs(colour.hsvHue() - hue) <= 1, qPrintable(QString::number(colour.hsvHue())));
        QCOMPARE(colour.lightness() < 128, dark);

        // What the widget draws is that colour (away from the centred label and the rounded corner).
        const QImage image = rig.map.grab().toImage();
        const QRectF r = rig.map.keyArea(k);
        const QPoint inside = (r.topLeft() + QPointF(r.width() * 0.2, r.height() * 0.2)).toPoint();
        QCOMPARE(image.pixelColor(inside * image.devicePixelRatio()).rgb(), colour.rgb());
    }

    void hoverShowsTheFigures()
    {
        MapRig rig;
        rig.map.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.map));
        const QPoint centre = rig.map.keyArea(key("AC03")).center().toPoint();
        QHelpEvent help(QEvent::ToolTip, centre, rig.map.mapToGlobal(centre));
        QApplication::sendEvent(&rig.map, &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("В: нажатий 10, ошибок 5 (50.0 %), среднее время 300 мс"));
        QCOMPARE(rig.map.toolTipFor(key("AC04")), QStringLiteral("А: нажатий нет"));

        rig.map.setLanguage(keyboard::Language::English);
        QCOMPARE(rig.map.toolTipFor(key("AC03")), QStringLiteral("D: нажатий нет"));
    }
};

QTEST_MAIN(TestHeatMap)
#include "test_heat_map.moc"
