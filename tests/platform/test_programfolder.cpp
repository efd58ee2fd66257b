/*
 * Checks how ProgramFolder finds files and pupils' folders, and how paths are shortened for
 * storage and expanded again. The lookup tests build a small tree in a temporary folder and
 * compare full paths under its root, so the spelling on disk decides the result. The path form
 * tests work on made-up roots and compare strings, first as a round trip and then with stored
 * values read in either form.
 */
#include "platform/PathForms.h"
#include "platform/ProgramFolder.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestProgramFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pathMatchesWithoutCase_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expected"); // relative to the root
        QTest::newRow("as on disk") << "Sys/upr1.up" << "Sys/upr1.up";
        QTest::newRow("upper case") << "SYS/UPR1.UP" << "Sys/upr1.up";
        // A leading slash does not make the path absolute; it is still looked up below the root.
        QTest::newRow("leading slash") << "/sys/error.WAV" << "Sys/Error.wav";
        QTest::newRow("backslashes") << "\\Sys\\Error.wav" << "Sys/Error.wav";
        QTest::newRow("cyrillic folder") << "sys/ВАНЯ/sys.ini" << QStringLiteral("Sys/Ваня/sys.ini");
        // Two files differ only in case here, so the exact match has to be preferred over the
        // first one that fits without case.
        QTest::newRow("exact spelling wins") << "Dic/a.txt" << "Dic/a.txt";
        // The parts that exist take the spelling on disk, and the missing last part keeps the one
        // asked for, so a new file lands in the existing Sys.
        QTest::newRow("new file keeps its name") << "SYS/New.rh" << "Sys/New.rh";
        // After the first missing folder the rest stays as given: the final "SYS" is not matched
        // against the Sys at the root.
        QTest::newRow("nothing below a missing folder") << "sys/NoSuch/SYS" << "Sys/NoSuch/SYS";
    }
    void pathMatchesWithoutCase()
    {
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        TestFolder folder;
        folder.write("Sys/upr1.up", "x");
        folder.write("Sys/Error.wav", "x");
        folder.write("Sys/Ваня/sys.ini", "x");
        folder.write("Dic/A.txt", "x");
        folder.write("Dic/a.txt", "x");
        const ProgramFolder program(folder.root());
        QCOMPARE(program.path(relative), folder.root() + '/' + expected);
        // The free function must agree with the class. It gets a full path, so the root keeps its
        // case and the backslashes are turned round first. For the Dic row the upper-case name
        // equals neither twin, and both calls must still choose the same one.
        QCOMPARE(resolveCaseInsensitive(folder.root() + '/' + relative.toUpper().replace('\\', '/')),
                 program.path(relative.toUpper()));
    }

    void rootAndFolders()
    {
        TestFolder folder;
        folder.write("Sys/Ученик1/sys.ini", "x");
        // The root is given with a trailing slash on purpose: root() must drop it, and
        // rootWithSeparator() must end in exactly one.
        const ProgramFolder program(folder.root() + '/');
        QCOMPARE(program.root(), folder.root());
        QCOMPARE(program.rootWithSeparator(), folder.root() + '/');
        QCOMPARE(program.sysFolder(), folder.root() + "/Sys");
        QVERIFY(ProgramFolder::ofExecutable().root() == QCoreApplication::applicationDirPath());
    }

    // A program in its own folder inside the program folder sees the folders the main program sees.
    void companionProgram_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("portable") << false;
        QTest::newRow("installed") << true;
    }
    void companionProgram()
    {
        QFETCH(bool, installed);
        TestFolder prefix;
        QTemporaryDir home;
        // Points the user's data folder at a temporary one before any ProgramFolder is made, so
        // the expected userRoot is known and does not depend on the real home.
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        // Portable keeps everything under one root; installed splits it into share/daktilon for
        // the data and bin for the main program.
        const QString root = installed ? prefix.path("share/daktilon") : prefix.root();
        prefix.write(installed ? "share/daktilon/Sys/upr1.up" : "Sys/upr1.up", "x");
        prefix.write(installed ? "share/daktilon/Tirogon/Tirogon" : "Tirogon/Tirogon", "x");
        if (installed)
            prefix.write("bin/daktilon", "x");

        const ProgramFolder game = ProgramFolder::forCompanionIn(root + "/Tirogon");
        QCOMPARE(game.root(), root);
        // A portable copy has no separate user root, so an empty string is expected.
        QCOMPARE(game.userRoot(), installed ? home.path() + "/daktilon" : QString());
        const ProgramFolder tutor = ProgramFolder::forExecutableIn(installed ? prefix.path("bin") : root);
        // The two programs start from different folders but must reach the same place for the same
        // pupil.
        QCOMPARE(game.dataFolder("Петя"), tutor.dataFolder("Петя"));
        qunsetenv("XDG_DATA_HOME");
    }

    void dataFolder_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("expected"); // relative to the root
        // With no name, or one made of blanks, the data folder is Sys itself.
        QTest::newRow("no student") << "" << "Sys";
        QTest::newRow("blank name") << "   " << "Sys";
        QTest::newRow("student") << QStringLiteral("Ученик1") << QStringLiteral("Sys/Ученик1");
        // Only Sys is matched without case: a pupil never reaches another's folder by its case twin.
        QTest::newRow("not found without case") << QStringLiteral("УЧЕНИК1") << QStringLiteral("Sys/УЧЕНИК1");
        // The disk holds "ПЕТЯ", yet the answer keeps "Петя": the name asked for is returned even
        // when a case twin exists.
        QTest::newRow("Cyrillic twin on disk") << QStringLiteral("Петя") << QStringLiteral("Sys/Петя");
        QTest::newRow("Latin twin on disk") << "ivan" << "Sys/ivan";
        QTest::newRow("new student") << "Petya" << "Sys/Petya";
        // Each slash becomes an underscore, so the whole name stays one folder below Sys. A name
        // of dots alone has the dots replaced too: ".." gives "__".
        QTest::newRow("separators stay inside Sys") << "../../etc" << "Sys/.._.._etc";
        QTest::newRow("dots only") << ".." << "Sys/__";
    }
    void dataFolder()
    {
        QFETCH(QString, student);
        QFETCH(QString, expected);
        TestFolder folder;
        folder.write("Sys/Ученик1/sys.ini", "x");
        folder.write("Sys/ПЕТЯ/sys.ini", "x");
        folder.write("Sys/Ivan/sys.ini", "x");
        QCOMPARE(ProgramFolder(folder.root()).dataFolder(student), folder.root() + '/' + expected);
        // The Sys above it is still found as spelled on disk.
        QDir(folder.root()).rename("Sys", "SYS");
        // The expected paths all begin with Sys, so replacing the first three characters is
        // enough: "Sys/ivan" becomes "SYS/ivan".
        const QString inSys = QString(expected).replace(0, 3, "SYS");
        QCOMPARE(ProgramFolder(folder.root()).dataFolder(student), folder.root() + '/' + inSys);
    }

    void pathForms_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("formA");
        QTest::addColumn<QString>("formB");
        // Form A drops the separator after the three dots and form B keeps it.
        QTest::newRow("text under the folder") << "/prog" << "/prog/Texts/a.txt" << "...Texts/a.txt"
                                               << ".../Texts/a.txt";
        QTest::newRow("sound under the folder") << "/prog" << "/prog/Sys/Error.wav" << "...Sys/Error.wav"
                                                << ".../Sys/Error.wav";
        QTest::newRow("outside the folder") << "/prog" << "/home/u/a.txt" << "/home/u/a.txt" << "/home/u/a.txt";
        // "/prog2" begins with the same characters as the root, so the comparison must end at a
        // folder boundary.
        QTest::newRow("sibling folder") << "/prog" << "/prog2/x.wav" << "/prog2/x.wav" << "/prog2/x.wav";
        QTest::newRow("other letter case") << "/prog" << "/Prog/a.txt" << "/Prog/a.txt" << "/Prog/a.txt";
        QTest::newRow("the folder itself") << "/prog" << "/prog" << "/prog" << "/prog";
        QTest::newRow("empty") << "/prog" << "" << "" << "";
        QTest::newRow("cyrillic root") << QStringLiteral("/home/Иван/Дактилон") << QStringLiteral("/home/Иван/Дактилон/Txt/б.txt")
                                       << QStringLiteral("...Txt/б.txt") << QStringLiteral(".../Txt/б.txt");
    }
    void pathForms()
    {
        QFETCH(QString, root);
        QFETCH(QString, path);
        QFETCH(QString, formA);
        QFETCH(QString, formB);
        const ProgramFolder folder(root);
        QCOMPARE(shortenPathA(path, folder), formA);
        QCOMPARE(shortenPathB(path, folder), formB);
        // Expanding each form must give back the starting path, including paths that were left
        // unshortened.
        QCOMPARE(expandPathA(formA, folder), path);
        QCOMPARE(expandPathB(formB, folder), path);
    }

    void expandStoredValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expandedA");
        QTest::addColumn<QString>("expandedB");
        // The forms cannot be mixed. Form A puts "/prog/" in place of the dots and form B puts
        // "/prog", so the wrong reader either loses the separator or doubles it.
        QTest::newRow("form A value") << "...Texts/a.txt" << "/prog/Texts/a.txt" << "/progTexts/a.txt";
        QTest::newRow("form B value") << ".../Sys/my.wav" << "/prog//Sys/my.wav" << "/prog/Sys/my.wav";
        // Form A accepts the bare dots as the root, while form B needs the slash after them and
        // leaves the value alone.
        QTest::newRow("three dots only") << "..." << "/prog/" << "...";
        QTest::newRow("full path") << "/a/b.wav" << "/a/b.wav" << "/a/b.wav";
        QTest::newRow("two dots") << "../b" << "../b" << "../b";
    }
    void expandStoredValues()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expandedA);
        QFETCH(QString, expandedB);
        const ProgramFolder folder(QStringLiteral("/prog"));
        QCOMPARE(expandPathA(stored, folder), expandedA);
        QCOMPARE(expandPathB(stored, folder), expandedB);
    }
};

// No widgets are used, so a QCoreApplication is enough; applicationDirPath() needs one to exist.
QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_programfolder.moc"
