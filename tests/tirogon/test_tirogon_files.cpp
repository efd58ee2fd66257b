/*
 * Tests of what the game takes from and leaves in a program folder: the record file of finished
 * games, the question of which pupil the tutor is on, and the letters and words that fit what a
 * pupil has learnt. The folder tests first lay down the tutor's side (settings with chosen times,
 * statistics, lock files) and then ask the game's functions about it. Rules that need no files,
 * such as parsing a record line or choosing a pupil, run over plain values in data tables. Each
 * test makes its own objects, so none depends on another having run.
 */
#include "platform/Cp1251.h"
#include "platform/DataFolderLock.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "stats/ResultRow.h"
#include "stats/StatsTable.h"
#include "support/TestFolder.h"
#include "tirogon/GameMaterial.h"
#include "tirogon/GameRecords.h"
#include "tirogon/TutorFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QTest>

using Language = KeyboardLayout::Language;
using tutorfiles::FolderState;

// The columns of whoIsCurrent carry this type, alone and in a list, through Qt's meta-type system.
// The macro specialises a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(FolderState)

namespace {

// A finished game where just the score, the time and the language matter to the caller. The other
// values are fixed, and theRecordsFile relies on them: its expected line ends in 3, 95, 97, 181,
// so a change here has to be made there too.
GameResult game(int score, const QString &when, Language language = Language::Russian)
{
    GameResult g;
    // The text must match this pattern exactly, with two-digit day and month, or the date comes
    // out invalid.
    g.finished = QDateTime::fromString(when, QStringLiteral("dd.MM.yyyy HH:mm"));
    g.language = language;
    g.score = score;
    g.level = 3;
    g.speed = 95;
    g.accuracy = 97;
    g.seconds = 181;
    return g;
}

// The settings file the tutor keeps in a folder, with its pupil index, written at the given time.
void writeSettings(const TestFolder &folder, const QString &relative, int storedIndex, const QDateTime &when)
{
    // The index counts from zero along the lines of Usr.rhp: with Вася first and Петя second, 1
    // means Петя.
    IniFile settings(folder.path(relative + QStringLiteral("/sys.ini")));
    settings.setValue(u"USER", u"NIdx", storedIndex);
    QVERIFY(settings.save());
    // The time is set after the save, since writing the file would stamp it with the present
    // moment. QFile can change the time of an open file only, and ReadWrite opens it without
    // cutting its contents.
    QFile file(settings.path());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// The tutor's statistics with these exercises finished.
void writeStatistics(const QString &dataFolder, const QList<int> &exercises)
{
    // Goes through the tutor's own StatsTable instead of writing the files by hand, so the tests
    // read what the tutor would really leave. QVERIFY returns from the function it stands in,
    // which is why this helper returns void.
    StatsTable table;
    table.applyFirstRunState();
    QVERIFY(table.ensureLoaded(QString(), dataFolder));
    for (const int exercise : exercises) {
        ResultRow row;
        row.exercise = exercise;
        row.date = QDate(2025, 1, 3);
        row.time = QStringLiteral("00:01:00");
        table.appendResult(row);
    }
    // The statistics lie in two places, sys.ini and the column files, and both are written from
    // the same table.
    IniFile settings(dataFolder + QStringLiteral("/sys.ini"));
    QVERIFY(settings.load());
    table.writeSettings(settings);
    QVERIFY(settings.save());
    QVERIFY(table.saveColumnFiles(dataFolder));
}

} // namespace

// Each private slot is a test; one whose name ends in _data fills the table for the slot of the
// same name without it.
class TestTirogonFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aRecordLine_data()
    {
        // A line has eight fields parted by tabs: date, time, language, score, level, speed,
        // accuracy, seconds. Each bad row spoils one of them, so a failure points at the check
        // that let it through.
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("game");
        QTest::newRow("a game") << "03.01.2025\t19:40\tru\t1520\t4\t132\t96\t185" << true;
        QTest::newRow("an English game") << "03.01.2025\t19:40\ten\t10\t1\t30\t50\t20" << true;
        QTest::newRow("a field missing") << "03.01.2025\t19:40\tru\t1520\t4\t132\t96" << false;
        QTest::newRow("no such language") << "03.01.2025\t19:40\tde\t1520\t4\t132\t96\t185" << false;
        QTest::newRow("not a date") << "33.01.2025\t19:40\tru\t1520\t4\t132\t96\t185" << false;
        QTest::newRow("not a number") << "03.01.2025\t19:40\tru\tмного\t4\t132\t96\t185" << false;
        QTest::newRow("negative") << "03.01.2025\t19:40\tru\t-5\t4\t132\t96\t185" << false;
    }
    void aRecordLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, game);
        const std::optional<GameResult> read = GameRecords::parseLine(line);
        QCOMPARE(read.has_value(), game);
        // A line that was read must come back character for character, so reading and formatting
        // cannot drift apart. The rows that are not games hold no value to format.
        if (game)
            QCOMPARE(GameRecords::formatLine(*read), line);
    }

    // Written through the tutor's text files: Windows-1251, CR LF, a header naming the columns; a
    // line the game cannot read is written back as it was.
    void theRecordsFile()
    {
        TestFolder folder;
        const QString path = folder.path(QStringLiteral("Sys/Петя/tirogon.txt"));
        folder.write(QStringLiteral("Sys/Петя/tirogon.txt"),
            cp1251::encode(QStringLiteral(
                "#Тирогон\r\n03.01.2025\t19:40\tru\t300\t2\t50\t90\t60\r\nзаметка учителя\r\n")));
        // The file's header differs from what a new file gets, to show that an existing one is
        // kept. Neither it nor the teacher's note counts as a game, so one game is read, and the
        // added one goes after the note.
        GameRecords records;
        QVERIFY(records.load(path));
        QCOMPARE(records.games().size(), 1);
        records.add(game(500, QStringLiteral("04.01.2025 10:05"), Language::English));
        QVERIFY(records.save(path));
        QCOMPARE(folder.read(QStringLiteral("Sys/Петя/tirogon.txt")),
            cp1251::encode(
                QStringLiteral("#Тирогон\r\n03.01.2025\t19:40\tru\t300\t2\t50\t90\t60\r\nзаметка учителя\r\n"
                               "04.01.2025\t10:05\ten\t500\t3\t95\t97\t181\r\n")));
        QCOMPARE(records.lastLanguage(), Language::English);

        // A pupil who has not played yet: a missing file loads as an empty list, not as a failure,
        // and the language falls back to Russian. The first save then puts the header in.
        GameRecords fresh;
        QVERIFY(fresh.load(folder.path(QStringLiteral("Sys/Вася/tirogon.txt"))));
        QVERIFY(fresh.games().isEmpty());
        QCOMPARE(fresh.lastLanguage(), Language::Russian);
        fresh.add(game(10, QStringLiteral("04.01.2025 10:05")));
        QVERIFY(fresh.save(folder.path(QStringLiteral("Sys/Вася/tirogon.txt"))));
        QVERIFY(folder.read(QStringLiteral("Sys/Вася/tirogon.txt"))
                    .startsWith(cp1251::encode(GameRecords::header() + "\r\n")));
    }

    void theBestGames()
    {
        GameRecords records;
        records.add(game(300, QStringLiteral("01.01.2025 10:00")));
        records.add(game(900, QStringLiteral("02.01.2025 10:00"), Language::English));
        records.add(game(500, QStringLiteral("03.01.2025 10:00")));
        records.add(game(300, QStringLiteral("04.01.2025 10:00")));
        records.add(game(100, QStringLiteral("05.01.2025 10:00")));
        // The English 900 is left out although it is the highest score. The Russian games rank
        // 500, 300, 300, 100, and the limit of three cuts off the 100.
        const QList<GameResult> best = records.best(Language::Russian, 3);
        QCOMPARE(best.size(), 3);
        QCOMPARE(best[0].score, 500);
        // Of equal scores the earlier game keeps its place.
        QCOMPARE(best[1].finished.date(), QDate(2025, 1, 1));
        QCOMPARE(best[2].finished.date(), QDate(2025, 1, 4));
        QCOMPARE(records.best(Language::English, 10).size(), 1);

        // To lead, a game has to beat the best of its own language outright: 501 beats 500, an
        // equal 500 does not, and an English 1 is measured against 900. With no games yet 10
        // points lead, but 0 never do.
        QVERIFY(records.wouldLead(game(501, QStringLiteral("06.01.2025 10:00"))));
        QVERIFY(!records.wouldLead(game(500, QStringLiteral("06.01.2025 10:00"))));
        QVERIFY(records.wouldLead(game(1, QStringLiteral("06.01.2025 10:00"), Language::English)) == false);
        QVERIFY(!GameRecords().wouldLead(game(0, QStringLiteral("06.01.2025 10:00"))));
        QVERIFY(GameRecords().wouldLead(game(10, QStringLiteral("06.01.2025 10:00"))));
    }

    void whoIsCurrent_data()
    {
        QTest::addColumn<FolderState>("programWide");
        QTest::addColumn<QList<FolderState>>("pupils");
        QTest::addColumn<int>("current");
        // The rows place the files by milliseconds before t: t - 3 is practically the same save, t
        // - 86'400'000 a day earlier.
        const qint64 t = 1'700'000'000'000;
        const auto saved = [](int index, qint64 ms) { return FolderState { false, index, ms }; };
        const auto held = [](int index, qint64 ms) { return FolderState { true, index, ms }; };
        const FolderState none;
        QTest::newRow("no files") << none << QList<FolderState> { none, none } << -1;
        QTest::newRow("no pupil chosen") << saved(-1, t) << QList<FolderState> { none, none } << -1;
        QTest::newRow("the first pupil just chosen") << saved(1, t) << QList<FolderState> { none, none } << 1;
        // The pupil's own file from an earlier day says nothing about today.
        QTest::newRow("chosen, its old file names another")
            << saved(1, t) << QList<FolderState> { saved(1, t - 86'400'000), saved(0, t - 90'000'000) } << 1;
        // The program-wide file still says 0, but the file of pupil 1 is 5 ms older than it and
        // that of pupil 0 ten seconds older; the later one decides.
        QTest::newRow("saved while working")
            << saved(0, t) << QList<FolderState> { saved(0, t - 10'000), saved(1, t - 5) } << 1;
        // The index inside the recent file counts, not the folder it lies in: pupil 0's file names
        // pupil 1.
        QTest::newRow("changed to another pupil")
            << saved(0, t) << QList<FolderState> { saved(1, t - 3), saved(0, t - 86'400'000) } << 1;
        // With two pupils 7 names nobody, so the answer is the pupil whose file it is.
        QTest::newRow("an index past the list keeps the pupil saved")
            << saved(0, t) << QList<FolderState> { saved(7, t - 3), none } << 0;
        QTest::newRow("an index past the list, no pupil saved")
            << saved(5, t) << QList<FolderState> { none } << -1;
        // A running tutor's lock is the answer, whatever the files say.
        QTest::newRow("the tutor works on a pupil")
            << saved(0, t) << QList<FolderState> { saved(0, t - 3), held(0, t - 86'400'000) } << 1;
        // Here the lock is on the program-wide folder, which means no pupil, even though its
        // stored index is 1.
        QTest::newRow("the tutor works with no pupil, one chosen yesterday")
            << held(1, t) << QList<FolderState> { none, saved(1, t - 86'400'000) } << -1;
        // Pupils 0 and 1 are both held; the latest file, 3 ms before t, is pupil 1's and names 1.
        QTest::newRow("two copies: the files choose between them")
            << saved(0, t) << QList<FolderState> { held(0, t - 60'000), held(1, t - 3), saved(2, t - 9'000) }
            << 1;
        // The files point to pupil 0, who is not held. Of the held 1 and 2 the first in the list
        // is expected, although the file of 2 is newer.
        QTest::newRow("two copies, the files name neither")
            << saved(0, t) << QList<FolderState> { saved(0, t - 3), held(1, t - 60'000), held(2, t - 9'000) }
            << 1;
    }
    void whoIsCurrent()
    {
        QFETCH(FolderState, programWide);
        QFETCH(QList<FolderState>, pupils);
        QFETCH(int, current);
        QCOMPARE(tutorfiles::currentPupilIndex(programWide, pupils), current);
    }

    // The same rule over the tutor's real files.
    void theCurrentPupilFromTheFiles()
    {
        TestFolder folder;
        const ProgramFolder program(folder.root());
        // With no pupil list yet, the data folder is Sys itself.
        QCOMPARE(tutorfiles::currentPupil(program).dataFolder, program.sysFolder());
        folder.write(QStringLiteral("Sys/Usr.rhp"), cp1251::encode(QStringLiteral("Вася-Pr\r\nПетя-Pr\r\n")));
        const QDateTime now = QDateTime::currentDateTime();
        writeSettings(folder, QStringLiteral("Sys"), 1, now.addSecs(-60));
        QCOMPARE(tutorfiles::currentPupil(program).name, QStringLiteral("Петя"));
        // Both files now bear the same time, so Петя's own counts as recent, and its index 0 leads
        // to Вася in spite of the 1 in Sys.
        writeSettings(folder, QStringLiteral("Sys/Петя"), 0, now);
        writeSettings(folder, QStringLiteral("Sys"), 1, now);
        const tutorfiles::Pupil pupil = tutorfiles::currentPupil(program);
        QCOMPARE(pupil.name, QStringLiteral("Вася"));
        QCOMPARE(pupil.dataFolder, folder.path(QStringLiteral("Sys/Вася")));

        // A running tutor on Петя's folder: the lock decides.
        DataFolderLock tutor;
        // The lock belongs to this very process, which is alive, so it counts as a running tutor.
        QCOMPARE(tutor.acquire(folder.path(QStringLiteral("Sys/Петя"))), DataFolderLock::Acquired);
        QVERIFY(tutorfiles::isHeldByRunningTutor(folder.path(QStringLiteral("Sys/Петя"))));
        QCOMPARE(tutorfiles::currentPupil(program).name, QStringLiteral("Петя"));
        // Moved to no pupil (the next start, say).
        QCOMPARE(tutor.acquire(folder.path(QStringLiteral("Sys"))), DataFolderLock::Acquired);
        QVERIFY(!tutorfiles::isHeldByRunningTutor(folder.path(QStringLiteral("Sys/Петя"))));
        QCOMPARE(tutorfiles::currentPupil(program).name, QString());
        QCOMPARE(tutorfiles::currentPupil(program).dataFolder, program.sysFolder());
    }

    // The lock file of a tutor that was killed names a process that is gone: no tutor works there.
    void aStaleLockHoldsNothing()
    {
        TestFolder folder;
        const QString path = folder.path(QStringLiteral("Sys/") + DataFolderLock::lockFileName());
        QByteArray info;
        {
            QLockFile lock(path);
            QVERIFY(lock.tryLock(0));
            // Read while the lock is held: QLockFile removes its file when it goes out of scope,
            // so the check after the block finds none.
            info = folder.read(QStringLiteral("Sys/") + DataFolderLock::lockFileName());
        }
        QVERIFY(!info.isEmpty());
        QVERIFY(!tutorfiles::isHeldByRunningTutor(folder.path(QStringLiteral("Sys"))));
        // Far above any process id the kernel hands out.
        info.replace(0, info.indexOf('\n'), "2147483000");
        folder.write(QStringLiteral("Sys/") + DataFolderLock::lockFileName(), info);
        QVERIFY(!tutorfiles::isHeldByRunningTutor(folder.path(QStringLiteral("Sys"))));
        // Only the first line, the process id, is swapped; the rest stays as QLockFile wrote it.
        // With a living process in it the same file does hold the folder, which shows that the id
        // made the difference above.
        info.replace(0, info.indexOf('\n'), QByteArray::number(QCoreApplication::applicationPid()));
        folder.write(QStringLiteral("Sys/") + DataFolderLock::lockFileName(), info);
        QVERIFY(tutorfiles::isHeldByRunningTutor(folder.path(QStringLiteral("Sys"))));
    }

    void finishedExercises()
    {
        TestFolder folder;
        const QString data = folder.path(QStringLiteral("Sys/Петя"));
        QVERIFY(tutorfiles::finishedExercises(data).isEmpty());
        writeStatistics(data, { 1, 2, 2, 51, 101 });
        QList<int> finished = tutorfiles::finishedExercises(data);
        // Sorted because the order of the answer is no part of the test; exercise 2, finished
        // twice, must appear once.
        std::sort(finished.begin(), finished.end());
        QCOMPARE(finished, (QList<int> { 1, 2, 51, 101 }));
    }

    // The shipped texts, restricted to what a pupil has learnt.
    void theShippedMaterial()
    {
        TestFolder folder;
        const QString data = folder.path(QStringLiteral("Sys/Петя"));
        writeStatistics(data, { 1, 2 });
        // The texts come from the program folder named by DK_SHIPPED_PROGRAM, the pupil's progress
        // from the temporary one.
        const GameMaterial material
            = GameMaterial::read(ProgramFolder(QStringLiteral(DK_SHIPPED_PROGRAM)), data);
        QCOMPARE(material.learntLetters(Language::Russian), QStringLiteral("фываолджпр"));
        QCOMPARE(material.learntLetters(Language::English), QStringLiteral("asdfjkl"));
        QCOMPARE(material.allLetters(Language::Russian).size(), 33);
        // The full alphabet opens with the learnt letters in the same order, so the comparison is
        // of order as well as content.
        QVERIFY(material.allLetters(Language::Russian).startsWith(QStringLiteral("фываолджпр")));
        QCOMPARE(material.allLetters(Language::English).size(), 26);

        // False keeps the pool to the learnt letters; true, further down, opens it to all of them.
        const WordPool learnt = material.pool(Language::Russian, false);
        QVERIFY2(learnt.words().size() >= 30, qPrintable(learnt.words().join(u' ')));
        for (const QString &w : learnt.words())
            for (const QChar c : w)
                QVERIFY2(learnt.letters().contains(c), qPrintable(w));
        // Real words of these letters, not the drill groups the lessons open with.
        QVERIFY(learnt.words().contains(QStringLiteral("вода")));
        // Its letter is a learnt one, so the letter check alone would let this group in.
        QVERIFY(!learnt.words().contains(QStringLiteral("ффф")));
        QVERIFY(material.pool(Language::Russian, true).words().size() > 1000);
        QVERIFY(material.pool(Language::English, true).words().size() > 500);
    }
};

// Supplies main(). The .moc include has to follow, since a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TestTirogonFiles)
#include "test_tirogon_files.moc"
