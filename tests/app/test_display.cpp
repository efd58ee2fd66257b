/*
 * Checks how the hint text is shown and how that follows the typing session: skipped brackets, the
 * mark on the current word, text colours, hidden text, word repetitions and a start from the
 * caret. Most tests build a real main window with a known hint text, type into the input field or
 * trigger an action, then compare the session's state with what the hint editor displays. The
 * colour choice alone is tested as a plain function over a table, with no window.
 */
#include "AppFixture.h"
#include "TypingHelpers.h"

#include "frame/widgets/ActionRegistry.h"
#include "exercises/TextOptions.h"
#include "session/HintDisplay.h"
#include "session/TypingSession.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/TypingEdit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTextCursor>

class TestDisplay : public QObject
{
    Q_OBJECT
private:
    struct Window
    {
        // Declared first, so the fixture outlives the plain pointers below it; a test may use them
        // only while its Window exists.
        AppFixture f;
        MainWindow *w;
        TypingSession *s;
        explicit Window(const QString &text)
        {
            w = f.open();
            s = (&part<TypingSession>(w));
            part<TextOptions>(w).wordOrderAction()->setChecked(true);
            w->showPage(Page::Execution);
            executionPageOf(w)->hintEdit()->setPlainText(text);
            // Comes last because the first word must be taken from the text just placed in the
            // hint, with word order already on.
            s->restartAtFirstWord(false);
        }
    };

private Q_SLOTS:
    void bracketedWordsAreSkippedAndCollected()
    {
        Window t(QStringLiteral("Он (не) пришёл."));
        part<TextOptions>(t.w).punctuationAction()->setChecked(false);
        part<TextOptions>(t.w).bracketSkippingAction()->setChecked(true);
        // The constructor has already started the session, so it starts again here to pick its
        // words under the two options just changed.
        t.s->restartAtFirstWord(false);
        QCOMPARE(t.s->currentWord, QStringLiteral("Он"));
        // Lower-case «он» counts as right for «Он» here, while currentWord keeps the capital and
        // the full stop of the text.
        typeText(executionPageOf(t.w)->inputEdit(), QStringLiteral("он "));
        QCOMPARE(t.s->errorCount, 0);
        QCOMPARE(t.s->currentWord, QStringLiteral("пришёл."));
        QCOMPARE(t.s->display().skippedText(), QStringLiteral("(не)"));
    }

    void currentWordIsMarkedOverTheTextWithoutChangingIt()
    {
        Window t(QStringLiteral("мама мыла раму"));
        TypingEdit *hint = executionPageOf(t.w)->hintEdit();
        // Gives an empty string unless there is exactly one mark, so a missing mark and a stale
        // second one both fail the comparison.
        auto marked = [hint] {
            const QList<QTextEdit::ExtraSelection> marks = hint->extraSelections();
            return marks.size() == 1 ? marks[0].cursor.selectedText() : QString();
        };
        QCOMPARE(marked(), QStringLiteral("мама"));
        QVERIFY(hint->extraSelections()[0].format.fontUnderline());
        QCOMPARE(hint->extraSelections()[0].format.foreground().color(), part<HintStyle>(t.w).highlightColour());
        typeText(executionPageOf(t.w)->inputEdit(), QStringLiteral("мама "));
        QCOMPARE(marked(), QStringLiteral("мыла"));
        // The document itself keeps its plain formats, so a saved hint carries no marks.
        QTextCursor c(hint->document());
        // Position 7 falls between «ы» and «л» of «мыла», the word marked at this moment, so an
        // underline written into the document itself would show up here.
        c.setPosition(7);
        QVERIFY(!c.charFormat().fontUnderline());

        part<TextOptions>(t.w).wordOrderAction()->setChecked(false);
        QVERIFY(hint->extraSelections().isEmpty());
    }

