/*
 * Writes and reads real files inside a TestFolder and compares them byte for byte or line by line.
 * Two paths are covered: lists of lines, where the break style is not kept, and whole text, where
 * it is; both are stored as Cp1251. Reading lines reports failure through a status and an error
 * text, while the other calls give a result that tests false and fill an error string when one is
 * passed. The tests share nothing, so they can run in any order.
 */
#include "platform/Cp1251.h"
#include "platform/TextFiles.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

using textfiles::ReadStatus;

class TestTextFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList { "a", "b" };
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList { "a", "b" };
        QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList { "a", "b" };
        // CR LF counts as one break, while a lone CR or a lone LF is a break too, so these three
        // breaks give four lines.
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << QStringList { "a", "b", "c", "d" };
        QTest::newRow("no final break") << QByteArray("a\r\nb") << QStringList { "a", "b" };
        QTest::newRow("empty lines inside kept") << QByteArray("a\r\n\r\n\r\nb\r\n")
                                                 << QStringList { "a", "", "", "b" };
        // A break ends a line and does not start another: two breaks after "a" give "a" and one
        // empty line, two entries and not three.
        QTest::newRow("empty last line kept") << QByteArray("a\r\n\r\n") << QStringList { "a", "" };
        // One break is one empty line, while the empty file below has no lines at all. The two
        // must stay apart.
        QTest::newRow("only a break") << QByteArray("\r\n") << QStringList { "" };
        QTest::newRow("empty file") << QByteArray() << QStringList {};
        // The bytes are Cp1251. \xB8 (ё) and \xB9 (№) lie outside the run of А–я, and the two
        // blanks before 3 must not be merged.
        QTest::newRow("cyrillic") << QByteArray("\xCC\xE0\xEC\xE0  3\r\n\xB8\xEB\xEA\xE0 \xB9\r\n")
                                  << QStringList { QStringLiteral("Мама  3"), QStringLiteral("ёлка №") };
    }
    void readLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        TestFolder folder;
        folder.write("Sys/LBox1.rh", bytes);
        const textfiles::Lines read = textfiles::readLines(folder.path("Sys/LBox1.rh"));
        QCOMPARE(read.status, ReadStatus::Ok);
        QCOMPARE(read.lines, lines);
    }

    void writeThenReadKeepsEveryLine()
    {
        TestFolder folder;
        // Double blanks, an empty line and a line of blanks only would show any trimming; Ё, « and
        // » test the encoding outside the run of А–я.
        const QStringList lines { QStringLiteral("слово  2"), "", QStringLiteral("Ёжик «в тумане»"), "  ", "end" };
        const QString path = folder.path("Sys/Ученик/LBox4.rh"); // the folder does not exist yet
        QString error;
        QVERIFY2(textfiles::writeLines(path, lines, &error), qPrintable(error));
        // The last line gets its CR LF as well. The reader takes it as the end of "end", so the
        // list comes back with five entries.
        QCOMPARE(folder.read("Sys/Ученик/LBox4.rh"),
                 cp1251::encode(QStringLiteral("слово  2\r\n\r\nЁжик «в тумане»\r\n  \r\nend\r\n")));
        QCOMPARE(textfiles::readLines(path).lines, lines);

        // Writing no lines empties the existing file. It then reads as Ok with an empty list,
        // which is not the same as Missing.
        QVERIFY(textfiles::writeLines(path, {}));
        QCOMPARE(folder.read("Sys/Ученик/LBox4.rh"), QByteArray());
        QCOMPARE(textfiles::readLines(path).status, ReadStatus::Ok);
        QCOMPARE(textfiles::readLines(path).lines, QStringList {});
    }

    void textKeepsItsLineBreaks()
    {
        TestFolder folder;
        // One CR LF, one LF and no final break: any conversion of breaks, or a break added at the
        // end, would change the bytes.
        const QString text = QStringLiteral("Строка 1\r\nстрока 2\nстрока 3");
        QVERIFY(textfiles::writeText(folder.path("Txt/a.txt"), text));
        QCOMPARE(folder.read("Txt/a.txt"), cp1251::encode(text));
        QCOMPARE(textfiles::readText(folder.path("Txt/a.txt")), std::optional<QString>(text));
    }

    void missingAndUnreadableDiffer()
    {
        TestFolder folder;
        const textfiles::Lines missing = textfiles::readLines(folder.path("Sys/none.rh"));
        QCOMPARE(missing.status, ReadStatus::Missing);
        QVERIFY(missing.lines.isEmpty());

        // A folder where a file is expected cannot be read, whoever runs the test.
        const textfiles::Lines unreadable = textfiles::readLines(folder.path("Sys"));
        // This relies on a fresh TestFolder already holding Sys as a folder; were it absent, the
        // status would be Missing.
        QCOMPARE(unreadable.status, ReadStatus::Unreadable);
        QVERIFY(!unreadable.error.isEmpty());

        QString error;
        // readBytes has no status to tell the two cases apart, so even a missing file must leave
        // an error text.
        QVERIFY(!textfiles::readBytes(folder.path("Sys/none.rh"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!textfiles::readText(folder.path("Sys")));
    }

    void tooLargeFileIsRefused()
    {
        TestFolder folder;
        QFile big(folder.path("Txt/big.txt"));
        // Opening a QFile does not create parent folders, so Txt has to be there beforehand.
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte over kMaxBytes is the smallest size that must be refused.
        QVERIFY(big.resize(textfiles::kMaxBytes + 1)); // a sparse file: nothing is written
        big.close();
        QString error;
        QVERIFY(!textfiles::readBytes(big.fileName(), &error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(big.fileName())), qPrintable(error));
        const textfiles::Lines lines = textfiles::readLines(big.fileName());
        QCOMPARE(lines.status, ReadStatus::Unreadable);
        // readLines must pass on the same message that readBytes gives for this file.
        QCOMPARE(lines.error, error);
    }

    void uncreatableFolderIsNamed()
    {
        TestFolder folder;
        folder.write("Sys/file", "x"); // a file where a folder should be made
        const QString path = folder.path("Sys/file/sub/LBox1.rh");
        QString error;
        QVERIFY(!textfiles::writeLines(path, { "a" }, &error));
        // The message names the full path of the file asked for, not just the folder that could
        // not be made.
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    }

    void writeOverAFolderFails()
    {
        TestFolder folder;
        QString error;
        QVERIFY(!textfiles::writeLines(folder.path("Sys"), { "x" }, &error));
        QVERIFY(!error.isEmpty());
        // The failed write must leave the folder in place and not replace it with a file.
        QVERIFY(folder.exists("Sys"));
    }
};

QTEST_GUILESS_MAIN(TestTextFiles)
#include "test_textfiles.moc"
