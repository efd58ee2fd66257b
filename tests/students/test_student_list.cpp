/*
 * Checks the naming rules for pupils, the password digests and the list file Sys/Usr.rhp. The file
 * tests write raw lines in code page 1251 into a throw-away folder, load them into a StudentList,
 * compare what is listed and what is ignored, then save and compare the file again. A line is the
 * name, then "-Pr", then the digest if there is a password, and much of what is checked here
 * protects that layout. Names that differ in case alone count as the same name throughout.
 */
#include "platform/Cp1251.h"
#include "platform/TextFiles.h"
#include "students/StudentList.h"
#include "support/TestFolder.h"

#include <QTest>

using namespace students;

class TestStudentList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void names_data()
    {
        // The QFETCH calls in names() must use the same column names and types as declared here.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        const QString charactersMessage = QStringLiteral("Имя ученика может состоять только из русских и "
                                                         "латинских букв (кроме «ё»), цифр, пробела и «_».");
        QTest::newRow("Russian, Latin, digits, blank, _") << "Ученик_1 Ivan"
                                                          << "";
        // An empty name has its own message, apart from the one about characters.
        QTest::newRow("blank") << ""
                               << "Не введено имя ученика";
        QTest::newRow("dot") << "." << charactersMessage;
        QTest::newRow("dot dot") << ".." << charactersMessage;
        QTest::newRow("a path") << "../Sys" << charactersMessage;
        QTest::newRow("a slash") << "a/b" << charactersMessage;
        QTest::newRow("a dash would cut the line") << "Петя-2" << charactersMessage;
        QTest::newRow("ё is not among the letters") << "Алёна" << charactersMessage;
        // This row and the next sit on either side of the limit. Both use a permitted letter, so
        // length alone decides.
        QTest::newRow("64 characters") << QString(64, QLatin1Char('a')) << "";
        QTest::newRow("65 characters") << QString(65, QLatin1Char('a')) << "Имя ученика длиннее 64 символов.";
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(nameProblem(name), problem);
        // Both functions must agree: a name is accepted exactly when there is no problem text to
        // show.
        QCOMPARE(isSafeName(name), problem.isEmpty());
    }

    // Blanks alone count as no password, so nothing may follow "-Pr" in the stored line.
    void noPasswordStoresNoDigest_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << "";
        QTest::newRow("three blanks") << "   ";
    }
    void noPasswordStoresNoDigest()
    {
        QFETCH(QString, password);
        StudentList list;
        list.add(QStringLiteral("Петя"), password);
        QCOMPARE(list.lines(), QStringList { "Петя-Pr" });
    }

    void digests()
    {
        const QString a = passwordDigest(QStringLiteral("Аня"), QStringLiteral("секрет"));
        const QString b = passwordDigest(QStringLiteral("Боря"), QStringLiteral("секрет"));
        QVERIFY(!a.isEmpty());
        // The same password must not give equal digests for two pupils, or the file would show who
        // shares one.
        QVERIFY(a != b);
        for (const QString &d : { a, b }) {
            QVERIFY(d.size() <= 100);
            // Codes 33 to 126 are ASCII without blank or control characters, so a digest is the
            // same in code page 1251 and cannot break its line.
            for (QChar c : d)
                QVERIFY2(c.unicode() >= 33 && c.unicode() <= 126, qPrintable(d));
            // "-Pr" parts the name from the digest, so a digest containing it would make the line
            // ambiguous.
            QVERIFY(!d.contains(QStringLiteral("-Pr")));
        }
        QVERIFY(passwordMatches(a, QStringLiteral("Аня"), QStringLiteral("секрет")));
        // The wrong password differs in its first letter's case, so case counts in passwords
        // although it does not in names.
        QVERIFY(!passwordMatches(a, QStringLiteral("Аня"), QStringLiteral("Секрет")));
        // The name is part of what is digested: a line copied to another pupil does not verify.
        QVERIFY(!passwordMatches(a, QStringLiteral("Боря"), QStringLiteral("секрет")));
        // A digest of another function never verifies.
        QVERIFY(!passwordMatches(
            QStringLiteral("0123456789abcdef"), QStringLiteral("Аня"), QStringLiteral("секрет")));
    }

    // A hand-edited digest asking for 4 GiB and a thousand passes is refused at once, not computed.
    void digestWithOtherLimitsIsRefused()
    {
        QString a = passwordDigest(QStringLiteral("Аня"), QStringLiteral("секрет"));
        const qsizetype m = a.indexOf(QStringLiteral("$m="));
        // Searching from m + 1 skips the "$" that opens the parameters, so end is the "$" that
        // closes them and end - m covers exactly the part to replace.
        const qsizetype end = a.indexOf(QLatin1Char('$'), m + 1);
        // indexOf gives -1 for a missing part, and the replacement below would then not hit the
        // parameters.
        QVERIFY(m > 0 && end > m);
        a.replace(m, end - m, QStringLiteral("$m=4194304,t=1000,p=1"));
        QVERIFY(!passwordMatches(a, QStringLiteral("Аня"), QStringLiteral("секрет")));
    }

    void handEditedFile()
    {
        TestFolder folder;
        // Of the eight lines four are kept. Two names hold a slash, one holds "ё", and "." has no
        // "-Pr" and is no valid name either.
        const QStringList written { "Яна-Pr", "../x-Pr", "борис-Pr", "Anna-Pr", "Учитель_1-Pr$digest",
            "a/b-Pr", "Алёна-Pr", "." };
        folder.write(QStringLiteral("Sys/Usr.rhp"), cp1251::encode(written.join(QStringLiteral("\r\n"))));
        StudentList list;
        list.load(folder.path(QStringLiteral("Sys/Usr.rhp")));
        // The order ignores case: by character code "борис" would come after "Яна", since small
        // Cyrillic letters follow the capitals.
        QCOMPARE(list.names(), (QStringList { "Anna", "борис", "Учитель_1", "Яна" }));
        // Index 2 is Учитель_1 in the sorted list, not its place in the file. The digest starts
        // right after "-Pr" and includes the "$".
        QCOMPARE(lineDigest(list.lines().at(2)), QStringLiteral("$digest"));
        QVERIFY(list.hasTeacher());

        list.add(QStringLiteral("Борька"), QString());
        QVERIFY(list.save(folder.path(QStringLiteral("Sys/Usr.rhp"))));
        // Saving writes the sorted list, so the four refused lines are gone, Борька stands after
        // борис, and the last line ends with a line break too.
        QCOMPARE(folder.read(QStringLiteral("Sys/Usr.rhp")),
            cp1251::encode(
                QStringLiteral("Anna-Pr\r\nборис-Pr\r\nБорька-Pr\r\nУчитель_1-Pr$digest\r\nЯна-Pr\r\n")));
    }

    void caseTwinsRefused_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Cyrillic small") << QStringLiteral("Петя") << QStringLiteral("петя") << true;
        QTest::newRow("Cyrillic capitals") << QStringLiteral("Вася") << QStringLiteral("ВАСЯ") << true;
        QTest::newRow("Latin") << "Ivan"
                               << "ivan" << true;
        QTest::newRow("the same") << QStringLiteral("Петя") << QStringLiteral("Петя") << true;
        // A different last letter is enough to make another name.
        QTest::newRow("another name") << QStringLiteral("Петя") << QStringLiteral("Петр") << false;
    }
    void caseTwinsRefused()
    {
        QFETCH(QString, listed);
        QFETCH(QString, candidate);
        QFETCH(bool, taken);
        StudentList list;
        list.add(listed, QString());
        // This is asked before add(), because a candidate that was added would be taken as well.
        QCOMPARE(list.isTaken(candidate), taken);
        // add() returns a negative number when it refuses a name, and the list then keeps its size
        // of 1.
        QCOMPARE(list.add(candidate, QString()) >= 0, !taken);
        QCOMPARE(list.size(), taken ? 1 : 2);
    }

    // A hand-edited file with names differing only in case: the first in file order is listed,
    // the others are ignored, and a rewrite keeps them after it so it still wins next time.
    void caseTwinsInAFile_data()
    {
        // "file" and "saved" hold whole lines, while "names" and "ignored" hold bare names: the
        // listed ones sorted, the ignored ones in file order.
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("ignored");
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("password first") << QStringList { "Петя-Pr$d", "петя-Pr" } << QStringList { "Петя" }
                                        << QStringList { "петя" } << QStringList { "Петя-Pr$d", "петя-Pr" };
        // Place in the file decides, not the password: the line without one wins because it comes
        // first.
        QTest::newRow("no password first")
            << QStringList { "петя-Pr", "Петя-Pr$d" } << QStringList { "петя" } << QStringList { "Петя" }
            << QStringList { "петя-Pr", "Петя-Pr$d" };
        // Sorting moves Аня to the front, and ВАСЯ goes directly behind Вася with its "$x" intact,
        // though another line stood between them.
        QTest::newRow("capitals, others between")
            << QStringList { "Вася-Pr", "Аня-Pr", "ВАСЯ-Pr$x" } << QStringList { "Аня", "Вася" }
            << QStringList { "ВАСЯ" } << QStringList { "Аня-Pr", "Вася-Pr", "ВАСЯ-Pr$x" };
        // Several ignored twins keep their own order behind the listed one.
        QTest::newRow("Latin, three")
            << QStringList { "ivan-Pr$a", "Ivan-Pr", "IVAN-Pr$b" } << QStringList { "ivan" }
            << QStringList { "Ivan", "IVAN" } << QStringList { "ivan-Pr$a", "Ivan-Pr", "IVAN-Pr$b" };
        QTest::newRow("no twins") << QStringList { "Петя-Pr", "Петр-Pr" } << QStringList { "Петр", "Петя" }
                                  << QStringList() << QStringList { "Петр-Pr", "Петя-Pr" };
    }
    void caseTwinsInAFile()
    {
        QFETCH(QStringList, file);
        QFETCH(QStringList, names);
        QFETCH(QStringList, ignored);
        QFETCH(QStringList, saved);
        TestFolder folder;
        const QString path = folder.path(QStringLiteral("Sys/Usr.rhp"));
        folder.write(QStringLiteral("Sys/Usr.rhp"), cp1251::encode(file.join(QStringLiteral("\r\n"))));
        StudentList list;
        list.load(path);
        QCOMPARE(list.names(), names);
        QCOMPARE(list.ignoredNames(), ignored);
        for (const QString &name : ignored) {
            // An ignored name cannot be found for choosing, yet it still blocks the creation of a
            // pupil with that name.
            QCOMPARE(list.indexOf(name), -1);
            QVERIFY(list.isTaken(name));
        }
        QVERIFY(list.save(path));
        QCOMPARE(textfiles::readLines(path).lines, saved);
        StudentList again;
        again.load(path);
        // Loading the rewritten file must give the same pupils, so saving never changes which twin
        // wins.
        QCOMPARE(again.lines(), list.lines());
    }

    void removingAPupilListsItsTwin()
    {
        TestFolder folder;
        const QString path = folder.path(QStringLiteral("Sys/Usr.rhp"));
        folder.write(
            QStringLiteral("Sys/Usr.rhp"), cp1251::encode(QStringLiteral("Петя-Pr$d\r\nпетя-Pr\r\n")));
        StudentList list;
        list.load(path);
        // Index 0 is Петя, the one listed name. With it gone, петя has nothing left to yield to
        // and moves from the ignored lines to the list.
        list.removeAt(0);
        QCOMPARE(list.lines(), QStringList { "петя-Pr" });
        QVERIFY(list.ignoredLines().isEmpty());
        QVERIFY(list.save(path));
        QCOMPARE(textfiles::readLines(path).lines, QStringList { "петя-Pr" });
    }

    void missingFileIsAnEmptyList()
    {
        TestFolder folder;
        StudentList list;
        // The pupil added first shows that load() replaces the contents even when there is no file
        // to read.
        list.add(QStringLiteral("x"), QString());
        list.load(folder.path(QStringLiteral("Sys/Usr.rhp")));
        QVERIFY(list.lines().isEmpty());
    }

    void teachers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("teacher");
        // "Учитель" may stand anywhere in the name, but its capital letter is required.
        QTest::newRow("Учитель_1") << "Учитель_1" << true;
        QTest::newRow("inside a name") << "Главный Учитель" << true;
        QTest::newRow("case counts") << "учитель" << false;
    }
    void teachers()
    {
        QFETCH(QString, name);
        QFETCH(bool, teacher);
        QCOMPARE(isTeacher(name), teacher);
    }
};

// Nothing here opens a window, so a core application is enough. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStudentList)
#include "test_student_list.moc"
