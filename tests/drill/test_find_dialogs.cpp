/*
 * Drives the two search dialogs as a user would, by filling the text field and clicking the
 * button, then checks what was searched, the history and whether the dialog is still visible. The
 * row dialog hands its search to a callback that notes the text and the kind of match, while the
 * text dialog searches a real QTextEdit and asks its questions through ScriptedPrompts.
 */
#include "drill/widgets/FindDialogs.h"
#include "platform/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

namespace {

void search(QDialog *dialog, QComboBox *field, const QString &text)
{
    field->setEditText(text);
    // findChild returns the first push button it meets, so the search button has to keep that
    // place in the dialog.
    dialog->findChild<QPushButton *>()->click();
}

} // namespace

class TestFindDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theRowDialogSearchesWithItsOptionsAndKeepsItsHistory_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("startsWith");
        QTest::addColumn<bool>("close");
        QTest::addColumn<QStringList>("searched");
        QTest::addColumn<bool>("visible");
        QTest::newRow("contains, closes")
            << "cat" << false << true << QStringList { "cat/contains" } << false;
        QTest::newRow("starts with, stays") << "cat" << true << false << QStringList { "cat/starts" } << true;
        QTest::newRow("blank text does nothing") << "  " << false << true << QStringList {} << true;
    }
    void theRowDialogSearchesWithItsOptionsAndKeepsItsHistory()
    {
        QFETCH(QString, text);
        QFETCH(bool, startsWith);
        QFETCH(bool, close);
        QFETCH(QStringList, searched);
        QFETCH(bool, visible);
        findtext::History history;
        // This earlier entry fills the list while the field itself starts blank, and it stays on
        // top when a blank text is not searched.
        history.setEntries({ "dog" });
        QStringList calls;
        FindRowsDialog dialog(&history, [&calls](const QString &t, findtext::RowMatch m) {
            calls << t + (m == findtext::RowMatch::StartsWith ? "/starts" : "/contains");
        });
        dialog.show();
        QCOMPARE(dialog.textField()->currentText(), QString());
        QCOMPARE(dialog.textField()->count(), 1);
        // The radio buttons are told apart by order alone: index 1 is the starts-with choice.
        if (startsWith)
            dialog.findChildren<QRadioButton *>().at(1)->setChecked(true);
        dialog.findChild<QCheckBox *>()->setChecked(close);
        search(&dialog, dialog.textField(), text);
        QCOMPARE(calls, searched);
        QCOMPARE(dialog.isVisible(), visible);
        QCOMPARE(history.entries().first(), searched.isEmpty() ? QStringLiteral("dog") : text);
    }

    void theTextDialogSelectsTheWholeWordInItsWindow()
    {
        QTextEdit window;
        window.setPlainText(QStringLiteral("category cat"));
        findtext::History history;
        ScriptedPrompts prompts;
        FindTextDialog dialog(&history, &prompts);
        dialog.setTarget(&window);
        dialog.show();
        dialog.wholeWordBox()->setChecked(true);
        search(&dialog, dialog.textField(), QStringLiteral("cat"));
        // "category" takes positions 0 to 7 and the blank 8, so the whole word starts at 9,
        // although the same letters also stand at 0.
        QCOMPARE(window.textCursor().selectionStart(), 9);
        QCOMPARE(window.textCursor().selectedText(), QStringLiteral("cat"));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(history.entries(), QStringList { "cat" });

        // "Найти далее" goes on after the selection and offers to start again.
        prompts.push(true);
        // Nothing follows the selection, so the scripted yes sends the search back to the top,
        // where it arrives at the same word again.
        dialog.findNext();
        QCOMPARE(window.textCursor().selectionStart(), 9);
        QCOMPARE(prompts.texts(), QStringList { "Текст \"cat\" не найден. Начать поиск с начала?" });
    }
};

QTEST_MAIN(TestFindDialogs)
#include "test_find_dialogs.moc"
