/*
 * Checks that chart numbers survive the way to text and back, and that the settings object signals
 * real changes only.
 */
#include "charts/ChartSettings.h"

#include <QSignalSpy>
#include <QTest>

class TestChartSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readDecimal_data();
    void readDecimal();
    void decimalTextReadsBack();
    void changedOnlyOnAChange();
};

void TestChartSettings::readDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");

    QTest::newRow("decimal comma") << "12,5" << true << 12.5;
    QTest::newRow("decimal point") << "-0.2" << true << -0.2;
    QTest::newRow("whole") << "25" << true << 25.0;
    QTest::newRow("the absent-key marker") << "xxx" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

// Text that is not a number gives an empty optional rather than 0, so a missing value cannot pass
// for a real zero.
void TestChartSettings::readDecimal()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    const std::optional<double> read = ChartSettings::readDecimal(text);
    QCOMPARE(read.has_value(), number);
    if (read)
        QCOMPARE(*read, value);
}

void TestChartSettings::decimalTextReadsBack()
{
    // -99 is not among the values, so a failed read shows up as a mismatch. 1234567.25 would fail
    // if the text kept only six digits.
    for (double v : { -1.2, -0.2, 4.0, 29.2, 1234567.25 })
        QCOMPARE(ChartSettings::readDecimal(ChartSettings::decimalText(v)).value_or(-99), v);
}

void TestChartSettings::changedOnlyOnAChange()
{
    // The first three calls repeat the initial values and must stay silent; the next two differ
    // and send one signal each.
    ChartSettings s;
    QSignalSpy changed(&s, &ChartSettings::changed);
    s.setAxisRange({ 0, 25 });
    s.setSignShow(true);
    s.setCountX(QStringLiteral("25"));
    QCOMPARE(changed.size(), 0);
    s.setAxisRange({ 5, 30 });
    s.setWordTurnX(true);
    QCOMPARE(changed.size(), 2);
}

QTEST_GUILESS_MAIN(TestChartSettings)
#include "test_chart_settings.moc"
