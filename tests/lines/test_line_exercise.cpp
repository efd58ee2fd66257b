/*
 * Checks exercises that are typed line by line: which line comes next, what is read again from a
 * file, which line is remembered, and how lines are replaced, searched and written back. Most
 * tests give a fresh LineExercise its lines and an index, make one call and check both the text
 * returned and the state left behind. Indexes count from 0, while the numbers of the dialog count
 * from 1. The last tests work on bytes and make sure that a file keeps the encoding and line
 * breaks found in it.
 */
#include "lines/LineExercise.h"
#include "lines/LineFile.h"
#include "platform/Cp1251.h"
#include "support/TestFolder.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// "a||b" is the three lines "a", "" and "b".
QStringList linesOf(const QString &bars)
{
    // Empty parts are kept, so the blank lines the tests need survive. An empty string therefore
    // gives one empty line and not an empty list.
    return bars.split(QLatin1Char('|'));
}

} // namespace

class TestLineExercise : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Exercise 100 goes on from the line shown to the next one with text, round to the top.
    void nextLineInOrder_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        // Index 0 is «один», 1 and 2 are empty, so the next line with text is index 3.
        QTest::newRow("lines 2 and 3 empty: after line 1 comes line 4")
            << "один|||четыре|пять" << 0 << 3 << "четыре";
        QTest::newRow("after the last line comes line 1") << "один|||четыре|пять" << 4 << 0 << "один";
        // Spaces and tabs alone do not make a line worth typing.
        QTest::newRow("blank lines count as empty") << "один| \t ||четыре" << 0 << 3 << "четыре";
        // From index 2 the way leads over 3, 4, 0 and 1, all empty, and back to 2: the starting
        // line is itself the last candidate.
        QTest::newRow("empty lines at the end: back to the top") << "||три||" << 2 << 2 << "три";
        // Index 7 in a list of two lines must not be used for reading; the search begins at index
        // 0.
        QTest::newRow("an index beyond the list starts at the top") << "один|два" << 7 << 0 << "один";
        // With no text anywhere the index still moves one line on, from 0 to 1, and the
        // placeholder stands in for the line.
        QTest::newRow("only empty lines") << "| |" << 0 << 1 << "нажмите_ENTER";
        QTest::newRow("no lines") << "" << 0 << 0 << "нажмите_ENTER";
    }
    void nextLineInOrder()
    {
        QFETCH(QString, lines);
        QFETCH(int, from);
        QFETCH(int, index);
        QFETCH(QString, shown);
        LineExercise e;
        // linesOf would turn "" into one empty line, so the row without lines needs a list of its
        // own.
        e.setLines(lines.isEmpty() ? QStringList() : linesOf(lines));
        e.setIndex(from);
        QCOMPARE(e.nextLine(), shown);
        // nextLine moves the index as well as returning the text, and the following call depends
        // on both.
        QCOMPARE(e.index(), index);
    }

    void firstLineOfExercise100_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the first line") << "один|два" << 0 << "один";
        QTest::newRow("the first line with text") << " ||три" << 2 << "три";
        // The index goes to 0 here, while nextLine over empty lines moves on by one.
        QTest::newRow("only empty lines") << "||" << 0 << "нажмите_ENTER";
    }
    void firstLineOfExercise100()
    {
        QFETCH(QString, lines);
        QFETCH(int, index);
        QFETCH(QString, shown);
        LineExercise e;
        e.setLines(linesOf(lines));
        // Index 5 is beyond all of these lists, so the expected 0 and 2 show that firstLine does
        // not go by the old index.
        e.setIndex(5);
        QCOMPARE(e.firstLine(), shown);
        QCOMPARE(e.index(), index);
    }

    // Ten draws find a line with text or give the placeholder.
    void randomLine_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("placeholder");
        // The only row with a certain outcome: no draw can find text, so all 50 calls must give
        // the placeholder.
        QTest::newRow("only empty lines") << "|  ||" << true;
        QTest::newRow("one line of text among empty ones") << "||x||" << false;
        QTest::newRow("every line has text") << "a|b|c" << false;
    }
    void randomLine()
    {
        QFETCH(QString, lines);
        QFETCH(bool, placeholder);
        // The fixed seed makes the draws the same in every run. The generator is declared before
        // the exercise, so it outlives the object that gets its address.
        QRandomGenerator random(7);
        LineExercise e;
        e.setRandom(&random);
        e.setLines(linesOf(lines));
        // Even a list with text may give the placeholder when all ten draws miss, so for such
        // lists the loop checks just the calls that returned a line.
        for (int i = 0; i < 50; ++i) {
            const QString shown = e.randomLine();
            if (placeholder) {
                QCOMPARE(shown, LineExercise::placeholder());
            } else if (shown != LineExercise::placeholder()) {
                QVERIFY(!shown.trimmed().isEmpty());
                // The draw must also move the index to the line it returned.
                QCOMPARE(e.currentLine(), shown);
            }
        }
    }

    // "||x||" has one line in five with text: 10 draws miss it with probability 0.8^10, about 1 in 9.
    void randomLineGivesUpAfterTenDraws()
    {
        // A fixed seed again, so the count below cannot change from run to run.
        QRandomGenerator random(1);
        LineExercise e;
        e.setRandom(&random);
        e.setLines(linesOf(QStringLiteral("||x||")));
        int placeholders = 0;
        // The comparison adds 1 for a placeholder and 0 for a line.
        for (int i = 0; i < 1000; ++i)
            placeholders += e.randomLine() == LineExercise::placeholder();
        // 0.8^10 is 0.107, about 107 in 1000, with a spread of about 10, so 60 and 170 leave wide
        // room. Five draws would give about 328 and fail; one draw more or less, about 86 or 134,
        // would not be noticed.
        QVERIFY2(placeholders > 60 && placeholders < 170, qPrintable(QString::number(placeholders)));
    }

    // After a restart only the index and the file are known: the first request reads the file again.
    void nextReloadsAShortList_data()
    {
        QTest::addColumn<int>("exercise");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("file");
        // Index 1 is «т2», the line already shown, so «т3» follows.
        QTest::newRow("100 on its file goes on after the index") << 100 << "Txt/t.txt" << 1 << "т3"
                                                                 << "Txt/t.txt";
        // The same index 1 gives «ф2» here: on the phrase file the line at the index itself is
        // shown, with no step forward.
        QTest::newRow("100 on the phrase file shows the line at the index")
            << 100 << "Sys/phrases.up" << 1 << "ф2"
            << "Sys/phrases.up";
        QTest::newRow("100 without a file takes the phrase file") << 100 << "" << 2 << "ф3"
                                                                  << "Sys/phrases.up";
        // Index 9 does not exist among three phrases, so the first one is taken.
        QTest::newRow("100 on the phrase file, index beyond: the first line")
            << 100 << "Sys/phrases.up" << 9 << "ф1"
            << "Sys/phrases.up";
    }
    void nextReloadsAShortList()
    {
        QFETCH(int, exercise);
        QFETCH(QString, current);
        QFETCH(int, index);
        QFETCH(QString, shown);
        QFETCH(QString, file);
        TestFolder folder;
        folder.write(QStringLiteral("Sys/phrases.up"), cp1251::encode(u"ф1\r\nф2\r\nф3\r\n"));
        folder.write(QStringLiteral("Txt/t.txt"), cp1251::encode(u"т1\r\nт2\r\nт3\r\n"));
        // An empty path stays empty; joined to the folder it would no longer mean that no file is
        // known.
        auto full = [&](const QString &rel) { return rel.isEmpty() ? rel : folder.path(rel); };
        LineExercise e;
        // One stale line is the short list that makes next read the file.
        e.setLines({ QStringLiteral("старая") });
        e.setIndex(index);
        const auto next = e.next(exercise, full(current), folder.path(QStringLiteral("Sys/phrases.up")));
        // QVERIFY leaves the test when there is no result, so the lines below may look into it.
        QVERIFY(next);
        QCOMPARE(next->line, shown);
        QCOMPARE(next->file, full(file));
        // Three lines, not four: the file's lines replace the stale one and are not added to it.
        QCOMPARE(e.lines().size(), 3);
    }

    void nextOfAnUnreadableFileEmptiesTheList()
    {
        TestFolder folder;
        LineExercise e;
        e.setLines({ QStringLiteral("старая") });
        // Neither file was written to the folder. The result is empty, and the old line has to go
        // too, so that it is not taken for a line of the file that failed.
        QVERIFY(!e.next(
            99, folder.path(QStringLiteral("Txt/нет.txt")), folder.path(QStringLiteral("Sys/phrases.up"))));
        QVERIFY(e.lines().isEmpty());
    }

    // Finishing at line 17 and starting again on the same file offers line 17 (number 18 in the dialog).
    void remembersTheLineOfEachFile()
    {
        LineExercise e;
        // An entry is the file's name, an equals sign and the index.
        e.setRemembered({ QStringLiteral("other.txt=3"), QStringLiteral("text.txt=5") });
        // Only the name without its folder is the key: the entry text.txt changes from 5 to 17 in
        // its place, and other.txt is left alone.
        e.remember(QStringLiteral("/home/u/Txt/text.txt"), 17);
        QCOMPARE(
            e.remembered(), QStringList({ QStringLiteral("other.txt=3"), QStringLiteral("text.txt=17") }));
        // Another folder with the same file name finds the same entry, so files of one name share
        // their remembered line.
        const QString value = e.rememberedValue(QStringLiteral("/elsewhere/text.txt"));
        QCOMPARE(value, QStringLiteral("17"));
        // 30 is the number of lines in the file; 17 is below it and is accepted.
        QCOMPARE(LineExercise::rememberedIndex(value, 30), 17);
        // The dialog's number 18 leads back to index 17.
        QCOMPARE(lineOfNumber(18, 30), 17);
        // An unknown file is added at the end. Index 0 is stored like any other, so a file left at
        // its first line differs from one without an entry.
        e.remember(QStringLiteral("/x/new.txt"), 0);
        QCOMPARE(e.remembered().last(), QStringLiteral("new.txt=0"));
        QCOMPARE(e.rememberedValue(QStringLiteral("/x/none.txt")), QString());
    }

    void rememberedValueMustBeALine_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("a line") << "4" << 4;
        QTest::newRow("the last line") << "9" << 9;
        // The test below uses a file of 10 lines, whose last index is 9. A value that no longer
        // fits is refused and not moved to the last line.
        QTest::newRow("beyond the file") << "10" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("not a number") << "abc" << -1;
    }
    void rememberedValueMustBeALine()
    {
        QFETCH(QString, value);
        QFETCH(int, index);
        // The value comes from saved text and may be anything, so the result is optional; -1
        // stands here for no result.
        QCOMPARE(LineExercise::rememberedIndex(value, 10).value_or(-1), index);
    }

    void lineNumberIsClamped_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("index");
        QTest::newRow("inside") << 3 << 2;
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("beyond") << 99 << 4;
    }
    void lineNumberIsClamped()
    {
        QFETCH(int, number);
        QFETCH(int, index);
        // With 5 lines, 3 becomes index 2, 0 is raised to the first line and 99 is lowered to
        // index 4. Unlike a remembered value, a typed number always gives a line.
        QCOMPARE(lineOfNumber(number, 5), index);
    }

    // Two corrected lines replace the current one: the first in its place, the second after it.
    void replacesTheCurrentLine_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("shown");
        // «b» at index 1 gives way to two lines, so the list grows from three to four and «c»
        // moves down.
        QTest::newRow("two lines") << "новая один\r\nновая два" << 1 << "a|новая один|новая два|c"
                                   << "новая один";
        // Only x and y count, so the blank lines typed around them do not end up in the list.
        QTest::newRow("blank lines are skipped") << "\r\n  \r\nx\r\n\r\ny\r\n"
                                                 << 0 << "x|y|b|c"
                                                 << "x";
        // U+2029 and U+2028 are the paragraph and line separators Qt uses in text documents; both
        // must split the text just as CR LF does.
        QTest::newRow("a window's own line breaks") << QStringLiteral("x\u2029y\u2028z") << 2 << "a|b|x|y|z"
                                                    << "x";
        // Without any text the current line stays, so an empty input cannot delete it.
        QTest::newRow("nothing typed") << "  \r\n"
                                       << 1 << "a|b|c"
                                       << "";
        // Index 3 is one past the end of three lines. Nothing is replaced, and nothing is appended
        // either.
        QTest::newRow("index outside the list") << "x" << 3 << "a|b|c"
                                                << "";
    }
    void replacesTheCurrentLine()
    {
        QFETCH(QString, input);
        QFETCH(int, index);
        QFETCH(QString, after);
        QFETCH(QString, shown);
        LineExercise e;
        e.setLines(linesOf(QStringLiteral("a|b|c")));
        e.setIndex(index);
        // An empty string stands for no result, which is unambiguous because blank lines are not
        // taken.
        QCOMPARE(e.replaceCurrentLine(input).value_or(QString()), shown);
        QCOMPARE(e.lines(), linesOf(after));
    }

    // With the last line selected a downward search starts at the second line, and only when nothing is
    // found down to the end does it ask; on OK it then looks at the first line alone.
    void searchesTheLines_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("found");
        QTest::addColumn<bool>("asked");
        const QString five = QStringLiteral("Кот|пёс|кот|мышь|кот");
        // The search begins after the selected line, at index 1, and meets «кот» at 2.
        QTest::newRow("down from the selected line")
            << five << "кот" << 0 << false << true << false << 2 << false;
        QTest::newRow("down from the last line starts at the second")
            << five << "кот" << 4 << false << true << false << 2 << false;
        QTest::newRow("last line, found only in the first: asks, then finds it")
            << five << "Кот" << 4 << false << true << true << 0 << true;
        // From the second line the search runs over 1 and 2 to 3, the selected line, and finds it
        // without a question.
        QTest::newRow("last line, the search down reaches the last line itself before asking")
            << "мышь|пёс|ёж|кот"
            << "кот" << 3 << false << true << true << 3 << false;
        QTest::newRow("the question answered Cancel")
            << five << "Кот" << 4 << false << true << false << -1 << true;
        QTest::newRow("case ignored") << five << "КОТ" << 1 << false << false << false << 2 << false;
        QTest::newRow("case counted finds nothing, wraps and finds nothing")
            << five << "КОТ" << 1 << false << true << true << -1 << true;
        QTest::newRow("wrap down reaches the selected line itself")
            << "a|кот|b"
            << "кот" << 1 << false << true << true << 1 << true;
        QTest::newRow("up from the selected line")
            << five << "кот" << 4 << true << true << false << 2 << false;
        // The mirror of the downward rule: from the first line the search starts at index 3, not
        // at the last line, and so finds 2 before 4.
        QTest::newRow("up from the first line starts before the last")
            << five << "кот" << 0 << true << true << false << 2 << false;
        QTest::newRow("up: the last line comes after the question")
            << "a|b|кот"
            << "кот" << 1 << true << true << true << 2 << true;
        // Every line contains the empty text, so it needs a rule of its own: no match and no
        // question.
        QTest::newRow("an empty text finds nothing")
            << five << "" << 0 << false << true << true << -1 << false;
        QTest::newRow("part of a line") << five << "ыш" << 0 << false << true << false << 3 << false;
    }
    void searchesTheLines()
    {
        QFETCH(QString, lines);
        QFETCH(QString, text);
        QFETCH(int, selected);
        QFETCH(bool, up);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, wrap);
        QFETCH(int, found);
        QFETCH(bool, asked);
        int questions = 0;
        // The callback stands in for the dialog: it counts the questions and returns the row's
        // answer.
        const int result = searchLines(linesOf(lines), text, selected, up, caseSensitive, [&] {
            ++questions;
            return wrap;
        });
        QCOMPARE(result, found);
        // One question at most, also when the search after it finds nothing.
        QCOMPARE(questions, asked ? 1 : 0);
    }

    // A pupil's file in UTF-8 is read as UTF-8; Windows-1251 stays the rule.
    void detectsTheEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("crlf");
        QTest::addColumn<QString>("first");
        using E = linefile::Format::Encoding;
        QTest::newRow("Windows-1251")
            << cp1251::encode(u"Привет\r\nмир\r\n") << int(E::Cp1251) << true << "Привет";
        // The LF of the file is not kept for Windows-1251: crlf is true, so writing it back uses
        // CR LF.
        QTest::newRow("Windows-1251 with LF stays CR LF")
            << cp1251::encode(u"Привет\nмир\n") << int(E::Cp1251) << true << "Привет";
        QTest::newRow("UTF-8 with LF") << QByteArray("Привет\nмир\n") << int(E::Utf8) << false << "Привет";
        QTest::newRow("UTF-8 with CR LF") << QByteArray("Привет\r\nмир") << int(E::Utf8) << true << "Привет";
        // The mark decides even though the text is plain ASCII, and it must not become part of the
        // first line.
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xEF\xBB\xBFhello\nworld") << int(E::Utf8Bom) << false << "hello";
        // ASCII bytes are the same in both encodings, so nothing speaks for UTF-8 and the rule for
        // Windows-1251 applies, CR LF included.
        QTest::newRow("plain ASCII is Windows-1251")
            << QByteArray("hello\nworld\n") << int(E::Cp1251) << true << "hello";
        // 0xD0 can open a two-byte UTF-8 character, but 0xC0 cannot follow it, so the bytes are
        // not valid UTF-8.
        QTest::newRow("Windows-1251 that is not UTF-8")
            << QByteArray("\xD0\xC0\xCC\xC0\r\n") << int(E::Cp1251) << true << "РАМА";
    }
    void detectsTheEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(bool, crlf);
        QFETCH(QString, first);
        const linefile::Format f = linefile::detectFormat(bytes);
        QCOMPARE(int(f.encoding), encoding);
        QCOMPARE(f.crlf, crlf);
        // value(0) gives an empty string when there are no lines, so a failure is reported and
        // does not stop the program.
        QCOMPARE(linefile::decodeLines(bytes, f).value(0), first);
    }

    // A write back into a file keeps its encoding and line breaks; a new file is Windows-1251.
    void writesBackInTheFilesOwnFormat_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("Windows-1251") << cp1251::encode(u"старая\r\n") << cp1251::encode(u"новая\r\nещё\r\n");
        // Both new lines end in LF, the last one too, as in the file before.
        QTest::newRow("UTF-8 with LF") << QByteArray("старая\n") << QByteArray("новая\nещё\n");
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xEF\xBB\xBFстарая\r\n") << QByteArray("\xEF\xBB\xBFновая\r\nещё\r\n");
        QTest::newRow("a new file") << QByteArray() << cp1251::encode(u"новая\r\nещё\r\n");
    }
    void writesBackInTheFilesOwnFormat()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        TestFolder folder;
        const QString path = folder.path(QStringLiteral("Txt/мой.txt"));
        // Empty bytes mean that no file exists yet; writing an empty one would test a different
        // case.
        if (!before.isEmpty())
            folder.write(QStringLiteral("Txt/мой.txt"), before);
        // The format comes from the file being replaced, so write has to look at it before the old
        // bytes are gone.
        QVERIFY(linefile::write(path, { QStringLiteral("новая"), QStringLiteral("ещё") }));
        // Bytes are compared and not text, because a changed encoding or line break would not show
        // in the decoded lines.
        QCOMPARE(folder.read(QStringLiteral("Txt/мой.txt")), after);
        const linefile::Lines read = linefile::read(path);
        // The break after the last line must not come back as a third, empty line.
        QCOMPARE(read.lines, QStringList({ QStringLiteral("новая"), QStringLiteral("ещё") }));
    }
};

QTEST_GUILESS_MAIN(TestLineExercise)
#include "test_line_exercise.moc"
