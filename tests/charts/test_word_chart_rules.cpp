/*
 * Checks the rules of the word charts on points made by typed(). The speed and rhythm lists run in
 * parallel: the same index in both means the same typed word. oneWord picks the points of one word
 * out of both lists, describe flattens them to text for comparison, and the remaining tests cover
 * the chart title and the details of a point.
 */
#include "charts/WordChartRules.h"

#include <QTest>

namespace {

// Chart 1 as the typing session fills it: speed labelled by sequence number, rhythm by the word.
wordchart::Points typed(const QStringList &words)
{
    // The values carry the index: speed 102 and rhythm 52 belong to the third word, so a result
    // shows which points were picked.
    wordchart::Points p;
    for (int i = 0; i < words.size(); ++i) {
        p.speed.append({ 100 + i, QColor(Qt::blue), QString::number(i + 1) });
        p.rhythm.append({ 50 + i, QColor(Qt::darkGreen), words[i] });
    }
    return p;
}

QString describe(const QList<ChartPoint> &points)
{
    QStringList out;
    for (const ChartPoint &p : points)
        out.append(p.label + QLatin1Char('=') + QString::number(p.value));
    return out.join(QLatin1Char('|'));
}

} // namespace

class TestWordChartRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneWord_data();
    void oneWord();
    void titleHasALatinC();
    void details();
};

void TestWordChartRules::oneWord_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("speeds");
    QTest::addColumn<QString>("rhythms");

    // The word stands at indexes 0, 2 and 4. The number in the label counts its repetitions, not
    // its place in the exercise.
    QTest::newRow("a word typed three times") << QStringList { "кот", "дом", "кот", "лес", "кот" } << "кот"
                                              << "кот (1)=100|кот (2)=102|кот (3)=104"
                                              << "кот (1)=50|кот (2)=52|кот (3)=54";
    QTest::newRow("once") << QStringList { "кот", "дом" } << "дом"
                          << "дом (1)=101"
                          << "дом (1)=51";
    QTest::newRow("not typed") << QStringList { "кот" } << "дом"
                               << ""
                               << "";
    // "коты" begins with "кот" but must not match; only index 1 is picked.
    QTest::newRow("whole words only") << QStringList { "коты", "кот" } << "кот"
                                      << "кот (1)=101"
                                      << "кот (1)=51";
}

void TestWordChartRules::oneWord()
{
    QFETCH(QStringList, words);
    QFETCH(QString, word);
    const wordchart::Points chart1 = typed(words);
    // Speed points carry just a sequence number, so the word can be recognised only by the rhythm
    // labels.
    const wordchart::Points chart2 = wordchart::oneWord(chart1.speed, chart1.rhythm, word);
    QTEST(describe(chart2.speed), "speeds");
    QTEST(describe(chart2.rhythm), "rhythms");
}

void TestWordChartRules::titleHasALatinC()
{
    const QString title = wordchart::oneWordTitle(QStringLiteral("кот"));
    // The Latin letter looks the same as the Cyrillic one, so it is joined on separately to keep
    // it visible in the source.
    QCOMPARE(title,
        QStringLiteral("\"кот\" - ") + QLatin1Char('c')
            + QStringLiteral("корость набора слова в упражнении"));
    // Quote, three letters, quote and " - " take indexes 0 to 7, which puts the letter at 8.
    QCOMPARE(title.at(8).unicode(), ushort('c'));
    QCOMPARE(wordchart::wordOf(QStringLiteral("кот 150")), QStringLiteral("кот"));
}

void TestWordChartRules::details()
{
    const wordchart::Points p = typed({ "кот", "дом" });
    QCOMPARE(wordchart::pointDetails(p, 1), (QStringList { "", "Слово:  дом", "Скор.:  101", "Ритм.:  51" }));
    // Indexes start at 0, so 2 is just past the two points and gives an empty list.
    QCOMPARE(wordchart::pointDetails(p, 2), QStringList());
}

QTEST_GUILESS_MAIN(TestWordChartRules)
#include "test_word_chart_rules.moc"
