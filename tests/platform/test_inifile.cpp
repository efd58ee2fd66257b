/*
 * Exercises IniFile from parsing through editing to saving, and the strict integer parser
 * parseIniInt. A typical test writes bytes into a TestFolder, loads them with loaded(), changes
 * values in memory, saves, and compares the bytes on disk. Input and expected output both go
 * through crlf(), because saved files are Windows-1251 with CRLF line ends. The failure tests also
 * change folder permissions or process limits, which must be restored before any check can leave
 * the method.
 */
#include "platform/Cp1251.h"
#include "platform/IniFile.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Turns a UTF-8 literal into the form found on disk. The literal must use bare \n, since an
// existing \r\n would become \r\r\n.
QByteArray crlf(const char *text)
{
    return cp1251::encode(QString::fromUtf8(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

// A failed load only logs a warning and the object is still returned, so the caller's own checks
// have to catch it. QVERIFY cannot be used here because it returns without a value.
IniFile loaded(const TestFolder &folder, const QString &relative)
{
    IniFile ini(folder.path(relative));
    QString error;
    if (!ini.load(&error))
        qWarning("%s", qPrintable(error));
    return ini;
}

// Tries a real file instead of reading permission bits, which do not bind the superuser. The probe
// is removed again so that it does not show up in a later listing of the folder.
bool canCreateFileIn(const QString &dir)
{
    QFile probe(dir + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.remove();
    return true;
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sectionsAndKeysIgnoreCase()
    {
        TestFolder folder;
        folder.write("Sys/sys.ini", crlf("[Upr]\nVybr = 5 \nСлово=Ёж\n"));
        IniFile ini = loaded(folder, "Sys/sys.ini");
        QVERIFY(ini.exists());
        // Blanks around the key and the value are not part of them: "Vybr = 5 " reads as "5".
        QCOMPARE(ini.value(u"UPR", u"VYBR"), QStringLiteral("5"));
        QCOMPARE(ini.value(u"upr", u"vybr"), QStringLiteral("5"));
        QCOMPARE(ini.value(u"UPR", u"СЛОВО"), QStringLiteral("Ёж"));
        QVERIFY(ini.contains(u"uPr", u"vYbR"));
        QVERIFY(!ini.contains(u"UPR", u"VYP"));
        QCOMPARE(ini.value(u"UPR", u"VYP", QStringLiteral("0")), QStringLiteral("0"));

        ini.setValue(u"UPR", u"VYBR", 6);
        QVERIFY(ini.save());
        // The changed line loses its blanks but keeps the file's spelling "Vybr", not the "VYBR"
        // passed to setValue.
        QCOMPARE(folder.read("Sys/sys.ini"), crlf("[Upr]\nVybr=6\nСлово=Ёж\n"));
        QCOMPARE(ini.sections(), QStringList { "Upr" });
        QCOMPARE(ini.keys(u"UPR"), (QStringList { "Vybr", QStringLiteral("Слово") }));
    }

    // The order of an existing file survives a rewrite, and so does every line we do not understand.
    void rewriteKeepsOrderAndUnknownLines()
    {
        TestFolder folder;
        folder.write("Sys/sys.ini", crlf("; written by hand\n"
                                         "[FORM]\n"
                                         "WIDTH=800\n"
                                         "STATE = 0\n"
                                         "not a key line\n"
                                         "\n"
                                         "[UPR]\n"
                                         "; numbers\n"
                                         "VYBR=1\n"
                                         "\n"
                                         "[Other]\n"
                                         "x=y\n"));
        IniFile ini = loaded(folder, "Sys/sys.ini");
        ini.setValue(u"form", u"HEIGHT", 600);   // new key: end of its section
        ini.setValue(u"UPR", u"VYBR", 2);        // existing key: in place
        ini.setValue(u"FORM", u"STATE", 0);      // same value: the line stays as written
        ini.setValue(u"CHART", u"CountX", QStringLiteral("25")); // new section: end of file
        ini.setValue(u"OTHER", u"z", QString());
        QVERIFY(ini.save());
        // HEIGHT lands after the last key line of its section, ahead of the unknown line and the
        // blank one. A null string is written as "z=", so the key still exists, and [CHART] is
        // added without a blank line before it.
        QCOMPARE(folder.read("Sys/sys.ini"), crlf("; written by hand\n"
                                                  "[FORM]\n"
                                                  "WIDTH=800\n"
                                                  "STATE = 0\n"
                                                  "HEIGHT=600\n"
                                                  "not a key line\n"
                                                  "\n"
                                                  "[UPR]\n"
                                                  "; numbers\n"
                                                  "VYBR=2\n"
                                                  "\n"
                                                  "[Other]\n"
                                                  "x=y\n"
                                                  "z=\n"
                                                  "[CHART]\n"
                                                  "CountX=25\n"));
        QCOMPARE(ini.sections(), (QStringList { "FORM", "UPR", "Other", "CHART" }));
    }

    void freshFileFollowsFirstWrites()
    {
        TestFolder folder;
        IniFile ini(folder.path("Sys/Петя/sys.ini"));
        // A file that does not exist yet is no error: load succeeds and exists() tells the
        // difference.
        QVERIFY(ini.load());
        QVERIFY(!ini.exists());
        ini.setValue(u"UPR", u"VYBR", 1);
        ini.setValue(u"SAPI", u"EnSAPI", QStringLiteral("Голос «один»"));
        ini.setValue(u"UPR", u"VYP", 0);
        ini.setValue(u"APP", u"FILEVERSION", 1865);
        ini.setValue(u"sapi", u"RuRate", -3);
        QString error;
        QVERIFY2(ini.save(&error), qPrintable(error));
        // Sections stand in the order of their first write, and later keys join them: VYP goes
        // under [UPR] although [SAPI] was started in between, and "sapi" finds [SAPI].
        QCOMPARE(folder.read("Sys/Петя/sys.ini"), crlf("[UPR]\nVYBR=1\nVYP=0\n"
                                                       "[SAPI]\nEnSAPI=Голос «один»\nRuRate=-3\n"
                                                       "[APP]\nFILEVERSION=1865\n"));
        IniFile again = loaded(folder, "Sys/Петя/sys.ini");
        QCOMPARE(again.value(u"SAPI", u"ENSAPI"), QStringLiteral("Голос «один»"));
    }

    void valueStaysOnOneLine()
    {
        IniFile ini;
        ini.setValue(u"UPR", u"Er", QStringLiteral("a\r\nb\n[X]"));
        // Each CR and LF becomes one blank, so "\r\n" gives two. Written unchanged, the "[X]"
        // would begin a section of its own at the next load.
        QCOMPARE(ini.toBytes(), QByteArray("[UPR]\r\nEr=a  b [X]\r\n"));
    }

    void firstOccurrenceCounts()
    {
        IniFile ini;
        // Holds a repeated key (k and K) and a repeated section ([A] and [a]), both differing only
        // in case.
        ini.parse(u"[A]\nk=1\nK=2\n[B]\nk=3\n[a]\nk=4\nm=5\n");
        QCOMPARE(ini.value(u"A", u"k"), QStringLiteral("1"));
        QCOMPARE(ini.sections(), (QStringList { "A", "B" }));
        QCOMPARE(ini.keys(u"a"), QStringList { "k" });
        // The second [a] is ignored as a whole: even m, which the first one lacks, is not found.
        QVERIFY(!ini.contains(u"A", u"m"));
        QVERIFY(ini.remove(u"a", u"K"));
        // Removing k must not bring the duplicate K=2 to light.
        QVERIFY(!ini.contains(u"A", u"k"));
        QVERIFY(!ini.remove(u"A", u"k"));
        QCOMPARE(ini.value(u"B", u"k"), QStringLiteral("3"));
    }

    // Damaged files load without a crash: what cannot be read gives the defaults.
    void damagedFilesLoad_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("vybr");
        QTest::addColumn<QString>("vyp");
        QTest::newRow("binary garbage") << "garbage.ini" << "def" << "def";
        QTest::newRow("truncated") << "truncated.ini" << "3" << "4";
        QTest::newRow("UTF-8 with mark") << "utf8.ini" << "7" << "def";
        QTest::newRow("UTF-8 without mark") << "utf8-nobom.ini" << "8" << "def";
    }
    void damagedFilesLoad()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, vybr);
        QFETCH(QString, vyp);
        const QByteArray bytes = TestFolder::fixture("fixtures/" + fixture);
        // An empty fixture would give the defaults too, and the garbage row would then pass
        // without testing anything.
        QVERIFY(!bytes.isEmpty());
        TestFolder folder;
        folder.write("Sys/sys.ini", bytes);
        IniFile ini = loaded(folder, "Sys/sys.ini");
        QVERIFY(ini.exists());
        QCOMPARE(ini.value(u"UPR", u"VYBR", QStringLiteral("def")), vybr);
        QCOMPARE(ini.value(u"UPR", u"VYP", QStringLiteral("def")), vyp);
        // A damaged file must also stay usable: it takes a new key, and that key survives a save
        // and a reload.
        ini.setValue(u"UPR", u"kolerr", 9);
        QVERIFY(ini.save());
        QCOMPARE(loaded(folder, "Sys/sys.ini").value(u"UPR", u"KOLERR"), QStringLiteral("9"));
    }

    void utf8WithMarkKeepsItsText()
    {
        TestFolder folder;
        folder.write("Sys/sys.ini", TestFolder::fixture("fixtures/utf8.ini"));
        IniFile ini = loaded(folder, "Sys/sys.ini");
        QCOMPARE(ini.value(u"UPR", u"Er"), QStringLiteral("Ошибка"));
        // No value was changed, yet this save has to write, because the expected bytes differ from
        // the UTF-8 fixture.
        QVERIFY(ini.save());
        QCOMPARE(folder.read("Sys/sys.ini"), crlf("[UPR]\nVYBR=7\nEr=Ошибка\n")); // back in Windows-1251
    }

    void unreadableFileIsReported()
    {
        TestFolder folder;
        IniFile ini(folder.path("Sys")); // a folder, not a file
        QString error;
        QVERIFY(!ini.load(&error));
        QVERIFY(!error.isEmpty());
    }

    // A save that fails says so and leaves the old file as it was.
    void failedSaveKeepsOldFile_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("write cut short") << false;
    }
    void failedSaveKeepsOldFile()
    {
        QFETCH(bool, readOnlyFolder);
        TestFolder folder;
        const QByteArray old = crlf("[UPR]\nVYBR=1\n");
        folder.write("Sys/Ученик/sys.ini", old);
        const QString dir = folder.path("Sys/Ученик");
        IniFile ini = loaded(folder, "Sys/Ученик/sys.ini");
        // 500 lines of at least 12 bytes each take the file far beyond the 64-byte limit used
        // below.
        for (int i = 0; i < 500; ++i)
            ini.setValue(u"STAT", QStringLiteral("COLWIDTH%1").arg(i), i);

        // Starts as true so that a branch which never reaches save cannot pass for the expected
        // failure.
        bool saved = true;
        QString error;
        if (readOnlyFolder) {
            // Read and execute stay, so the old file can still be opened and the folder listed.
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            bool immutable = false;
            if (canCreateFileIn(dir)) // the superuser ignores permissions
                immutable = QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), dir }) == 0;
            // Probes again, because chattr may be absent or unsupported by the file system. Save
            // is tried only if the folder really refuses new files.
            const bool writable = canCreateFileIn(dir);
            if (!writable)
                saved = ini.save(&error);
            // All restoring comes before QSKIP, which returns from the method and would leave a
            // folder that cannot be deleted.
            if (immutable)
                QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), dir });
            QFile::setPermissions(dir, QFile::permissions(dir) | QFileDevice::WriteOwner);
            if (writable)
                QSKIP("cannot make a folder read-only here");
        } else {
            // Writes beyond 64 bytes fail, as on a full disk.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            // With SIGXFSZ ignored, a write beyond the limit returns an error. The signal's
            // default action would end the whole test program.
            rlimit oldLimit {};
            getrlimit(RLIMIT_FSIZE, &oldLimit);
            rlimit limit = oldLimit;
            // Only the soft limit is lowered. The hard limit stays, so an ordinary process may
            // raise the soft one again.
            limit.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &limit);
            saved = ini.save(&error);
            // The limit holds for the whole process, test log included, so it is lifted before the
            // checks below, which return on failure.
            setrlimit(RLIMIT_FSIZE, &oldLimit);
            std::signal(SIGXFSZ, oldHandler);
        }
        QVERIFY(!saved);
        QVERIFY(!error.isEmpty());
        QCOMPARE(folder.read("Sys/Ученик/sys.ini"), old);
        // Hidden files are listed too, so a temporary file left behind by the failed save would be
        // noticed.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList { "sys.ini" });
    }

    void parseIniInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<int>("number");
        QTest::newRow("plain") << "800" << true << 800;
        QTest::newRow("negative") << "-2147483643" << true << -2147483643;
        QTest::newRow("plus sign") << "+5" << true << 5;
        QTest::newRow("blanks around") << " \t 12 " << true << 12;
        // 2147483648 does not fit an int, so the literal is made a long long before the sign is
        // applied and the result narrowed.
        QTest::newRow("int min") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("int max") << "2147483647" << true << 2147483647;
        // One above the largest int gives no value; it is neither wrapped nor clamped.
        QTest::newRow("too big") << "2147483648" << false << 0;
        QTest::newRow("far too big") << "99999999999999999999" << false << 0;
        QTest::newRow("trailing letter") << "1x" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("only sign") << "-" << false << 0;
        QTest::newRow("word") << "yes" << false << 0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
        QTest::newRow("decimal point") << "1.5" << false << 0;
        QTest::newRow("absent marker") << "xxx" << false << 0;
    }
    void parseIniInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(int, number);
        // The leading :: is needed because this test method has the same name and hides the free
        // function.
        const std::optional<int> parsed = ::parseIniInt(text);
        QCOMPARE(parsed.has_value(), isNumber);
        // In the rows without a number the 0 is only a filler, and reading an empty optional would
        // be undefined.
        if (isNumber)
            QCOMPARE(*parsed, number);
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
