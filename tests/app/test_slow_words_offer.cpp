/*
 * Checks the offer to retype slowly typed words, made when an exercise is finished or its input
 * cleared, and the statistics table after a finish. typeExercise() brings every test to the same
 * point, with two slow words and a fast one; the test then sets the repeat options where it needs
 * them and presses a button found by its object name. The recorded prompts and the contents of
 * both edits show what the program did.
 */
#include "AppFixture.h"
#include "TypingHelpers.h"

#include "exercises/TextOptions.h"
#include "exercises/widgets/ExercisePage.h"
#include "platform/TextFiles.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/TypingEdit.h"
#include "stats/StatsTable.h"
#include "stats/widgets/WordSpeedWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QPushButton>

namespace {

// Exercise 1 started and typed: "дом" and "кот" slowly, "лес" fast.
MainWindow *typeExercise(AppFixture &f)
{
    MainWindow *w = f.openExercise1(QStringLiteral("дом кот лес"));
    // The second argument is the time per key: 1000 makes the first two words slow, and 100 makes
    // the last ten times faster.
    f.typeTimed(QStringLiteral("дом кот "), 1000);
    f.typeTimed(QStringLiteral("лес "), 100);
    return w;
}

} // namespace

class TestSlowWordsOffer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void offer_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("input");
        // With two copies set, OK puts each slow word into the hint twice, in typing order, and
        // leaves out the fast "лес". Cancel keeps the hint; the input then stays after a finish
        // but is emptied after a clear.
        QTest::newRow("finish, OK") << "BitBtn4" << true << "дом дом кот кот " << "";
        QTest::newRow("finish, Cancel") << "BitBtn4" << false << "дом кот лес" << "дом кот лес ";
        QTest::newRow("clear, OK") << "BitBtn13_Clear" << true << "дом дом кот кот " << "";
        QTest::newRow("clear, Cancel") << "BitBtn13_Clear" << false << "дом кот лес" << "";
    }
    void offer()
    {
        QFETCH(QString, button);
        QFETCH(bool, answer);
        QFETCH(QString, hint);
        QFETCH(QString, input);
        AppFixture f;
        MainWindow *w = typeExercise(f);
        WordSpeedWindow *ws = wordSpeedWindowOf(w);
        ws->setCopies(2);
        if (button == QStringLiteral("BitBtn13_Clear")) {
            // Finished first with the offer off: nothing is asked then.
            w->findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
            QVERIFY(f.prompts.records().isEmpty());
        }
        // Switched on only now, so that the preparing finish above stays silent and exactly one
        // prompt is recorded in all four rows.
        ws->setRepeatTyping(true);
        f.prompts.push(answer);
        auto *pressed = w->findChild<QPushButton *>(button);
        QVERIFY(pressed);
        pressed->click();

        QCOMPARE(f.prompts.records().size(), 1);
        QCOMPARE(f.prompts.records().first().title, QStringLiteral("Внимание! Повторный набор слов, см. по F6"));
        QCOMPARE(f.prompts.records().first().text,
                 QStringLiteral("Некоторые слова были набраны медленно.\nПовторить набор этих слов?"));
        QCOMPARE(executionPageOf(w)->hintEdit()->toPlainText(), hint);
        QCOMPARE(executionPageOf(w)->inputEdit()->toPlainText(), input);
        QCOMPARE(w->currentPage(), Page::Execution);
    }

    void noOfferWithoutSlowWords()
    {
        AppFixture f;
        MainWindow *w = typeExercise(f);
        wordSpeedWindowOf(w)->setRepeatTyping(true);
        // At a threshold of 10 even the words typed at 1000 per key are fast enough, so finishing
        // asks nothing although the offer is on.
        wordSpeedWindowOf(w)->setThreshold(10);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
        QVERIFY(f.prompts.records().isEmpty());
        QCOMPARE(executionPageOf(w)->hintEdit()->toPlainText(), QStringLiteral("дом кот лес"));
    }

    // Past 502 rows the table is no longer sorted after a finish and the new row is selected instead.
    void rowLimit_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("sorted");
        // The finish brings the table to stored + 4 rows: 498 gives 502, still sorted, and 499
        // gives 503, the first size past the limit.
        QTest::newRow("502 rows") << 498 << true;
        QTest::newRow("503 rows") << 499 << false;
    }
    void rowLimit()
    {
        QFETCH(int, stored);
        QFETCH(bool, sorted);
        AppFixture f;
        // ROW has to agree with the column files below: an empty line, the header, the stored
        // values and a closing empty line make stored + 3.
        f.folder.write(QStringLiteral("Sys/sys.ini"),
                       QStringLiteral("[STAT]\r\nROW=%1\r\nROWEND=%2\r\n").arg(stored + 3).arg(stored + 2).toLatin1());
        const QStringList headers = StatsTable::defaultHeaders();
        for (int c = 0; c < StatsTable::ColumnCount; ++c) {
            QStringList column{QString(), headers[c]};
            // The first column numbers the rows from 1, which lets the check at the end recognise
            // the new row by its number.
            for (int r = 1; r <= stored; ++r)
                column.append(c == 0 ? QString::number(r) : QStringLiteral("1"));
            column.append(QString());
            QVERIFY(textfiles::writeLines(f.folder.path(QStringLiteral("Sys/") + StatsTable::columnFileName(c)),
                                          column));
        }
        MainWindow *w = typeExercise(f);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn4"))->click();
        QCOMPARE(part<StatsTable>(w).rowCount(), stored + 4);
        QCOMPARE(part<StatsTable>(w).sortAllowed(), sorted);
        QCOMPARE(w->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->isChecked(), sorted);
        if (!sorted) {
            auto *grid = w->findChild<QAbstractItemView *>(QStringLiteral("StringGrid1"));
            const QModelIndexList selected = grid->selectionModel()->selectedRows();
            QCOMPARE(selected.size(), 1);
            // The new result follows the stored ones, so with 499 stored the single selected row
            // must carry the number 500.
            QCOMPARE(selected.first().data().toString(), QString::number(stored + 1));
        }
    }
};

QTEST_MAIN(TestSlowWordsOffer)
#include "test_slow_words_offer.moc"
