/*
 * Checks what finishing an exercise leaves behind: the merged word lists, the new row of the
 * statistics table and the column files on disk. Two tests call the list functions directly; the
 * others type into the main window, press the finish button BitBtn4 and compare the table with the
 * labels of the information panel. Typing time comes from the fixture's clock, which the tests
 * move by hand, so the expected times do not depend on how fast the machine runs.
 */
#include "AppFixture.h"
#include "TypingHelpers.h"

#include "exercises/TextOptions.h"
#include "exercises/widgets/ExercisePage.h"
#include "session/TypingSession.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/TypingEdit.h"
#include "stats/StatsTable.h"
#include "stats/WordListRules.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QPushButton>

class TestFinish : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mergesWordSpeeds_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("session");
        QTest::addColumn<QStringList>("merged");
        const QStringList dom{QStringLiteral("дом 100")};
        // A slower result is averaged with the stored one, (100 + 80) / 2 = 90, while a faster one
        // in the next row replaces it outright.
        QTest::newRow("slower moves half-way") << dom << QStringList{QStringLiteral("дом 80")} << QStringList{QStringLiteral("дом 90")};
        QTest::newRow("faster is taken") << dom << QStringList{QStringLiteral("дом 120")} << QStringList{QStringLiteral("дом 120")};
        QTest::newRow("new word appended") << dom << QStringList{QStringLiteral("кот 50")}
                                           << QStringList{QStringLiteral("дом 100"), QStringLiteral("кот 50")};
        // A speed of 0 must not reach the list, not even as a new word.
        QTest::newRow("zero speed skipped") << dom << QStringList{QStringLiteral("кот 0")} << dom;
    }
    void mergesWordSpeeds()
    {
        QFETCH(QStringList, list);
        QFETCH(QStringList, session);
        QFETCH(QStringList, merged);
        mergeWordSpeeds(list, session);
        QCOMPARE(list, merged);
    }

    void countsProblemWords()
    {
        QStringList list{QStringLiteral("дом  2"), QStringLiteral("кот  1")};
        // Here two spaces part the word from its count, unlike the single space in the speed list.
        // A word may come several times in one call: лес, not listed before, is appended with 2.
        countIntoProblemWords(list, {QStringLiteral("дом"), QStringLiteral("лес"), QStringLiteral("лес")});
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(list, (QStringList{QStringLiteral("дом  3"), QStringLiteral("кот  1"), QStringLiteral("лес  2")}));
    }

    // The result row carries what the information panel showed when the exercise was finished.
    void resultRowHoldsThePanelsFigures()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("дом кот лес"));
        // One wrong word, кит for кот, makes the error figure differ from zero. The text with its
        // closing space is 12 characters long, which LabelKSs must show below.
        f.typeTimed(QStringLiteral("дом кит лес "), 250);
        // The timer's handlers are called directly, so the panel is refreshed without waiting for
        // real timers.
        part<TypingTimer>(w).onClockTick();
        part<TypingTimer>(w).onWordCount();
        const auto panel = [w](const char *label) {
            return w->findChild<QLabel *>(QLatin1String(label))->text();
        };
        // The finish ends the typing time at the last key; the panel shows it from then on.
        w->findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
        // The order here must match that of the headers array below, since the two lists are
        // compared position by position.
        const QStringList expected { QStringLiteral("1"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
            panel("LabelSS"), panel("LabelSR"), panel("LabelEr"), panel("LabelKSt"), panel("LabelKSs"),
            panel("LabelVr") };
        // Guards against an empty match: if the panel and the row both held zeros, the final
        // comparison would pass without proving anything.
        QVERIFY(panel("LabelEr") != QStringLiteral("0"));
        QCOMPARE(panel("LabelKSs"), QStringLiteral("12"));
        QVERIFY(panel("LabelSS") != QStringLiteral("0"));
        const StatsTable &table = part<StatsTable>(w);
        const char *headers[] = { "Упр.", "Дата", "Ср. скор.", "Ср. ритм.", "Ошибок", "Слов", "Символов", "Время" };
        int row = -1;
        // Runs to the end without stopping at a match, so the last row for exercise 1 is the one
        // compared.
        for (int r = StatsTable::FirstResultRow; r < table.rowCount(); ++r) {
            if (table.cell(r, table.columnOfHeader(u"Упр.")) == QStringLiteral("1"))
                row = r;
        }
        QVERIFY(row >= 0);
        QStringList stored;
        for (const char *header : headers)
            stored.append(table.cell(row, table.columnOfHeader(QString::fromUtf8(header))));
        QCOMPARE(stored, expected);
    }

    // 24 characters in 2.3 s, finished before the clock's next tick: the row holds the time typed,
    // not the time the panel showed at its last tick, and a pause after the finish changes nothing.
    void resultRowHoldsTheTimeTyped()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("фыва олдж фыва олдж фыва"));
        // 23 characters at 100 ms each make the 2.3 s; the 24th follows through typeText(), which
        // is not handed the clock.
        f.typeTimed(QStringLiteral("фыва олдж фыва олдж фыв"), 100);
        typeText(executionPageOf(w)->inputEdit(), QStringLiteral("а"));
        f.clock.advance(300);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
        const StatsTable &table = part<StatsTable>(w);
        // The new result is the last but one row; the table's last row is not a result.
        const int row = table.rowCount() - 2;
        QCOMPARE(table.cell(row, table.columnOfHeader(u"Символов")), QStringLiteral("24"));
        QCOMPARE(table.cell(row, table.columnOfHeader(u"Время")), QStringLiteral("00:00:02"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("LabelVr"))->text(), QStringLiteral("00:00:02"));
        // The clock now stands 300 + 3800 = 4100 ms past the last letter. Were the time still
        // running, the label would show about 6 s instead of 2.
        f.clock.advance(3800);
        part<TypingTimer>(w).onPause();
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("LabelVr"))->text(), QStringLiteral("00:00:02"));
    }

    void finishingWithNothingTypedRecordsNothing()
    {
        AppFixture f;
        f.folder.write(QStringLiteral("Sys/upr1.up"), rtfDescription(QStringLiteral("дом кот")));
        MainWindow *w = f.open();
        exercisePageOf(w)->setSelectedIndex(0);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        auto *finish = w->findChild<QPushButton *>(QStringLiteral("BitBtn4"));
        QVERIFY(finish->isVisible());
        finish->click();
        QVERIFY(!finish->isVisible());
        QVERIFY(w->findChild<QPushButton *>(QStringLiteral("BitBtn13_Clear"))->isVisible());
        // 0 means that no exercise is running.
        QCOMPARE(part<ExerciseRunner>(w).runningExercise(), 0);
        // The table is not even loaded, so an empty finish leaves the statistics alone altogether.
        QVERIFY(!part<StatsTable>(w).isLoaded());
    }

    void typedExerciseLandsInTheColumnFiles()
    {
        AppFixture f;
        MainWindow *w = f.openExercise1(QStringLiteral("дом кот"));
        TypingEdit *input = executionPageOf(w)->inputEdit();
        f.typeTimed(QStringLiteral("дом кот "), 200);
        const int before = part<StatsTable>(w).rowCount();
        w->findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
        QVERIFY(part<StatsTable>(w).isLoaded());
        QCOMPARE(part<StatsTable>(w).rowCount(), before + 1);
        // The input keeps its text until it is emptied.
        QCOMPARE(input->toPlainText(), QStringLiteral("дом кот "));

        // The answer is queued before close(), so that it is ready when closing asks for a
        // confirmation. The column files are read only after the window has closed.
        f.prompts.pushConfirm(Prompts::Confirm::Yes);
        QVERIFY(w->close());
        const int exerciseColumn = part<StatsTable>(w).columnOfHeader(u"Упр.");
        const int errorsColumn = part<StatsTable>(w).columnOfHeader(u"Ошибок");
        // Checked before the numbers are turned into file names, so a header that was not found
        // fails here and not as a puzzling file mismatch.
        QVERIFY(exerciseColumn > 0 && errorsColumn > 0);
        const QByteArray exercises = f.folder.read(QStringLiteral("Sys/") + StatsTable::columnFileName(exerciseColumn));
        const QByteArray errors = f.folder.read(QStringLiteral("Sys/") + StatsTable::columnFileName(errorsColumn));
        // Every column has a file of its own with one cell per line; the CRLF on both sides makes
        // sure that 1 is a whole cell and not a digit of a longer one.
        QVERIFY2(exercises.contains("\r\n1\r\n"), exercises.toHex().constData());
        // The file opens with a line of one space, then the header, then the 0 errors of the first
        // result. A failure prints hex, which makes the line ends visible.
        QVERIFY2(errors.startsWith(" \r\n\xce\xf8\xe8\xe1\xee\xea\r\n0\r\n"), errors.toHex().constData());
    }
};

QTEST_MAIN(TestFinish)
#include "test_finish.moc"
