/*
 * Runs the translation drill inside the whole program: a grid of ten numbered translations beside
 * the input window, one of them right for the current word. The tests act as the user does,
 * through actions, keys and clicks, and then compare the drill's state, the grid's items, the list
 * of translation errors and the saved settings. The drill numbers its choices from 0, while row 0
 * of the grid is the heading, so choice n is item n + 1. The grid is made only when first shown,
 * so a test must switch it on before touching it.
 */
#include "app/AppFixture.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "drill/TranslationDrill.h"
#include "drill/widgets/ChoiceGrid.h"
#include "drill/widgets/FindDialogs.h"
#include "frame/widgets/ActionRegistry.h"
#include "platform/IniFile.h"
#include "speech/WordSounds.h"
#include "translation/TranslationFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>

namespace {

// Eleven entries with different translations, one more than the ten choices of the grid. The three
// words of the exercise are among them.
QStringList drillLines()
{
    return { QStringLiteral("cat=кошка"), QStringLiteral("cow=корова"), QStringLiteral("dog=собака"),
        QStringLiteral("pig=свинья"), QStringLiteral("hen=курица"), QStringLiteral("fox=лиса"),
        QStringLiteral("owl=сова"), QStringLiteral("rat=крыса"), QStringLiteral("bee=пчела"),
        QStringLiteral("ant=муравей"), QStringLiteral("elk=лось") };
}

// Exercise 1 "dog cat cow" over the drill's dictionary, on the page "Выполнение".
MainWindow *openDrill(AppFixture &f)
{
    // The files have to be in the folder before the window opens over it.
    fillTranslationDic(f.folder, drillLines());
    MainWindow *w = f.openExercise1(QStringLiteral("dog cat cow"));
    // Waiting here keeps the tests from filling the grid while the translations are still being
    // read.
    part<Dictionary>(w).waitUntilLoaded();
    w->context().pages->showPage(Page::Execution);
    return w;
}

// Asks the registry first and then searches the window's children by object name, for actions the
// registry does not hold. The result is null if neither knows the name.
QAction *action(MainWindow *w, const QString &name)
{
    QAction *a = w->actions()->action(name);
    return a ? a : w->findChild<QAction *>(name);
}

QTextEdit *input(MainWindow *w)
{
    return w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit0"));
}

// Null until the drill has been shown for the first time, which some tests rely on.
ChoiceGrid *grid(MainWindow *w)
{
    return w->findChild<ChoiceGrid *>(QStringLiteral("StringGridSelPer"));
}

} // namespace

