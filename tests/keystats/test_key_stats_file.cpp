/*
 * Checks how key totals pass between memory and the statistics file of a data folder. The tests
 * point a KeyStats without a clock at a temporary folder, in most cases after writing the file's
 * lines themselves, and then compare toLines() or the file read back with the expected lines. The
 * file is not read when the folder is set: ensureLoaded reads it, and save joins it with what was
 * counted before. Clearing or changing the folder in between decides which totals survive.
 */
#include "keystats/KeyStats.h"
#include "platform/TextFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The name comes from KeyStats, so the tests follow the class if the file is renamed.
QString path(const QTemporaryDir &dir)
{
    return dir.filePath(KeyStats::fileName());
}

} // namespace

class TestKeyStatsFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Keys counted before the file is read are added to what it holds; the file written is read
    // back the same.
    void roundTripAddsToTheFile()
    {
        QTemporaryDir dir;
        QVERIFY(textfiles::writeLines(path(dir), { "ru AC01 0 10 2 1500 9", "en SPCE 0 4 0 800 4" }));
        KeyStats stats(nullptr);
        stats.setDataFolder(dir.path());
        // «ф» was expected and «ы» typed, so the press and the error go to the expected key, AC01:
        // 10 presses become 11 and 2 errors become 3. As the first key it has no time, and 1500
        // and 9 stay.
        stats.keyTyped(QChar(u'ф'), QChar(u'ы'));
        // The capital counts twice, on AC09 with Shift and on the left Shift. Without a clock its
        // time is 0, yet it is one timed press.
        stats.keyTyped(QChar(u'Д'), QChar(u'Д'));
        // Typing must not read the file, so it is save that has to add the ten old presses instead
        // of overwriting them.
        QVERIFY(!stats.loaded());
        QVERIFY(stats.save());

        // The new Russian keys stand before the English line that was in the file already: lines
        // go by layout, not by the order of counting.
        const QStringList written { "ru AC01 0 11 3 1500 9", "ru AC09 1 1 0 0 1", "ru LFSH 0 1 0 0 0",
            "en SPCE 0 4 0 800 4" };
        QCOMPARE(textfiles::readLines(path(dir)).lines, written);
        KeyStats again(nullptr);
        again.setDataFolder(dir.path());
        again.ensureLoaded();
        QCOMPARE(again.toLines(), written);
    }

    void damagedLinesAreSkipped_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<int>("skipped");

        // Every row holds this line, before or after the damage, to show that one bad line does
        // not end the reading.
        const QString good = QStringLiteral("ru AC01 0 10 2 1500 9");
        // The empty line is dropped without being counted as damage.
        QTest::newRow("whole") << QStringList { good, "", "en AD01 1 3 1 600 3" }
                               << QStringList { good, "en AD01 1 3 1 600 3" } << 0;
        QTest::newRow("unknown layout")
            << QStringList { "de AC01 0 1 0 0 0", good } << QStringList { good } << 1;
        QTest::newRow("unknown key") << QStringList { good, "ru XX01 0 1 0 0 0" } << QStringList { good }
                                     << 1;
        QTest::newRow("key not counted")
            << QStringList { "ru BKSP 0 1 0 0 0", good } << QStringList { good } << 1;
        QTest::newRow("Shift not 0 or 1")
            << QStringList { "ru AC02 2 1 0 0 0", good } << QStringList { good } << 1;
        QTest::newRow("negative") << QStringList { "ru AC02 0 -1 0 0 0", good } << QStringList { good } << 1;
        QTest::newRow("not a number")
            << QStringList { "ru AC02 0 1 x 0 0", good } << QStringList { good } << 1;
        QTest::newRow("field missing")
            << QStringList { "ru AC02 0 1 0 0", good } << QStringList { good } << 1;
        QTest::newRow("field too many")
            << QStringList { "ru AC02 0 1 0 0 0 0", good } << QStringList { good } << 1;
        // One press with two timed presses: timed presses are a part of all presses, so the line
        // contradicts itself.
        QTest::newRow("more timed than pressed")
            << QStringList { "ru AC02 0 1 0 400 2", good } << QStringList { good } << 1;
        // The number is beyond 2147483647, the largest 32-bit int.
        QTest::newRow("too large") << QStringList { "ru AC02 0 99999999999 0 0 0", good }
                                   << QStringList { good } << 1;
        QTest::newRow("garbage") << QStringList { "\x01\x02 мусор", good, "ru" } << QStringList { good } << 2;
    }
    void damagedLinesAreSkipped()
    {
        QFETCH(QStringList, file);
        QFETCH(QStringList, kept);
        QFETCH(int, skipped);
        QTemporaryDir dir;
        QVERIFY(textfiles::writeLines(path(dir), file));
        KeyStats stats(nullptr);
        // The spy has to be there before ensureLoaded, which sends the signal while it reads.
        QSignalSpy damaged(&stats, &KeyStats::damagedLinesSkipped);
        stats.setDataFolder(dir.path());
        stats.ensureLoaded();
        QCOMPARE(stats.toLines(), kept);
        // One signal reports the whole file and carries the number of lines: the garbage row gives
        // one signal with 2, not two signals.
        QCOMPARE(damaged.size(), skipped ? 1 : 0);
        if (skipped)
            QCOMPARE(damaged.first().at(0).toInt(), skipped);
    }

    // Cleared totals stay cleared, also those of a file not yet read.
    void clearedBeforeReading()
    {
        QTemporaryDir dir;
        QVERIFY(textfiles::writeLines(path(dir), { "ru AC01 0 10 2 1500 9" }));
        KeyStats stats(nullptr);
        stats.setDataFolder(dir.path());
        stats.clear();
        stats.ensureLoaded();
        QVERIFY(stats.isEmpty());
        // Clearing is a change to be saved even though no totals are left; otherwise the old line
        // would be back at the next reading.
        QVERIFY(stats.save());
        QCOMPARE(textfiles::readLines(path(dir)).lines, QStringList());
    }

    // Another pupil's folder: the totals counted for the first are not carried over, and
    // nothing is written where nothing changed.
    void anotherPupil()
    {
        QTemporaryDir first, second;
        KeyStats stats(nullptr);
        stats.setDataFolder(first.path());
        stats.keyTyped(QChar(u'ф'), QChar(u'ф'));
        // Written before the folder changes, so that the last check can show the first pupil's
        // file untouched by the second.
        QVERIFY(stats.save());
        stats.setDataFolder(second.path());
        stats.ensureLoaded();
        QVERIFY(stats.isEmpty());
        QVERIFY(stats.save());
        // With nothing to write, save still reports success but leaves no empty file behind.
        QVERIFY(!QFile::exists(path(second)));
        QCOMPARE(textfiles::readLines(path(first)).lines, QStringList { "ru AC01 0 1 0 0 0" });
    }
};

// No test here needs a window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestKeyStatsFile)
#include "test_key_stats_file.moc"
