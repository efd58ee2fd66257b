/*
 * Checks the short dictionary from its bytes up to the list models: splitting a file into lines,
 * taking one line apart, searching, editing, saving and reporting changes to views. The dictionary
 * keeps two parallel lists, words and full lines, where a row number means the same entry in both,
 * so an edit has to change them in step. A count of shipped rows divides the list: rows below it
 * stay, rows from it on belong to the user and can be removed. The tests fill a dictionary first,
 * by lists or by loaded buffers, and then compare rows, signals and written bytes.
 */
#include "dictionary/DictionaryFiles.h"
#include "dictionary/LineBuffer.h"
#include "dictionary/ShortDictionary.h"
#include "dictionary/ShortDictionaryModel.h"
#include "dictionary/ShortLine.h"
#include "platform/Cp1251.h"
#include "platform/ProgramFolder.h"
#include "support/TestFolder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

class TestShortDictionary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineBufferSplitsAndWritesBack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList { "a", "b" };
        // Three lines from two kinds of line end. The last one has no end at all and still counts
        // as a line.
        QTest::newRow("LF and lone CR") << QByteArray("a\nb\rc") << QStringList { "a", "b", "c" };
        // An empty line between two ends is kept, but the end after the last line does not open
        // another empty one: three lines, not four.
        QTest::newRow("empty lines inside") << QByteArray("a\r\n\r\nb\r\n") << QStringList { "a", "", "b" };
        QTest::newRow("Windows-1251") << QByteArray("cat=\xea\xee\xf2\r\n") << QStringList { "cat=кот" };
        QTest::newRow("empty file") << QByteArray() << QStringList {};
    }
    void lineBufferSplitsAndWritesBack()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        LineBuffer buffer = LineBuffer::fromBytes(bytes);
        QCOMPARE(buffer.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(buffer.at(i), lines.at(i));
        // Reading one past the last line gives an empty string, so callers need no range check for
        // that index. For the empty file this is index 0.
        QCOMPARE(buffer.at(lines.size()), QString());

        // Changed, added and removed lines come back in the file's form, every line ended by CR LF.
        QStringList expected = lines;
        buffer.append(QStringLiteral("новое"));
        expected.append(QStringLiteral("новое"));
        if (!expected.isEmpty()) {
            buffer.set(0, QStringLiteral("первое"));
            expected[0] = QStringLiteral("первое");
        }
        // For the CR LF row the lines go from a, b to a, b, новое, then первое, b, новое, and end
        // as первое, b.
        buffer.remove(buffer.size() - 1);
        expected.removeLast();
        QCOMPARE(buffer.toBytes(), LineBuffer::fromLines(expected).toBytes());
        QByteArray joined;
        for (const QString &line : std::as_const(expected))
            joined += cp1251::encode(line) + "\r\n";
        // Bytes joined by hand, without LineBuffer. The comparison above uses fromLines and
        // toBytes on both sides and would not notice a mistake they share.
        QCOMPARE(buffer.toBytes(), joined);
    }

    void findShortTranslation_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("respectCase");
        QTest::addColumn<int>("row");

        // The same words with "bill" and "Bill" swapped. The exact spelling is at row 2 in the
        // cases that use it, so a search that merely took the first match without regard to case
        // would answer 1 and fail.
        const QStringList lowerFirst { "apple", "bill", "Bill", "zoo" };
        const QStringList capitalFirst { "apple", "Bill", "bill", "zoo" };
        QTest::newRow("Bill respecting case") << lowerFirst << "Bill" << true << 2;
        QTest::newRow("bill respecting case") << capitalFirst << "bill" << true << 2;
        // "BILL" has no entry of its own and resolves to the lower-case "bill" at row 2, not to
        // "Bill" at row 1, although that comes first.
        QTest::newRow("BILL respecting case is bill") << capitalFirst << "BILL" << true << 2;
        QTest::newRow("bIll respecting case is bill") << capitalFirst << "bIll" << true << 2;
        QTest::newRow("blanks around") << lowerFirst << "  Bill " << true << 2;
        QTest::newRow("not respecting case: the first") << capitalFirst << "bill" << false << 1;
        // With neither "Bill" nor anything closer in the list, respecting case does not mean
        // failing: the first entry that differs only in case is taken, here row 0.
        QTest::newRow("Bill absent: the first of the word")
            << QStringList { "bill", "zoo" } << "Bill" << true << 0;
        QTest::newRow("absent") << lowerFirst << "pear" << true << -1;
    }
    void findShortTranslation()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, word);
        QFETCH(bool, respectCase);
        QFETCH(int, row);

        QStringList lines;
        for (const QString &w : std::as_const(words))
            lines << w + QStringLiteral("=") + w.toUpper();
        ShortDictionary dictionary;
        dictionary.setLists(words, lines);
        // No data row expects row 3, so a hit can be told from an untouched selection. The spy is
        // made after this call and counts only what the search itself emits.
        dictionary.selectRow(3);
        QSignalSpy selected(&dictionary, &ShortDictionary::rowSelected);
        QCOMPARE(dictionary.findShortTranslation(word, respectCase), row);
        // A word not found leaves the selection where it was.
        QCOMPARE(dictionary.selectedRow(), row < 0 ? 3 : row);
        QCOMPARE(selected.count(), row < 0 ? 0 : 1);
        if (row >= 0)
            QCOMPARE(dictionary.selectedLine(), lines.at(row));
    }

    void splitsAndBuildsLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("written");

        // The fields are word, translation, picture, main association and extra association. A
        // star in the brackets means the picture is named after the word, so split gives "cat" and
        // build writes the star again.
        QTest::newRow("picture and associations")
            << "cat=кошка [*] мурлычет; усы" << QStringList { "cat", "кошка", "cat", "мурлычет", "усы" }
            << "cat=кошка [*] мурлычет; усы";
        // Blanks around the equals sign are dropped on writing. The picture's name differs from
        // the word, so it is written out instead of a star.
        QTest::newRow("named picture")
            << "Cat = кошка [kitty] мурлычет" << QStringList { "Cat", "кошка", "kitty", "мурлычет", "" }
            << "Cat=кошка [kitty] мурлычет";
        // Without brackets a semicolon is part of the translation. It divides main from extra
        // association only after the brackets.
        QTest::newRow("no brackets") << "dog=собака; пёс" << QStringList { "dog", "собака; пёс", "", "", "" }
                                     << "dog=собака; пёс";
        // The text after the semicolon is the extra association and the main one is empty. Writing
        // it back drops the semicolon, so a second split would read "молоко" as the main
        // association.
        QTest::newRow("associations without picture")
            << "cow=корова []  ; молоко " << QStringList { "cow", "корова", "", "", "молоко" }
            << "cow=корова [] молоко";
        // A line without an equals sign is all word, and the sign is added when the line is built.
        QTest::newRow("word alone") << "zebra" << QStringList { "zebra", "", "", "", "" } << "zebra=";
        QTest::newRow("empty translation") << "x= [] a" << QStringList { "x", "", "", "a", "" } << "x= [] a";
    }
    void splitsAndBuildsLines()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QFETCH(QString, written);
        const shortline::Fields f = shortline::split(line);
        QCOMPARE((QStringList { f.word, f.translation, f.picture, f.mainAssociation, f.extraAssociation }),
            fields);
        // Built from the split fields, not from the input, so the result is the normalized form of
        // the line. It equals the input only where the blanks were already in order.
        QCOMPARE(shortline::build(f), written);
    }

    void pictureView_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("picture");
        // The caption is the word. The lines are the entry without its brackets, followed by the
        // associations one to a line.
        QTest::newRow("cat") << "cat=кошка [*] мурлычет; усы"
                             << "cat" << QStringList { "cat=кошка", "мурлычет", "усы" } << "cat";
        // The caption keeps the capital, while the picture named after the word is in lower case:
        // "Cat" gives "cat". An absent extra association adds no empty line.
        QTest::newRow("one association") << "Cat=кошка [*] мурлычет"
                                         << "Cat" << QStringList { "Cat=кошка", "мурлычет" } << "cat";
        // Empty brackets still give a view with its caption and lines, only the picture stays
        // empty.
        QTest::newRow("no picture") << "cow=корова [] молоко"
                                    << "cow" << QStringList { "cow=корова", "молоко" } << "";
        QTest::newRow("no bracket: no window") << "dog=собака; пёс"
                                               << "" << QStringList {} << "";
    }
    void pictureView()
    {
        QFETCH(QString, line);
        QFETCH(QString, caption);
        QFETCH(QStringList, lines);
        QFETCH(QString, picture);
        const shortline::PictureView view = shortline::pictureView(line);
        QCOMPARE(view.caption, caption);
        QCOMPARE(view.lines, lines);
        QCOMPARE(view.picture, picture);
    }

    void deletesOnlyRowsAddedByTheUser_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("selected");
        QTest::newRow("last shipped row") << 1 << false << 1;
        // After row 2 goes, "d" moves up from 3 to 2, so the selection keeps its number but stands
        // on another entry.
        QTest::newRow("first user row") << 2 << true << 2;
        // Row 3 was the last, so the old number no longer exists and the selection steps back to
        // 2.
        QTest::newRow("last user row selects the one before") << 3 << true << 2;
    }
    void deletesOnlyRowsAddedByTheUser()
    {
        QFETCH(int, row);
        QFETCH(bool, removed);
        QFETCH(int, selected);
        ShortDictionary dictionary;
        // The last argument is the number of shipped rows: 0 and 1 are shipped, 2 and 3 are the
        // user's. Row 1 and row 2 are tried below because they lie on either side of that border.
        dictionary.setLists({ "a", "b", "c", "d" }, { "a=1", "b=2", "c=3", "d=4" }, 2);
        dictionary.selectRow(row);
        QCOMPARE(dictionary.remove(row), removed);
        QCOMPARE(dictionary.isModified(), removed);
        QCOMPARE(dictionary.wordCount(), removed ? 3 : 4);
        QCOMPARE(dictionary.lineCount(), dictionary.wordCount());
        QCOMPARE(dictionary.selectedRow(), selected);
        // The search still finds every row left, at its new index.
        QCOMPARE(dictionary.indexOf(QStringLiteral("d"), true), removed && row < 3 ? 2 : (removed ? -1 : 3));
    }

    void savesBothFilesAndLoadsThemBack()
    {
        TestFolder folder;
        folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic.txt"), "cat\r\ndog\r\n");
        folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic2.txt"), "cat=\xea\xee\xf2\r\ndog=\r\n");
        // Holds the number of shipped rows, which load() returns as shippedRows. Without it the
        // border between shipped and user rows could not be checked after loading.
        folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic.rows"), "2\n");
        dicfiles::Loaded loaded = dicfiles::load(ProgramFolder(folder.root()));
        QCOMPARE(loaded.shippedRows, 2);
        ShortDictionary dictionary;
        // Only the word, line and row buffers are moved out. The folder stays in loaded and is
        // used for saving below.
        dictionary.setBuffers(
            std::move(loaded.words), std::move(loaded.lines), std::move(loaded.wordRows), loaded.shippedRows);
        QSignalSpy modified(&dictionary, &ShortDictionary::modifiedChanged);
        dictionary.setLine(1, QStringLiteral("dog=собака [*] лает"));
        // append() returns the new entry's row. Two rows were loaded, so it is 2, the first row
        // the user may remove.
        QCOMPARE(dictionary.append(QStringLiteral("ant"), QStringLiteral("ant=муравей")), 2);
        // The appended word has to be searchable at once, and by the same rule of case: "ANT"
        // finds "ant".
        QCOMPARE(dictionary.findShortTranslation(QStringLiteral("ANT"), true), 2);
        QVERIFY(dictionary.isModified());
        QVERIFY(!dictionary.canRemove(1));
        QVERIFY(dictionary.canRemove(2));

        QVERIFY(dictionary.save(loaded.folder));
        QVERIFY(!dictionary.isModified());
        // One signal for becoming modified and one for the save. The second edit found the
        // dictionary already modified and adds none.
        QCOMPARE(modified.count(), 2);
        QCOMPARE(
            folder.read(QStringLiteral("Dic/En-Ru-Lexaru_dic.txt")), QByteArray("cat\r\ndog\r\nant\r\n"));
        QCOMPARE(folder.read(QStringLiteral("Dic/En-Ru-Lexaru_dic2.txt")),
            cp1251::encode(QStringLiteral("cat=кот\r\ndog=собака [*] лает\r\nant=муравей\r\n")));
    }

    void modelsPassTheTester()
    {
        ShortDictionary dictionary;
        ShortDictionaryModel lines(dictionary, ShortDictionaryModel::Column::Lines);
        ShortDictionaryModel words(dictionary, ShortDictionaryModel::Column::Words);
        // The testers are attached while the dictionary is still empty, so they watch the filling
        // and every later insertion, change and removal. In QtTest mode a broken model rule fails
        // this test.
        QAbstractItemModelTester linesTester(&lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester wordsTester(&words, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList w;
        QStringList l;
        for (int i = 0; i < 46000; ++i) {
            w << QStringLiteral("w%1").arg(i);
            l << QStringLiteral("w%1=слово").arg(i);
        }
        // With 45999 shipped rows only row 45999 belongs to the user, until the append adds row
        // 46000.
        dictionary.setLists(w, l, 45999);
        QCOMPARE(lines.rowCount(), 46000);
        QCOMPARE(lines.index(12345).data().toString(), QStringLiteral("w12345=слово"));
        QCOMPARE(words.index(12345).data().toString(), QStringLiteral("w12345"));
        dictionary.append(QStringLiteral("new"), QStringLiteral("new=новый"));
        QCOMPARE(lines.rowCount(), 46001);
        dictionary.setLine(3, QStringLiteral("w3=три"));
        QCOMPARE(lines.index(3).data().toString(), QStringLiteral("w3=три"));
        // The higher row goes first. Removing 45999 first would move the new entry down to that
        // number and leave no row 46000.
        QVERIFY(dictionary.remove(46000));
        QVERIFY(dictionary.remove(45999));
        QCOMPARE(words.rowCount(), 45999);
    }
};

QTEST_MAIN(TestShortDictionary)
#include "test_short_dictionary.moc"