    void shownTextGetsAColourThatCanBeSeen_data()
    {
        QTest::addColumn<QColor>("saved");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("shown");
        // The first four rows save a colour equal to the background, which would be invisible:
        // black replaces it when dark is false and white when it is true, or the opposite one if
        // the background is already that colour. The last row differs from its background and is
        // kept.
        QTest::newRow("light, black background") << QColor(Qt::black) << QColor(Qt::black) << false << QColor(Qt::white);
        QTest::newRow("light, grey background") << QColor(Qt::gray) << QColor(Qt::gray) << false << QColor(Qt::black);
        QTest::newRow("dark, white background") << QColor(Qt::white) << QColor(Qt::white) << true << QColor(Qt::black);
        QTest::newRow("dark, blue background") << QColor(Qt::blue) << QColor(Qt::blue) << true << QColor(Qt::white);
        QTest::newRow("saved colour differs") << QColor(Qt::red) << QColor(Qt::white) << false << QColor(Qt::red);
    }
    void shownTextGetsAColourThatCanBeSeen()
    {
        QFETCH(QColor, saved);
        QFETCH(QColor, background);
        QFETCH(bool, dark);
        QFETCH(QColor, shown);
        QCOMPARE(HintDisplay::shownTextColour(saved, background, dark), shown);
    }

    void hidingPaintsTheTextInTheBackground()
    {
        Window t(QStringLiteral("мама мыла раму"));
        QAction *hide = t.w->actions()->action(QStringLiteral("N188"));
        QTextCursor c(executionPageOf(t.w)->hintEdit()->document());
        c.setPosition(7);
        const QColor shown = c.charFormat().foreground().color();
        // Without this the later comparison with the background would pass even if nothing had
        // been hidden.
        QVERIFY(shown != part<HintStyle>(t.w).hintBackground());
        hide->trigger();
        QVERIFY(t.w->actions()->action(QStringLiteral("N189"))->isVisible());
        // The position is set again before each reading, as the action may have changed the
        // document and moved the cursor.
        c.setPosition(7);
        QCOMPARE(c.charFormat().foreground().color(), part<HintStyle>(t.w).hintBackground());
        hide->trigger();
        c.setPosition(7);
        QCOMPARE(c.charFormat().foreground().color(), shown);
        QVERIFY(!t.w->actions()->action(QStringLiteral("N189"))->isVisible());
    }

    // Closing the repetition box's drop-down starts the current word's repetitions anew.
    void closingTheRepetitionDropDownRestartsTheCount()
    {
        Window t(QStringLiteral("мама мыла раму"));
        QVERIFY(QTest::qWaitForWindowExposed(t.w));
        auto *box = t.w->findChild<QComboBox *>(QStringLiteral("ComboBoxRW"));
        part<TextOptions>(t.w).setRepeatTarget(3);
        QCOMPARE(box->currentText(), QStringLiteral("3"));
        QCOMPARE(t.s->repeatTarget(), 3);
        typeText(executionPageOf(t.w)->inputEdit(), QStringLiteral("мама "));
        // One right «мама» out of three, so there is a count to lose when the list closes.
        QCOMPARE(t.s->repeatDone(), 1);
        box->showPopup();
        QTRY_VERIFY(box->view()->window()->isVisible());
        box->hidePopup();
        QCOMPARE(t.s->repeatDone(), 0);
        QCOMPARE(t.s->currentWord, QStringLiteral("мама"));
        // Focus must return to the input field so that the pupil can type on without a click.
        QCOMPARE(QApplication::focusWidget(), executionPageOf(t.w)->inputEdit());
    }

    void startFromCaretInTheThirdWord()
    {
        Window t(QStringLiteral("один два три четыре"));
        QTextCursor c = executionPageOf(t.w)->hintEdit()->textCursor();
        c.setPosition(10);  // inside «три»
        executionPageOf(t.w)->hintEdit()->setTextCursor(c);
        t.w->actions()->action(QStringLiteral("N202"))->trigger();
        QCOMPARE(t.s->currentWord, QStringLiteral("три"));
        // Two words, «один» and «два», stand before the caret's word, and the value is already 2
        // before anything is typed.
        QCOMPARE(t.s->lastRightWord, 2);
        typeText(executionPageOf(t.w)->inputEdit(), QStringLiteral("три "));
        // No error shows that typing is compared from «три» onwards, not from the start of the
        // text.
        QCOMPARE(t.s->errorCount, 0);
        QCOMPARE(t.s->currentWord, QStringLiteral("четыре"));
    }
};

QTEST_MAIN(TestDisplay)
#include "test_display.moc"
