/*
 * Checks a word list compiled into the program against fixed expectations. initTestCase loads the
 * resource once and keeps the raw lines beside the parsed entries; the later slots just read the
 * two lists, so index i means the same line in both. The tests pin the length, the falling order
 * of the counts, the opening lines and the number of entries at the three lowest counts.
 */
#include <QFile>
#include <QSet>
#include <QTest>

// The frequent words list built into the program as a resource.
class TestFrequentWords : public QObject
{
    Q_OBJECT

private:
    struct Entry
    {
        QString word;
        int count = 0;
    };

    QList<Entry> m_entries;
    QStringList m_lines;

private Q_SLOTS:
    void initTestCase()
    {
        // The list lives in the static stats library; nothing there references it yet.
        Q_INIT_RESOURCE(frequent_words);
        QFile file(QStringLiteral(":/stats/frequent_words.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : m_lines) {
            // Two blanks part the word from its count: "и  1791" gives gap 1, so the word is
            // left(1) and the number starts at 3. A line without them gives -1, which the check
            // below rejects together with an empty word.
            const qsizetype gap = line.indexOf(QStringLiteral("  "));
            bool ok = false;
            Entry e{line.left(gap), line.mid(gap + 2).toInt(&ok)};
            QVERIFY2(gap > 0 && ok && !e.word.contains(QLatin1Char(' ')), qPrintable(line));
            m_entries.append(e);
        }
    }

    void hasItsSizeAndOrder()
    {
        QCOMPARE(m_entries.size(), 2237);
        for (qsizetype i = 1; i < m_entries.size(); ++i)
            QVERIFY2(m_entries.at(i).count <= m_entries.at(i - 1).count, qPrintable(m_lines.at(i)));
        // The counts never rise, so the last one is also the smallest in the list.
        QCOMPARE(m_entries.constLast().count, 3);
        // A set drops repeats, so equal sizes mean that no word is listed twice.
        QSet<QString> words;
        for (const Entry &e : m_entries)
            words.insert(e.word);
        QCOMPARE(words.size(), m_entries.size());
    }

    void startsWithTheFortyGivenWords()
    {
        const QStringList head = {
            "и  1791", "в  1510", "я  997", "на  729", "не  693", "что  689", "с  579", "то  416", "а  381",
            "как  377", "все  374", "по  302", "у  290", "мне  289", "из  280", "ты  252", "это  248",
            "меня  237", "за  222", "он  211", "к  195", "ещё  193", "о  186", "мы  183", "или  181",
            "они  174", "так  173", "уже  164", "бы  159", "от  152", "же  150", "его  147", "но  144",
            "да  143", "их  131", "для  127", "ну  126", "очень  124", "там  117", "вот  114"};
        QCOMPARE(m_lines.mid(0, 40), head);
    }

    void endsInBandsOfSmallCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("entries");
        QTest::newRow("3") << 3 << 744;
        QTest::newRow("4") << 4 << 367;
        QTest::newRow("5") << 5 << 250;
    }

    void endsInBandsOfSmallCounts()
    {
        QFETCH(int, count);
        QFETCH(int, entries);
        const auto n = std::count_if(m_entries.begin(), m_entries.end(), [count](const Entry &e) { return e.count == count; });
        QCOMPARE(int(n), entries);
    }
};

QTEST_GUILESS_MAIN(TestFrequentWords)
#include "test_frequent_words.moc"