// Each test opens the program through its own AppFixture, so settings and error lists do not pass
// from one to the next.
class TestDrillApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void f12ShowsTheGridBesideTheInputWithItsSpeaking()
    {
        AppFixture f;
        MainWindow *w = openDrill(f);
        TranslationDrill &drill = part<TranslationDrill>(w);
        WordSounds &sounds = part<WordSounds>(w);
        // Switched off first, so the check below proves that showing the grid switched it on.
        sounds.setOption(WordSounds::BeforeTyping, false);
        QVERIFY(!grid(w)); // made when first shown

        // While the keyboard picture is on screen F12 is the picture's; without it, the drill's.
        QVERIFY(action(w, QStringLiteral("ActionRSL"))->isEnabled());
        QTest::keyClick(input(w), Qt::Key_F12);
        QVERIFY(!drill.choiceShown());
        // Takes the keyboard picture off the screen, which disables ActionRSL. The same key then
        // reaches the drill, whereas before it left the drill hidden.
        action(w, QStringLiteral("ActionHSKL"))->trigger();
        QVERIFY(!action(w, QStringLiteral("ActionRSL"))->isEnabled());
        QTest::keyClick(input(w), Qt::Key_F12);
        QVERIFY(drill.choiceShown());
        QVERIFY(grid(w)->isVisible());
        QVERIFY(action(w, QStringLiteral("N141"))->isChecked());
        QVERIFY(sounds.isOn(WordSounds::BeforeTyping));
        QVERIFY(action(w, QStringLiteral("N152"))->isChecked());
        QVERIFY(action(w, QStringLiteral("N153"))->isChecked());
        auto *splitter = w->findChild<QSplitter *>(QStringLiteral("Splitter5"));
        QVERIFY(splitter);
        // Index 0 in the splitter puts the grid before the input window. After the change of side
        // below, the two swap places.
        QCOMPARE(splitter->indexOf(grid(w)), 0);
        QCOMPARE(splitter->indexOf(input(w)), 1);
        QCOMPARE(grid(w)->item(0, 0)->text(), QStringLiteral(" « dog » - выбрать перевод: (Ctrl+№)"));
        // The number in the text is the choice, the item's row is one more because of the heading.
        // If the right choice is 3, item 4 reads "3. собака".
        QCOMPARE(grid(w)->item(drill.correctRow() + 1, 0)->text(),
            QString::number(drill.correctRow()) + QStringLiteral(". собака"));

        // "Таблица с правой стороны" moves the grid to the other side of the input window.
        grid(w)->findChild<QAction *>(QStringLiteral("N150"))->trigger();
        QCOMPARE(splitter->indexOf(grid(w)), 1);

        action(w, QStringLiteral("N141"))->trigger();
        QVERIFY(!drill.choiceShown());
        QVERIFY(!grid(w)->isVisible());
        // The pick actions go off with the grid, so a shortcut cannot choose from a list nobody
        // sees.
        QVERIFY(!action(w, QStringLiteral("N01"))->isEnabled());
    }

    void aPlainDigitPicksOnlyWhileTheGridIsShown_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("choice");
        // The digit is taken as a pick and does not reach the text: the input stays empty and the
        // choice is 7, because choices are numbered 0 to 9 like the keys.
        QTest::newRow("shown, digits on") << true << true << QString() << 7;
        // With digits off the key is ordinary typing. The 7 lands in the input and the choice
        // stays at -1, which means none made.
        QTest::newRow("shown, digits off") << true << false << QStringLiteral("7") << -1;
        QTest::newRow("hidden") << false << true << QStringLiteral("7") << -1;
    }
    void aPlainDigitPicksOnlyWhileTheGridIsShown()
    {
        QFETCH(bool, shown);
        QFETCH(bool, digits);
        QFETCH(QString, typed);
        QFETCH(int, choice);
        AppFixture f;
        MainWindow *w = openDrill(f);
        TranslationDrill &drill = part<TranslationDrill>(w);
        if (shown)
            action(w, QStringLiteral("N141"))->trigger();
        // Triggering the action switches the option over. It starts switched on, so only the row
        // with digits off triggers it, and the comparison below confirms both states.
        if (!digits)
            action(w, QStringLiteral("N091"))->trigger();
        QCOMPARE(drill.isOn(TranslationDrill::DigitsPick), digits);
        QTest::keyClick(input(w), Qt::Key_7);
        QCOMPARE(input(w)->toPlainText(), typed);
        QCOMPARE(drill.choice(), choice);
    }

    void aRightPickFromTheMenuLowersTheWeightAndAClickOnlyTranslates()
    {
        AppFixture f;
        MainWindow *w = openDrill(f);
        TranslationDrill &drill = part<TranslationDrill>(w);
        WordLists &lists = part<WordLists>(w);
        // An entry is the word, two blanks and its weight. A right pick takes one off, so 4
        // becomes 3.
        lists.setList(WordLists::TranslationErrors, { QStringLiteral("dog  4") });
        action(w, QStringLiteral("N141"))->trigger();
        const int right = drill.correctRow();
        // Ordered by choice: the entry at index n is the action that picks choice n. The right row
        // differs from run to run, so the name is looked up by it.
        const char *names[]
            = { "N01", "N145", "N212", "N311", "N410", "N510", "N610", "N710", "N810", "N910" };
        action(w, QLatin1String(names[right]))->trigger();
        QCOMPARE(lists.list(WordLists::TranslationErrors), QStringList { QStringLiteral("dog  3") });
        // A right pick makes its row bold and puts the word before the translation, as in "3.
        // dog=собака" for choice 3.
        QVERIFY(grid(w)->item(right + 1, 0)->font().bold());
        QCOMPARE(
            grid(w)->item(right + 1, 0)->text(), QString::number(right) + QStringLiteral(". dog=собака"));

        // A click on another row afterwards looks its word up and records nothing.
        const int other = (right + 1) % 10;
        const QRect rect = grid(w)->visualItemRect(grid(w)->item(other + 1, 0));
        QTest::mouseClick(grid(w)->viewport(), Qt::LeftButton, {}, rect.center());
        // The choice has already been made, so the later click must neither replace it nor change
        // the weight a second time.
        QCOMPARE(drill.choice(), right);
        QCOMPARE(lists.list(WordLists::TranslationErrors), QStringList { QStringLiteral("dog  3") });
    }

    void aClickOnAWrongRowStrikesItThrough()
    {
        AppFixture f;
        MainWindow *w = openDrill(f);
        TranslationDrill &drill = part<TranslationDrill>(w);
        action(w, QStringLiteral("N141"))->trigger();
        // Three further on, wrapped to 0 to 9, is never the right choice: 8 gives 1.
        const int wrong = (drill.correctRow() + 3) % 10;
        const QRect rect = grid(w)->visualItemRect(grid(w)->item(wrong + 1, 0));
        QTest::mouseClick(grid(w)->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(drill.choice(), wrong);
        QVERIFY(grid(w)->item(wrong + 1, 0)->font().strikeOut());
        // The right answer is revealed in red but not in bold, since bold marks a right answer the
        // user picked.
        QCOMPARE(grid(w)->item(drill.correctRow() + 1, 0)->foreground().color(), QColor(Qt::red));
        QVERIFY(!grid(w)->item(drill.correctRow() + 1, 0)->font().bold());
        // A wrong pick enters the word with weight 5.
        QCOMPARE(
            part<WordLists>(w).list(WordLists::TranslationErrors), QStringList { QStringLiteral("dog  5") });
        // The click must not leave a selected row behind. What was picked is told by the row's
        // font.
        QVERIFY(grid(w)->selectedItems().isEmpty());
    }

    void aTypedRightWordRefillsTheGridForTheNext()
    {
        AppFixture f;
        MainWindow *w = openDrill(f);
        TranslationDrill &drill = part<TranslationDrill>(w);
        action(w, QStringLiteral("N141"))->trigger();
        // Makes a choice for "dog" without typing, so there is something for the move to the next
        // word to clear.
        action(w, QStringLiteral("N147"))->trigger();
        QVERIFY(drill.choiceMade());
        // Typing the word and the blank after it brings the drill to "cat". The old choice is
        // dropped and the grid is filled anew with "кошка" at the right row.
        typeText(input(w), QStringLiteral("dog "));
        QCOMPARE(drill.drillWord(), QStringLiteral("cat"));
        QVERIFY(!drill.choiceMade());
        QCOMPARE(grid(w)->item(drill.correctRow() + 1, 0)->text(),
            QString::number(drill.correctRow()) + QStringLiteral(". кошка"));
    }

    void theSelectionGoesIntoTranslationErrors_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("errors");
        // Positions count in "dog  cat  cow", with two blanks between words. Equal ends make an
        // empty selection, which adds nothing.
        QTest::newRow("nothing selected") << 2 << 2 << QStringList {};
        // Characters 3 and 4 are the two blanks after "dog". Once they are trimmed nothing is left
        // to add.
        QTest::newRow("blanks only") << 3 << 5 << QStringList {};
        // Characters 3 to 8 are two blanks, "cat" and one blank. The blanks are cut off and the
        // word enters with weight 5.
        QTest::newRow("a word with blanks") << 3 << 9 << QStringList { QStringLiteral("cat  5") };
    }
    void theSelectionGoesIntoTranslationErrors()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, errors);
        AppFixture f;
        MainWindow *w = openDrill(f);
        QTextEdit *hint = w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit1"));
        w->activateWindow();
        QApplication::setActiveWindow(w);
        hint->setFocus();
        // The action works on the window that has the focus, and focus may arrive only after some
        // events. Going on too early would test another window's selection.
        QTRY_COMPARE(QApplication::focusWidget(), hint);
        hint->setPlainText(QStringLiteral("dog  cat  cow"));
        QTextCursor c = hint->textCursor();
        c.setPosition(from);
        // KeepAnchor leaves the anchor at the first position and moves only the cursor, which is
        // what makes a selection of the two.
        c.setPosition(to, QTextCursor::KeepAnchor);
        hint->setTextCursor(c);
        action(w, QStringLiteral("N151"))->trigger();
        QCOMPARE(part<WordLists>(w).list(WordLists::TranslationErrors), errors);
    }
    void onlyTheWindowsOfWordsGiveTranslationErrors()
    {
        AppFixture f;
        MainWindow *w = openDrill(f);
        // The symbols window is part of the translation panel, so the panel is opened before it is
        // looked for.
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        auto *symbols = w->findChild<QTextEdit *>(QStringLiteral("RichEditSimv"));
        QVERIFY(symbols);
        w->activateWindow();
        QApplication::setActiveWindow(w);
        symbols->setPlainText(QStringLiteral("cat"));
        symbols->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), symbols);
        symbols->selectAll();
        // The same selected word is accepted from the hint window in the test above. Here the
        // focus is in a window that does not hold exercise words, so the list stays empty.
        action(w, QStringLiteral("N151"))->trigger();
        QCOMPARE(part<WordLists>(w).list(WordLists::TranslationErrors), QStringList {});
    }

    void theHeadingFollowsTheHiddenText()
    {
        AppFixture f;
        MainWindow *w = openDrill(f);
        action(w, QStringLiteral("N141"))->trigger();
        QCOMPARE(grid(w)->item(0, 0)->text(), QStringLiteral(" « dog » - выбрать перевод: (Ctrl+№)"));
        // Switches the hiding of the text on, and the second trigger switches it off. The heading
        // changes at once, so it does not give away the word that the text hides.
        action(w, QStringLiteral("N188"))->trigger();
        QCOMPARE(grid(w)->item(0, 0)->text(), QStringLiteral(" « ? » - выбрать перевод: (Ctrl+№)"));
        action(w, QStringLiteral("N188"))->trigger();
        QCOMPARE(grid(w)->item(0, 0)->text(), QStringLiteral(" « dog » - выбрать перевод: (Ctrl+№)"));
    }

    void anOrdinaryExerciseSwitchesTheDrillOff()
    {
        AppFixture f;
        MainWindow *w = openDrill(f);
        action(w, QStringLiteral("N141"))->trigger();
        QVERIFY(part<TranslationDrill>(w).choiceShown());
        // The drill's own state and the check mark of its menu item are compared separately below,
        // as both have to follow the button.
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        QVERIFY(!part<TranslationDrill>(w).choiceShown());
        QVERIFY(!action(w, QStringLiteral("N141"))->isChecked());
    }

    void ctrlFInTheHintFindsWithTheSelection()
    {
        AppFixture f;
        MainWindow *w = openDrill(f);
        QTextEdit *hint = w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit1"));
        w->show();
        QApplication::setActiveWindow(w);
        hint->setFocus();
        QTextCursor c = hint->textCursor();
        // The hint holds "dog cat cow", where characters 4 to 6 are "cat". The dialog must open
        // with this selection as its text.
        c.setPosition(4);
        c.setPosition(7, QTextCursor::KeepAnchor);
        hint->setTextCursor(c);
        QTest::keyClick(hint, Qt::Key_F, Qt::ControlModifier);
        auto *dialog = w->findChild<FindTextDialog *>(QStringLiteral("TFormFind"));
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->textField()->currentText(), QStringLiteral("cat"));
        // Searching moves on to the next "cat" after the selection; there is none, so it offers the start.
        f.prompts.push(true);
        // The question comes up inside this click, so its answer has to be queued beforehand.
        // After the yes the search starts again from the top and finds the same "cat" at 4.
        dialog->findChild<QPushButton *>()->click();
        QCOMPARE(hint->textCursor().selectionStart(), 4);
    }

    void theGridKeysAndHistoriesSurviveARestart()
    {
        AppFixture f;
        {
            MainWindow *w = openDrill(f);
            action(w, QStringLiteral("N141"))->trigger();
            grid(w)->findChild<QAction *>(QStringLiteral("N150"))->trigger();
            action(w, QStringLiteral("N184"))->trigger();
            // Saving is asked for explicitly, so the file can be read below while the window is
            // still open.
            QVERIFY(w->saveSettings());
        }
        IniFile ini(f.folder.path(QStringLiteral("Sys/sys.ini")));
        ini.load();
        QCOMPARE(ini.value(QStringLiteral("SELPER"), QStringLiteral("SelPerSHOW")), QStringLiteral("1"));
        // The grid was moved to the right side, which is stored as 4 and read back as Right after
        // the restart.
        QCOMPARE(ini.value(QStringLiteral("SELPER"), QStringLiteral("SelPerAlign")), QStringLiteral("4"));
        QCOMPARE(ini.value(QStringLiteral("SELPER"), QStringLiteral("SelVarPer")), QStringLiteral("0"));
        QCOMPARE(ini.value(QStringLiteral("SOUND"), QStringLiteral("SoundTranslSel")), QStringLiteral("1"));

        // The first window must be gone before the next one opens over the same folder. Whatever
        // the second one knows then comes from the saved file, and pointers into the first are no
        // longer valid.
        f.window.reset();
        MainWindow *w = f.open();
        TranslationDrill &drill = part<TranslationDrill>(w);
        QVERIFY(drill.choiceShown());
        QCOMPARE(drill.side(), TranslationDrill::Right);
        QVERIFY(!drill.isOn(TranslationDrill::FromTranslatedWords));
        QVERIFY(drill.isOn(TranslationDrill::SpeakOnPick));
        QVERIFY(action(w, QStringLiteral("N141"))->isChecked());
    }

    // The grid is made when first shown; until then its stored font and colours are kept as read and
    // saved as they were, and the grid gets them when it is made.
    void theGridsLookWaitsForTheGrid()
    {
        AppFixture f;
        {
            MainWindow *w = openDrill(f);
            action(w, QStringLiteral("N141"))->trigger();
            QFont font = grid(w)->font();
            font.setPointSize(17);
            // font() and palette() give copies, so a change counts only once it is set back on the
            // grid.
            grid(w)->setFont(font);
            QPalette p = grid(w)->palette();
            p.setColor(QPalette::Base, QColor(10, 20, 30));
            grid(w)->setPalette(p);
            action(w, QStringLiteral("N141"))->trigger(); // hidden again: not made at the next start
            QVERIFY(w->saveSettings());
        }
        const QByteArray saved = f.folder.read(QStringLiteral("Sys/sys.ini"));
        QVERIFY(saved.contains("FONTSIZE=17"));

        f.window.reset();
        MainWindow *w = f.open();
        // The grid was hidden when the settings were saved, so the restart must not make it. The
        // look is held without a widget from here on.
        QVERIFY(!grid(w));
        // Saved while there is no grid to ask for its font. The stored size has to be passed
        // through, otherwise 17 would be lost by merely starting and closing the program.
        QVERIFY(w->saveSettings());
        IniFile before(f.folder.path(QStringLiteral("Sys/sys.ini")));
        before.load();
        QCOMPARE(before.value(QStringLiteral("SELPER"), QStringLiteral("FONTSIZE")), QStringLiteral("17"));

        w->context().pages->showPage(Page::Execution);
        // The first showing makes the grid, and the kept font and colours have to be on it
        // straight away.
        action(w, QStringLiteral("N141"))->trigger();
        QVERIFY(grid(w) && grid(w)->isVisible());
        QCOMPARE(grid(w)->font().pointSize(), 17);
        QCOMPARE(grid(w)->palette().color(QPalette::Base), QColor(10, 20, 30));
    }

    void theShortDictionaryListFindsARowAndRemembersTheText()
    {
        AppFixture f;
        MainWindow *w = openDrill(f);
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        auto *list = w->findChild<QWidget *>(QStringLiteral("ListBoxDic2"));
        QVERIFY(list);
        // Keeps the event loop running until the list has its search action, as it need not exist
        // right after the panel opens.
        QTRY_VERIFY(list->findChild<QAction *>(QStringLiteral("NFindStr")));
        QAction *next = list->findChild<QAction *>(QStringLiteral("NFindStrNext"));
        // There is no text to repeat yet, so searching further stays disabled until a first search
        // has been made.
        QVERIFY(!next->isEnabled());
        list->findChild<QAction *>(QStringLiteral("NFindStr"))->trigger();
        auto *dialog = w->findChild<FindRowsDialog *>(QStringLiteral("TFormFindStr"));
        QVERIFY(dialog && dialog->isVisible());
        // The text stands in the translation, not in the word, so the row is found only because
        // whole lines are searched.
        dialog->textField()->setEditText(QStringLiteral("собака"));
        dialog->findChild<QPushButton *>()->click();
        ShortDictionary &dictionary = part<ShortDictionary>(w);
        QCOMPARE(dictionary.selectedLine(), QStringLiteral("dog=собака"));
        // A hit closes the dialog and selects the row in the dictionary. The text is kept for the
        // next search, and the menu item names it in quotes.
        QVERIFY(!dialog->isVisible());
        QVERIFY(next->isEnabled());
        QCOMPARE(next->text(), QStringLiteral("Найти далее \"собака\""));
    }
};

QTEST_MAIN(TestDrillApp)
#include "test_drill_app.moc"
