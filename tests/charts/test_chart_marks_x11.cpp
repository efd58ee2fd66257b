// Runs under a real X server (xvfb-run, the xcb platform), where a change repaints only the region
// asked for: what the screen shows is compared with the window drawn whole.
#include "app/AppFixture.h"
#include "charts/widgets/SeriesChart.h"
#include "charts/widgets/WordSpeedCharts.h"

#include <QCheckBox>
#include <QScreen>
#include <QTest>

class TestChartMarksX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // "Показать подписи" of the word speed window over speeds of four digits: every mark reaches the
    // screen whole, those above the points and the first point's at the left edge too.
    void valueMarksAreDrawnWhole()
    {
        AppFixture f;
        // Neither the finger gymnastics nor the news over the chart.
        f.folder.write(
            QStringLiteral("Sys/sys.ini"), "[APP]\r\nFILEVERSION=1865\r\n[GIMPAL]\r\nShowGimPal=0\r\n");
        MainWindow *w = f.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        TypingTimer &timer = part<TypingTimer>(w);
        const int speeds[] = { 1132, 1180, 1176, 1176, 1170, 1175 };
        for (int i = 0; i < 6; ++i) {
            timer.wordSpeedChart()->addPoint(
                WordSpeedChartModel::Series::Speed, { speeds[i], Qt::blue, QString::number(i + 1) });
            timer.wordSpeedChart()->addPoint(
                WordSpeedChartModel::Series::Rhythm, { 98, Qt::darkGreen, "фыва" });
        }
        WordSpeedWindow *window = wordSpeedWindowOf(w);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::qWait(200);
        auto *charts = window->findChild<WordSpeedCharts *>();
        QVERIFY(charts);
        QVERIFY(!charts->signsBox()->isChecked());
        QTest::mouseClick(
            charts->signsBox(), Qt::LeftButton, {}, QPoint(6, charts->signsBox()->height() / 2));
        QVERIFY(charts->signsBox()->isChecked());
        QTest::qWait(200);

        SeriesChart *chart = charts->wordsChart();
        const QPoint at = chart->mapTo(window, QPoint(0, 0));
        const QImage onScreen
            = window->screen()
                  ->grabWindow(window->winId(), at.x(), at.y(), chart->width(), chart->height())
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32);
        const QImage whole = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen.size(), whole.size());
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                differing += onScreen.pixel(x, y) != whole.pixel(x, y);
        QCOMPARE(differing, 0);
    }
};

QTEST_MAIN(TestChartMarksX11)
#include "test_chart_marks_x11.moc"
