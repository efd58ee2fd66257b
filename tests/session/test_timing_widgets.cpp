/*
 * Drives the speedometer and the information panel and checks what they show. Values enter a
 * TypingTimer, through its setters or through keys played by TimingRig on a manual clock, and come
 * out in child widgets found by object name, so the tests hold as long as the widgets follow the
 * timer. Questions go to ScriptedPrompts, whose answer has to be pushed before the action that
 * asks. The form and visibility tests work the widgets' own actions and buttons, with the window
 * shown so that visibility and height can be read.
 */
#include "TimingRig.h"
#include "platform/ScriptedPrompts.h"
#include "session/widgets/InfoPanel.h"
#include "session/widgets/Speedometer.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

class TestTimingWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ownReferenceSpeed_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("label");
        QTest::newRow("300") << QVariant(QStringLiteral("300")) << 300 << "300";
        QTest::newRow("2000") << QVariant(QStringLiteral("2000")) << 2000 << "2000";
        // A refused answer does not leave the earlier 150 in place: the speed goes to 0, which the
        // label shows as the average.
        QTest::newRow("2500 refused") << QVariant(QStringLiteral("2500")) << 0 << "средняя";
        QTest::newRow("0 refused") << QVariant(QStringLiteral("0")) << 0 << "средняя";
        QTest::newRow("negative refused") << QVariant(QStringLiteral("-5")) << 0 << "средняя";
        QTest::newRow("not a number") << QVariant(QStringLiteral("быстро")) << 0 << "средняя";
        // An empty string and an invalid QVariant, the cancelled question, both keep the 150 set
        // before the question.
        QTest::newRow("empty answer keeps") << QVariant(QString()) << 150 << "150";
        QTest::newRow("cancel keeps") << QVariant() << 150 << "150";
    }
    void ownReferenceSpeed()
    {
        QFETCH(QVariant, answer);
        QFETCH(int, speed);
        QFETCH(QString, label);
        TimingRig rig;
        ScriptedPrompts prompts;
        Speedometer gauge(&rig.timer, &prompts);
        rig.timer.setAvgSpeedColor(150);

        prompts.push(answer);
        gauge.findChild<QAction *>(QStringLiteral("N271"))->trigger();

        QCOMPARE(prompts.records().size(), 1);
        QCOMPARE(prompts.records()[0].text, QStringLiteral("Задайте скорость числом > 0"));
        QCOMPARE(rig.timer.avgSpeedColor(), speed);
        QCOMPARE(gauge.findChild<QLabel *>(QStringLiteral("LabelProgBar"))->text(), label);
        // The check marks follow the resulting speed, not the action clicked: after a refused 2500
        // the mark is on N270 although N271 was triggered.
        QCOMPARE(gauge.findChild<QAction *>(QStringLiteral("N271"))->isChecked(), speed > 0);
        QCOMPARE(gauge.findChild<QAction *>(QStringLiteral("N270"))->isChecked(), speed == 0);

        gauge.findChild<QAction *>(QStringLiteral("N270"))->trigger();
        QCOMPARE(rig.timer.avgSpeedColor(), 0);
        QCOMPARE(
            gauge.findChild<QLabel *>(QStringLiteral("LabelProgBar"))->text(), QStringLiteral("средняя"));
        QVERIFY(gauge.findChild<QAction *>(QStringLiteral("N270"))->isChecked());
    }

    void speedometerShowsTheTimersBars()
    {
        TimingRig rig;
        ScriptedPrompts prompts;
        // Declared after rig and prompts, so it deletes the gauge, its child, while the timer and
        // the prompts the gauge points to still exist.
        QWidget page;
        auto *gauge = new Speedometer(&rig.timer, &prompts, &page);
        page.resize(1000, 100);
        page.show();
        QVERIFY(!gauge->isVisible());
        QCOMPARE(gauge->height(), 0);

        gauge->showAction()->setChecked(true);
        QVERIFY(gauge->isVisible());
        // The page has no layout, so the test gives the width itself and keeps the height the
        // gauge has chosen.
        gauge->setGeometry(0, 0, 1000, gauge->height());
        QCOMPARE(gauge->height(), 12);
        auto *left = gauge->findChild<GaugeBar *>(QStringLiteral("CGauge1_1"));
        auto *middle = gauge->findChild<GaugeBar *>(QStringLiteral("CGauge1_2"));
        auto *right = gauge->findChild<GaugeBar *>(QStringLiteral("CGauge1_3"));
        // The outer bars get 330 each of the 1000 and the middle one the remaining 340, so the
        // three meet without a gap.
        QCOMPARE(left->geometry(), QRect(0, 0, 330, 12));
        QCOMPARE(middle->geometry(), QRect(330, 0, 340, 12));
        QCOMPARE(right->geometry(), QRect(670, 0, 330, 12));

        rig.timer.setAverageSpeedText(QStringLiteral("200"));
        rig.timer.setAvgSpeedColor(200); // keys at 200 ms: 300 / 200 = 1.5
        rig.key(QLatin1Char('a'));
        // Ten keys, the first and nine more, spread over 1.8 s; no gap comes near the 3.8 s after
        // which the rig fires the pause.
        rig.type(QString(9, QLatin1Char('a')), 200);
        QCOMPARE(left->bar(), rig.timer.speedometer().bars[0]);
        QCOMPARE(middle->bar().percent, 100);
        QCOMPARE(right->bar().percent, 75);
        QCOMPARE(right->bar().fill, QColor(255, 0, 0));

        gauge->showAction()->setChecked(false);
        QVERIFY(!gauge->isVisible());
        QCOMPARE(gauge->height(), 0);
    }

    void infoPanelShowsTheTexts()
    {
        TimingRig rig;
        InfoPanel panel(&rig.timer);
        auto label = [&](const char *name) { return panel.findChild<QLabel *>(QLatin1String(name)); };
        QCOMPARE(panel.objectName(), QStringLiteral("PanelSt"));
        QCOMPARE(label("Label1")->text(), QStringLiteral("Время:"));
        QCOMPARE(label("Label16")->text(), QStringLiteral("Средняя ритмичноcть:"));
        QCOMPARE(label("LabelSc")->toolTip(),
            QStringLiteral("Скорость набора символа (для пробела покажет скорость набора слова)"));
        QCOMPARE(label("LabelSS")->toolTip(),
            QStringLiteral("Количество знаков в минуту при наборе всего текста"));
        QCOMPARE(label("LabelKSs")->text(), QStringLiteral("00000"));
        QCOMPARE(label("LabelScn")->text(), QString()); // cleared at start

        // Restored from the settings
        rig.timer.setTimeText(QStringLiteral("01:02:03"));
        rig.timer.setWordCountText(QStringLiteral("12"));
        QCOMPARE(label("LabelVr")->text(), QStringLiteral("01:02:03"));
        QCOMPARE(label("LabelKSt")->text(), QStringLiteral("12"));

        // Starts the count at 61 s. The three keys below take 400 ms, less than the second to a
        // tick, so the time still reads 00:01:01.
        rig.timer.setTypingSeconds(61);
        rig.key(QLatin1Char('a'));
        rig.wait(200);
        rig.key(QLatin1Char('b'));
        rig.wait(200);
        rig.key(QLatin1Char('c'));
        QCOMPARE(label("LabelVr")->text(), QStringLiteral("00:01:01"));
        // A 200 ms gap is 60000 / 200 = 300 characters a minute, and two equal gaps give the full
        // rhythm of 100.
        QCOMPARE(label("LabelSc")->text(), QStringLiteral("300"));
        QCOMPARE(label("LabelScn")->text(), QStringLiteral("(отлично)"));
        QCOMPARE(label("LabelRt")->text(), QStringLiteral("100"));
        QCOMPARE(label("LabelSR")->text(), QStringLiteral("100"));
        // 240 / 61 is about 3.93; the fraction is dropped, not rounded to 4.
        QCOMPARE(label("LabelSS")->text(), QStringLiteral("3")); // (3 + 1) * 60 / 61 s

        panel.setErrorsText(QStringLiteral("3"));
        panel.setErrorsRed(true);
        QCOMPARE(label("LabelEr")->text(), QStringLiteral("3"));
        QCOMPARE(label("LabelEr")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        panel.setErrorsRed(false);
        // The normal colour depends on the palette in use, so the test asks just that the red is
        // gone.
        QVERIFY(label("LabelEr")->palette().color(QPalette::WindowText) != QColor(255, 0, 0));
    }

    void infoPanelSwitchesForm()
    {
        TimingRig rig;
        QWidget window;
        auto *panel = new InfoPanel(&rig.timer, &window);
        (new QVBoxLayout(&window))->addWidget(panel);
        window.resize(1300, 200);
        window.show();
        auto label = [&](const char *name) { return panel->findChild<QLabel *>(QLatin1String(name)); };
        auto button = [&](const char *name) { return panel->findChild<QToolButton *>(QLatin1String(name)); };
        // Taken before the first switch, as the small form's height depends on the fonts in use;
        // the way back must give the same hint.
        const int smallHeight = panel->sizeHint().height();

        QTest::mouseClick(button("SpeedButtonSt1"), Qt::LeftButton);
        QVERIFY(panel->isBig());
        QCOMPARE(panel->height(), 86);
        const QFont caption = label("Label15")->font();
        QCOMPARE(caption.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(caption.pointSize(), 14);
        QVERIFY(caption.bold());
        const QFont value = label("LabelSS")->font();
        QCOMPARE(value.family(), QStringLiteral("Tahoma"));
        QCOMPARE(value.pointSize(), 12);
        QVERIFY(value.bold());

        QTest::mouseClick(button("SpeedButtonSt2"), Qt::LeftButton);
        QVERIFY(!panel->isBig());
        QCOMPARE(label("Label15")->font(), panel->font());
        QCOMPARE(panel->sizeHint().height(), smallHeight);

        // A narrow window withdraws the switch and returns to the small form.
        panel->bigPanelAction()->setChecked(true);
        panel->setSwitchOffered(false);
        QVERIFY(!panel->isBig());
        QVERIFY(!button("SpeedButtonSt1")->isVisible());
        QVERIFY(!button("SpeedButtonSt2")->isVisible());
        // With the switch withdrawn, checking the action again must not bring the large form back.
        panel->bigPanelAction()->setChecked(true);
        QVERIFY(!panel->isBig());
        QCOMPARE(label("Label15")->font(), panel->font());
    }
};

QTEST_MAIN(TestTimingWidgets)
#include "test_timing_widgets.moc"
