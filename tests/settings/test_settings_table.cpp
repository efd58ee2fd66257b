// The table of settings blocks that Load settings and Save settings walk: values round trip through
// the file, the load order follows the blocks' predecessors, a bad value stops loading and what was
// not loaded is never saved.
#include "platform/IniFile.h"
#include "platform/TextFiles.h"
#include "settings/SettingsTable.h"
#include "support/TestFolder.h"

#include <QTest>

namespace {

// Three blocks over plain values: a number and a flag, a text, a list file.
struct Values
{
    int number = 0;
    bool flag = false;
    QString text;
    QStringList list;
    QStringList applied; // the blocks' load steps in the order they ran
};

SettingsTable tableOver(Values &v)
{
    SettingsTable table;
    table.add(SettingsBlock(QStringLiteral("a"))
            .integer(QStringLiteral("S"), QStringLiteral("N"), 7, [&v] { return v.number; },
                [&v](int n) { v.number = n; }, 0, 100)
            .flag(QStringLiteral("S"), QStringLiteral("F"), false, [&v] { return v.flag; }, [&v](bool f) { v.flag = f; })
            .onLoad([&v](const SettingsReader &, const SettingsFiles &) { v.applied.append(QStringLiteral("a")); }));
    table.add(SettingsBlock(QStringLiteral("b"))
            .text(QStringLiteral("T"), QStringLiteral("X"), QStringLiteral("def"), [&v] { return v.text; },
                [&v](const QString &t) { v.text = t; })
            .onLoad([&v](const SettingsReader &, const SettingsFiles &) { v.applied.append(QStringLiteral("b")); }));
    table.add(SettingsBlock(QStringLiteral("c"))
            .listFile(QStringLiteral("L.rh"), [&v] { return v.list; }, [&v](const QStringList &l) { v.list = l; })
            .onLoad([&v](const SettingsReader &, const SettingsFiles &) { v.applied.append(QStringLiteral("c")); }));
    table.add(SettingsBlock(QStringLiteral("file")).guardsItsOwnFiles().onSave([](SettingsFiles &f, QString *error) {
        return f.student->save(error);
    }));
    return table;
}

struct Files
{
    TestFolder folder;
    IniFile ini { folder.path(QStringLiteral("Sys/sys.ini")) };
    SettingsFiles files() { return SettingsFiles { &ini, &ini, folder.path(QStringLiteral("Sys")), ProgramFolder(folder.root()) }; }
    // Loads the table as Load settings does; the message of a stopped load, if any.
    QString load(SettingsTable &table)
    {
        ini.load();
        SettingsFiles f = files();
        const QStringList order = table.loadOrder();
        table.runBeforeLoad(f, order);
        try {
            table.load(SettingsReader(ini), f, order);
        } catch (const SettingsValueError &bad) {
            return bad.message();
        }
        return QString();
    }
    bool save(SettingsTable &table)
    {
        ini.load();
        SettingsFiles f = files();
        return table.save(f, { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("file") }, nullptr);
    }
};

} // namespace

class TestSettingsTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valuesRoundTrip()
    {
        Files f;
        f.folder.write(QStringLiteral("Sys/sys.ini"), "[S]\r\nN=1\r\n");
        Values v;
        SettingsTable table = tableOver(v);
        QCOMPARE(f.load(table), QString());
        QCOMPARE(v.number, 1);
        QCOMPARE(v.text, QStringLiteral("def")); // missing key: its default
        v.number = 42;
        v.flag = true;
        v.text = QStringLiteral("слово");
        v.list = QStringList { QStringLiteral("дом  2"), QString(), QStringLiteral("кот  1") };
        QVERIFY(f.save(table));

        Values back;
        SettingsTable again = tableOver(back);
        QCOMPARE(f.load(again), QString());
        QCOMPARE(back.number, 42);
        QCOMPARE(back.flag, true);
        QCOMPARE(back.text, QStringLiteral("слово"));
        QCOMPARE(back.list, v.list);
        // The file keeps its order: the new section goes to the end.
        QCOMPARE(f.folder.read(QStringLiteral("Sys/sys.ini")),
            QByteArray("[S]\r\nN=42\r\nF=1\r\n[T]\r\nX=\xf1\xeb\xee\xe2\xee\r\n"));
        // A save with nothing changed leaves every file as it is.
        const QByteArray list = f.folder.read(QStringLiteral("Sys/L.rh"));
        QVERIFY(f.save(again));
        QCOMPARE(f.folder.read(QStringLiteral("Sys/L.rh")), list);
    }

    void numbersOutsideTheirRangeTakeTheNearestBound_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("number");
        QTest::newRow("below") << QByteArray("-5") << 0;
        QTest::newRow("above") << QByteArray("1000") << 100;
        QTest::newRow("inside") << QByteArray(" 12 ") << 12;
    }
    void numbersOutsideTheirRangeTakeTheNearestBound()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, number);
        Files f;
        f.folder.write(QStringLiteral("Sys/sys.ini"), "[S]\r\nN=" + stored + "\r\n");
        Values v;
        SettingsTable table = tableOver(v);
        QCOMPARE(f.load(table), QString());
        QCOMPARE(v.number, number);
    }

    // A value that is not a number stops loading there: what came before stays applied, the block it
    // stopped in and those after it are not loaded, and a save leaves all of theirs as the file has it.
    void aBadValueStopsLoadingAndIsNeverSavedOver()
    {
        Files f;
        f.folder.write(QStringLiteral("Sys/sys.ini"), "[S]\r\nN=abc\r\nF=1\r\n[T]\r\nX=old\r\n");
        f.folder.write(QStringLiteral("Sys/L.rh"), "дом\r\n");
        Values v;
        v.text = QStringLiteral("other pupil");
        SettingsTable table = tableOver(v);
        QCOMPARE(f.load(table), QStringLiteral("\"abc\" - недопустимое целое значение"));
        QCOMPARE(v.applied, QStringList());
        QCOMPARE(v.text, QStringLiteral("other pupil"));
        QVERIFY(!table.isLoaded(QStringLiteral("a")) && !table.isLoaded(QStringLiteral("c")));
        v.number = 5;
        v.list = QStringList { QStringLiteral("чужое") };
        QVERIFY(f.save(table));
        QCOMPARE(f.folder.read(QStringLiteral("Sys/sys.ini")), QByteArray("[S]\r\nN=abc\r\nF=1\r\n[T]\r\nX=old\r\n"));
        QCOMPARE(f.folder.read(QStringLiteral("Sys/L.rh")), QByteArray("дом\r\n"));
    }

    // Blocks are applied after their predecessors, else in the order they were added.
    void loadOrderFollowsThePredecessors_data()
    {
        QTest::addColumn<QStringList>("afterA"); // what "a" comes after
        QTest::addColumn<QStringList>("afterC");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("problem");
        QTest::newRow("as added") << QStringList() << QStringList() << QStringList { "a", "b", "c", "file" } << QString();
        QTest::newRow("a after c") << QStringList { "c" } << QStringList() << QStringList { "b", "c", "a", "file" }
                                   << QString();
        QTest::newRow("a chain") << QStringList { "b" } << QStringList { "a" } << QStringList { "b", "a", "c", "file" }
                                 << QString();
        QTest::newRow("a circle") << QStringList { "c" } << QStringList { "a" } << QStringList()
                                  << QStringLiteral("blocks that come after each other in a circle: a, c");
        QTest::newRow("no such block") << QStringList { "z" } << QStringList() << QStringList()
                                       << QStringLiteral("block a comes after z, which is no block");
    }
    void loadOrderFollowsThePredecessors()
    {
        QFETCH(QStringList, afterA);
        QFETCH(QStringList, afterC);
        QFETCH(QStringList, order);
        QFETCH(QString, problem);
        SettingsTable table;
        table.add(SettingsBlock(QStringLiteral("a")).after(afterA));
        table.add(SettingsBlock(QStringLiteral("b")));
        table.add(SettingsBlock(QStringLiteral("c")).after(afterC));
        table.add(SettingsBlock(QStringLiteral("file")));
        QString said;
        QCOMPARE(table.loadOrder(&said), order);
        QCOMPARE(said, problem);
    }
};

QTEST_GUILESS_MAIN(TestSettingsTable)
#include "test_settings_table.moc"
