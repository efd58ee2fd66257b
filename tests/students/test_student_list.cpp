/*
 * Checks which pupil names are accepted, how password digests are made and verified, and how the
 * pupil list is read from and written to its file. A list line is the name, then -Pr, then the
 * digest, if there is one. The name and digest rules serve that layout: neither part may contain
 * something that would make the line split in the wrong place. File tests work in a TestFolder and
 * compare the saved bytes in Cp1251.
 */
#include "platform/Cp1251.h"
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
        QTest::addColumn<QString>("name");
        // An empty problem means the name is accepted; otherwise it is the exact message expected.
        QTest::addColumn<QString>("problem");
        const QString charactersMessage = QStringLiteral("Имя ученика может состоять только из русских и "
                                                         "латинских букв (кроме «ё»), цифр, пробела и «_».");
        QTest::newRow("Russian, Latin, digits, blank, _") << "Ученик_1 Ivan"
                                                          << "";
        QTest::newRow("blank") << ""
                               << "Не введено имя ученика";
        QTest::newRow("dot") << "." << charactersMessage;
        QTest::newRow("dot dot") << ".." << charactersMessage;
        QTest::newRow("a path") << "../Sys" << charactersMessage;
        QTest::newRow("a slash") << "a/b" << charactersMessage;
        QTest::newRow("a dash would cut the line") << "Петя-2" << charactersMessage;
        QTest::newRow("ё is not among the letters") << "Алёна" << charactersMessage;
        // This row and the next pin the limit from both sides: 64 characters pass, 65 do not.
        QTest::newRow("64 characters") << QString(64, QLatin1Char('a')) << "";
        QTest::newRow("65 characters") << QString(65, QLatin1Char('a')) << "Имя ученика длиннее 64 символов.";
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(nameProblem(name), problem);
        // The yes-or-no check must agree with the message check on each row, or a name could be
        // refused by one and let through by the other.
        QCOMPARE(isSafeName(name), problem.isEmpty());
    }

    void noPasswordStoresNoDigest_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << "";
        // Blanks alone count as no password, so the stored line ends right after -Pr.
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
        // Same password for two names, so the inequality below can only come from something other
        // than the password.
        const QString a = passwordDigest(QStringLiteral("Аня"), QStringLiteral("секрет"));
        const QString b = passwordDigest(QStringLiteral("Боря"), QStringLiteral("секрет"));
        QVERIFY(!a.isEmpty());
        QVERIFY(a != b);
        for (const QString &d : { a, b }) {
            QVERIFY(d.size() <= 100);
            // The range 33 to 126 is printable ASCII without the blank. Such text is the same in
            // Cp1251 and cannot break the line.
            for (QChar c : d)
                QVERIFY2(c.unicode() >= 33 && c.unicode() <= 126, qPrintable(d));
            // The -Pr mark separates name and digest, so a digest containing it would make the
            // line ambiguous.
            QVERIFY(!d.contains(QStringLiteral("-Pr")));
        }
        QVERIFY(passwordMatches(a, QStringLiteral("Аня"), QStringLiteral("секрет")));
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
        // The search starts at m + 1 because m itself points at a $, which would otherwise be
        // found again. The replaced piece thus runs from $m= up to the next $, and the rest of the
        // digest stays as it was.
        const qsizetype end = a.indexOf(QLatin1Char('$'), m + 1);
        QVERIFY(m > 0 && end > m);
        a.replace(m, end - m, QStringLiteral("$m=4194304,t=1000,p=1"));
        QVERIFY(!passwordMatches(a, QStringLiteral("Аня"), QStringLiteral("секрет")));
    }

    void handEditedFile()
    {
        TestFolder folder;
        // Four of the eight entries must be dropped on loading: ../x, a/b and Алёна for their
        // characters, and the lone dot, which also has no -Pr.
        const QStringList written { "Яна-Pr", "../x-Pr", "борис-Pr", "Anna-Pr", "Учитель_1-Pr$digest",
            "a/b-Pr", "Алёна-Pr", "." };
        folder.write(QStringLiteral("Sys/Usr.rhp"), cp1251::encode(written.join(QStringLiteral("\r\n"))));
        StudentList list;
        list.load(folder.path(QStringLiteral("Sys/Usr.rhp")));
        // Sorting ignores case: борис stands before Учитель_1 and Яна, although a plain comparison
        // of character codes would put the small letter last.
        QCOMPARE(list.names(), (QStringList { "Anna", "борис", "Учитель_1", "Яна" }));
        // Index 2 is Учитель_1 in the sorted order, not its place in the file.
        QCOMPARE(lineDigest(list.lines().at(2)), QStringLiteral("$digest"));
        QVERIFY(list.hasTeacher());

        // Борька must go in after борис, since и precedes ь; with case counted, the capital would
        // put it first.
        list.add(QStringLiteral("Борька"), QString());
        QVERIFY(list.save(folder.path(QStringLiteral("Sys/Usr.rhp"))));
        // The refused lines are gone from the saved file, and the last line now ends in \r\n too,
        // which the written file lacked.
        QCOMPARE(folder.read(QStringLiteral("Sys/Usr.rhp")),
            cp1251::encode(
                QStringLiteral("Anna-Pr\r\nборис-Pr\r\nБорька-Pr\r\nУчитель_1-Pr$digest\r\nЯна-Pr\r\n")));
    }

    void missingFileIsAnEmptyList()
    {
        TestFolder folder;
        StudentList list;
        // Added first so that the empty result shows loading replaces what the list held, even
        // when there is no file to read.
        list.add(QStringLiteral("x"), QString());
        list.load(folder.path(QStringLiteral("Sys/Usr.rhp")));
        QVERIFY(list.lines().isEmpty());
    }

    void teachers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("teacher");
        // The word Учитель may stand anywhere in the name, but its capital letter is required.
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

// Nothing here needs a window, so the test runs on a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestStudentList)
#include "test_student_list.moc"
