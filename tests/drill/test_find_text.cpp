/*
 * Tests the search functions behind the dialogs without showing a window: the search through list
 * rows, the search through a document, the history of used texts and the caption of the repeat
 * command. ScriptedPrompts plays the user: a test queues the answers beforehand, and the questions
 * and messages it collects are compared afterwards together with the place found.
 */
#include "drill/FindText.h"
#include "platform/ScriptedPrompts.h"

#include <QTest>
#include <QTextDocument>

using namespace findtext;

namespace {

// The expected results are indexes into this list, so a row inserted here shifts them. The text
// "cat" stands in both row 1 and row 2, which tells the two kinds of match apart.
const QStringList rows { "ant=муравей", "bobcat=рысь", "cat=кошка", "cow=корова", "dog=собака", "elk=лось" };

int search(int selected, const QString &text, RowMatch match, ScriptedPrompts &prompts)
{
    // The rows are reached through a function and a count, so the search needs no list widget.
    return searchRows([](int i) { return rows.at(i); }, int(rows.size()), selected, text, match, prompts);
}

} // namespace

class TestFindText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theListSearchFromTheSelectedRow_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("startsWith");
        QTest::addColumn<QVariant>("restart"); // the answer to "Начать поиск с начала?", none when not asked
        QTest::addColumn<int>("found");
        QTest::addColumn<QStringList>("messages");
        const QString notFound = QStringLiteral("Текст \"%1\" не найден.");
        const QString restart = QStringLiteral("Начать поиск с начала?");
        // The search begins below the selected row and ignores case: from row 0 "CAT" is met first
        // inside "bobcat", row 1.
        QTest::newRow("contains, cat in bobcat first")
            << 0 << "CAT" << false << QVariant() << 1 << QStringList {};
        QTest::newRow("starts with: cat, not bobcat")
            << 0 << "cat" << true << QVariant() << 2 << QStringList {};
        // Rows 3 to 5 lack the text, so the restart is offered. The second pass does not report
        // the selected row 2 itself, hence -1 and a second message even after a yes.
        QTest::newRow("only in the selected row") << 2 << "кошка" << false << QVariant(true) << -1
                                                  << QStringList { restart, notFound.arg("кошка") };
        QTest::newRow("restart declined")
            << 3 << "ant" << false << QVariant(false) << -1 << QStringList { restart, notFound.arg("ant") };
        QTest::newRow("restart finds it")
            << 3 << "ant" << false << QVariant(true) << 0 << QStringList { restart };
        // With no row below the selected one the search starts at the top at once, so there is no
        // restart to offer and one message is enough.
        QTest::newRow("last row selected starts at 0")
            << 5 << "zebra" << false << QVariant() << -1 << QStringList { notFound.arg("zebra") };
    }
    void theListSearchFromTheSelectedRow()
    {
        QFETCH(int, selected);
        QFETCH(QString, text);
        QFETCH(bool, startsWith);
        QFETCH(QVariant, restart);
        QFETCH(int, found);
        QFETCH(QStringList, messages);
        ScriptedPrompts prompts;
        // An invalid QVariant means that no question is expected, and no answer is queued.
        if (restart.isValid())
            prompts.push(restart);
        QCOMPARE(
            search(selected, text, startsWith ? RowMatch::StartsWith : RowMatch::Contains, prompts), found);
        QCOMPARE(prompts.texts(), messages);
    }

    void theWindowSearch_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("found");
        const QString t = QStringLiteral("category Cat cat");
        // In "category Cat cat" the three candidates start at 0, 9 and 13. Each added condition
        // moves the match to the next one.
        QTest::newRow("part of a word") << 0 << "cat" << false << false << 0;
        QTest::newRow("whole word skips category") << 0 << "cat" << true << false << 9;
        QTest::newRow("whole word and case") << 0 << "cat" << true << true << 13;
        // Position 10 is already inside "Cat", so the next full match is at 13.
        QTest::newRow("from the caret") << 10 << "cat" << false << false << 13;
    }
    void theWindowSearch()
    {
        QFETCH(int, caret);
        QFETCH(QString, text);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        QFETCH(int, found);
        QTextDocument document(QStringLiteral("category Cat cat"));
        QTextCursor from(&document);
        from.setPosition(caret);
        ScriptedPrompts prompts;
        const QTextCursor c = searchDocument(&document, from, text, wholeWord, matchCase, prompts);
        QCOMPARE(c.selectionStart(), found);
        // The lengths are compared, not the texts, because a search that ignores case may select
        // "Cat" for "cat".
        QCOMPARE(c.selectedText().size(), text.size());
        QVERIFY(prompts.texts().isEmpty());
    }

    void theWindowSearchOffersToRestart()
    {
        QTextDocument document(QStringLiteral("cat dog"));
        QTextCursor from(&document);
        from.setPosition(0);
        from.setPosition(3, QTextCursor::KeepAnchor); // "cat" selected: the search begins after it
        ScriptedPrompts prompts;
        // Only " dog" is left after the selection, so the yes is needed to start again. Unlike the
        // list search, this one may then return the very text that was selected.
        prompts.push(true);
        const QTextCursor c = searchDocument(&document, from, QStringLiteral("cat"), false, false, prompts);
        QCOMPARE(c.selectionStart(), 0);
        QCOMPARE(prompts.texts(), QStringList { "Текст \"cat\" не найден. Начать поиск с начала?" });

        prompts.clear();
        // A new cursor stands at the start of the document, so the whole text has been searched
        // and no restart is offered. The null cursor tells the caller that nothing was found.
        const QTextCursor none
            = searchDocument(&document, QTextCursor(&document), "cow", false, false, prompts);
        QVERIFY(none.isNull());
        QCOMPARE(prompts.texts(), QStringList { "Текст \"cow\" не найден." });
    }

    void theHistoryMovesAUsedTextUpAndDropsTheHundredAndFirst()
    {
        History history;
        // The newest text comes first: after this loop the entries run from "100" down to "1".
        for (int i = 1; i <= History::MaxEntries; ++i)
            history.add(QString::number(i));
        QCOMPARE(history.entries().size(), 100);
        // A text already present moves to the front without a second copy, so the size stays 100
        // and "1" is still last.
        history.add(QStringLiteral("50"));
        QCOMPARE(history.entries().size(), 100);
        QCOMPARE(history.entries().first(), QStringLiteral("50"));
        QCOMPARE(history.entries().count(QStringLiteral("50")), 1);
        QCOMPARE(history.entries().last(), QStringLiteral("1"));
        // A new text at the limit pushes out the oldest entry, here "1".
        history.add(QStringLiteral("101"));
        QCOMPARE(history.entries().size(), 100);
        QCOMPARE(history.entries().first(), QStringLiteral("101"));
        QVERIFY(!history.entries().contains(QStringLiteral("1")));
    }

    void theFindNextCaption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("short") << "cat" << QStringLiteral("Найти далее \"cat\"");
        // A text of 49 characters is still quoted in the caption, while one of 50 is left out of
        // it altogether.
        QTest::newRow("49") << QString(49, 'a') << QStringLiteral("Найти далее \"") + QString(49, 'a') + "\"";
        QTest::newRow("50") << QString(50, 'a') << QStringLiteral("Найти далее");
    }
    void theFindNextCaption()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QCOMPARE(findNextCaption(text), caption);
    }
};

QTEST_MAIN(TestFindText)
#include "test_find_text.moc"
