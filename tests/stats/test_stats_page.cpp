#include <QTest>

class TestStatspage : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestStatspage)
#include "test_stats_page.moc"
