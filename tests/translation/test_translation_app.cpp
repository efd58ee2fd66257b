/*
 * Runs the translation features inside the real main window and checks what the user would see or
 * find on disk. Each test fills a temporary program folder, opens the window over it, then acts
 * through named actions, mouse and key events, or the program's own parts. The panel, its windows,
 * the list of translated words and the short dictionary are checked together, because one click or
 * key often changes several of them. Scripted prompts answer the questions, so answers are queued
 * before the step that asks.
 */
#include "TranslationFixture.h"
#include "app/AppFixture.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Shell.h"
#include "platform/IniFile.h"
#include "session/ExerciseRunner.h"
#include "translation/OutsideDictionary.h"
#include "translation/TranslatedWords.h"
#include "translation/TranslationPanel.h"
#include "translation/TranslationWindows.h"
#include "translation/widgets/EditDictionaryDialog.h"
#include "translation/widgets/PictureWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

// The main window over the fixture dictionary, loaded, on the page "Выполнение".
MainWindow *openWithDictionary(
    AppFixture &f, const QStringList &shortLines = fixtureShortLines(), int shippedRows = -1)
{
    // The files must be in place before the window opens, because the dictionary loads from this
    // folder.
    fillTranslationDic(f.folder, shortLines);
    // A negative count writes no rows file. With a count of 5, rows 0 to 4 are the shipped ones
    // and the rows after them belong to the user.
    if (shippedRows >= 0)
        f.folder.write(QStringLiteral("Dic/En-Ru-Lexaru_dic.rows"), QByteArray::number(shippedRows));
    MainWindow *w = f.open();
    // Opening the window does not mean the dictionary is ready; without this wait a test could
    // look up words too early.
    part<Dictionary>(w).waitUntilLoaded();
    w->context().pages->showPage(Page::Execution);
    return w;
}

// Tries the registry first, then searches the window's children by object name. An unknown name
// gives null, and the tests use the result unchecked, so names must match exactly.
QAction *action(MainWindow *w, const QString &name)
{
    QAction *a = w->actions()->action(name);
    if (!a)
        a = w->findChild<QAction *>(name);
    return a;
}

// Closing asks for confirmation, so the answer is queued first. The result tells whether the
// window agreed to close.
bool closeWithYes(AppFixture &f)
{
    f.prompts.pushConfirm(Prompts::Confirm::Yes);
    return f.window->close();
}

// Events go to the viewport because visualRect() gives viewport coordinates. Two calls in a row on
// the same row are how the tests make a double click.
void pressRow(QListView *list, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mousePress(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, modifiers, rect.center());
}

} // namespace

class TestTranslationApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void f8ShowsAndHidesThePanelInTheLowerPanel()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        TranslationPanel &panel = part<TranslationPanel>(w);
        LowerPanelHost *host = w->context().lowerPanel;
        // Counts changes of visibility: 1 after the first F8 and 2 after the second.
        QSignalSpy shown(&panel, &TranslationPanel::shownChanged);
        // A word asked for while the panel is hidden waits for it.
        QVERIFY(!part<Dictionary>(w).showTranslation(QStringLiteral("dog")));

        action(w, QStringLiteral("ActionTranslate"))->trigger();
        QVERIFY(panel.isShown());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(host->lowerPanelContent()->objectName(), QStringLiteral("PanelPerevod"));
        // The panel opens at 150 unless the host allows less: with a cap of 120 the expected
        // height would be 120.
        QCOMPARE(host->lowerPanelHeight(), std::min(150, host->lowerPanelCap()));
        // Nobody asks for the word again: the request made while the panel was hidden is carried
        // out on showing it.
        QCOMPARE(panel.windows().caption(0), QStringLiteral("dog"));
        QVERIFY(w->findChild<QTextBrowser *>(QStringLiteral("RichEditPer1"))
                    ->toPlainText()
                    .contains(QStringLiteral("собака")));

        action(w, QStringLiteral("ActionTranslate"))->trigger();
        QVERIFY(!panel.isShown());
        QCOMPARE(host->lowerPanelHeight(), 0);
        QCOMPARE(shown.count(), 2);

        // The keyboard picture took the lower panel meanwhile: F8 brings the panel back.
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        // The panel still counts as shown here, but its place is taken. F8 must therefore put it
        // back in the lower panel, where a plain toggle would have hidden it.
        auto *picture = new QWidget(host->lowerPanel());
        host->setLowerPanelContent(picture);
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        QVERIFY(panel.isShown());
        QCOMPARE(host->lowerPanelContent()->objectName(), QStringLiteral("PanelPerevod"));
        QVERIFY(host->lowerPanelHeight() >= LowerPanelHost::MinimumHeight);
    }

    // Follows two remembered heights: the full view is set to 180, the compact one opens at 225 or
    // the cap and is set to 40. Switching views, or hiding and showing the panel, must bring back
    // the height of the view concerned.
    void eachViewKeepsItsHeight()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        // The later checks expect exactly 180 with no cap applied, so the window has to be tall
        // enough to allow it.
        w->resize(800, 900);
        TranslationPanel &panel = part<TranslationPanel>(w);
        LowerPanelHost *host = w->context().lowerPanel;
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        host->setLowerPanelHeight(180);
        auto *toCompact = w->findChild<QToolButton *>(QStringLiteral("SpeedButton9"));
        toCompact->click();
        QVERIFY(panel.isCompact());
        QCOMPARE(host->lowerPanelHeight(), std::min(225, host->lowerPanelCap()));
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("PanelPerevod00"))->isVisible());
        host->setLowerPanelHeight(40);
        // Enter in the compact word field translates.
        auto *word = w->findChild<QLineEdit *>(QStringLiteral("EditPer00"));
        word->setText(QStringLiteral("cow"));
        QTest::keyClick(word, Qt::Key_Return);
        QCOMPARE(panel.windows().caption(0), QStringLiteral("cow"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("EditSimplPer00"))->text(),
            QStringLiteral("cow=корова"));

        w->findChild<QToolButton *>(QStringLiteral("SpeedButtonALLPer"))->click();
        QVERIFY(!panel.isCompact());
        QCOMPARE(host->lowerPanelHeight(), 180);
        // Hidden and shown again: the full view's height comes back.
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        QCOMPARE(host->lowerPanelHeight(), 180);
        toCompact->click();
        // The compact view returns to the 40 set earlier, not to its starting height of 225.
        QCOMPARE(host->lowerPanelHeight(), 40);
    }

    void ctrlDoubleClickGoesToTheOutsideDictionary()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        // Puts text in the window, so that the double click near its top left corner has a word to
        // land on.
        part<TranslationPanel>(w).translate(QStringLiteral("cow"));
        auto *window = w->findChild<QTextBrowser *>(QStringLiteral("RichEditPer1"));
        OutsideDictionary &outside = part<OutsideDictionary>(w);
        QTest::mouseDClick(window->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
        QVERIFY(outside.isRunning(window));
        QSignalSpy finished(&outside, &OutsideDictionary::finished);
        // The first lookup must end before the option is switched off, or the last check could
        // still see it running.
        QVERIFY(finished.wait(2000));

        // Off: the double click is left alone.
        action(w, QStringLiteral("N252"))->setChecked(false);
        QTest::mouseDClick(window->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
        QVERIFY(!outside.isRunning(window));
    }

    void typingWindowsReachTheTranslator()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        TranslationPanel &panel = part<TranslationPanel>(w);
        auto *hint = w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit1"));
        // The comma checks that the selection is split into words: cow and dog are translated
        // separately.
        part<ExerciseRunner>(w).setHintText(QStringLiteral("cow, dog"));
        w->show();
        // A widget gets keyboard focus only in an active window, so the window is shown and
        // activated before the hint takes focus.
        QApplication::setActiveWindow(w);
        hint->setFocus();
        hint->selectAll();
        // Ctrl+F3 translates the selection word by word.
        QTest::keyClick(hint, Qt::Key_F3, Qt::ControlModifier);
        // The newest word comes first: cow was translated before dog, so the list reads dog, cow.
        QCOMPARE(panel.words().words(), (QStringList { "dog", "cow" }));

        // Ctrl+double click hands the word to the outside dictionary once the window selected it.
        OutsideDictionary &outside = part<OutsideDictionary>(w);
        QSignalSpy finished(&outside, &OutsideDictionary::finished);
        QTest::mouseDClick(hint->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
        // Polls because the lookup starts a little after the double click. In the panel's own
        // windows it has started by the time the click returns.
        QTRY_VERIFY(outside.isRunning(hint));
        QVERIFY(finished.wait(2000));
    }

    void aChosenSchemeColoursAPanelMadeLater()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        // The scheme is picked before F8 first shows the panel, so the colours have to be applied
        // to windows created after the choice.
        action(w, QStringLiteral("NSchemeDark"))->trigger();
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        auto *list = w->findChild<QListView *>(QStringLiteral("ListBoxDic2"));
        auto *window = w->findChild<QTextBrowser *>(QStringLiteral("RichEditPer1"));
        QVERIFY(list && window);
        QCOMPARE(list->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(list->palette().color(QPalette::Text), QColor(Qt::white));
        QCOMPARE(window->palette().color(QPalette::Base), QColor(192, 192, 192));
        // The colours are the windows' own now and are stored with them.
        QVERIFY(w->saveSettings());
        // Read back through a separate object, so the check covers what reached the disk; black is
        // stored as the number 0.
        IniFile ini(f.folder.path(QStringLiteral("Sys/sys.ini")));
        ini.load();
        QCOMPARE(ini.value(QStringLiteral("LISTBOXDIC2"), QStringLiteral("COLOR")), QStringLiteral("0"));
    }

    void wordsListClicksAndDoubleClicks()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        TranslationPanel &panel = part<TranslationPanel>(w);
        panel.translate(QStringLiteral("cat"));
        panel.translate(QStringLiteral("dog"));
        panel.translate(QStringLiteral("cow"));
        auto *list = w->findChild<QListView *>(QStringLiteral("ListBoxPer"));
        QVERIFY(list);
        // Newest first, so cat, the first word translated, is in row 2. That row is pressed below.
        QCOMPARE(panel.words().words(), (QStringList { "cow", "dog", "cat" }));

        // One click: the short dictionary shows the word; nothing is translated.
        QSignalSpy translated(&part<Dictionary>(w), &Dictionary::translationShown);
        pressRow(list, 2);
        QCOMPARE(part<ShortDictionary>(w).selectedLine(), QStringLiteral("cat=кошка [*] мурлычет; усы"));
        QCOMPARE(translated.count(), 0);
        // A second press at once is the double click: cat's window is made active again.
        pressRow(list, 2, Qt::ControlModifier);
        // cat was translated first and sits in window 0. Choosing it again returns to that window
        // and moves the word to the top of the list, and the list of short lines moves with it.
        QCOMPARE(panel.windows().active(), 0);
        QCOMPARE(panel.words().words(), (QStringList { "cat", "cow", "dog" }));
        QCOMPARE(panel.words().lines().first(), QStringLiteral("cat=кошка [*] мурлычет; усы"));
    }

    void copiesIntoTheHintOnlyOutsideAnExercise()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        TranslationPanel &panel = part<TranslationPanel>(w);
        panel.translate(QStringLiteral("cat"));
        auto *list = w->findChild<QListView *>(QStringLiteral("ListBoxPer"));
        auto *hint = w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit1"));
        part<ExerciseRunner>(w).setHintText(QStringLiteral("typed "));
        // Takes the word and the translation before the [*] mark: from "cat=кошка [*] мурлычет;
        // усы" the hint gets "cat (кошка)", without the associations.
        pressRow(list, 0, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(hint->toPlainText(), QStringLiteral("typed cat (кошка)"));

        // With an exercise running the same kind of click must be refused with a message and leave
        // the hint as it was.
        part<ExerciseRunner>(w).setRunningExercise(1);
        pressRow(list, 0, Qt::ShiftModifier);
        QCOMPARE(f.prompts.texts().last(),
            QStringLiteral("В режиме выполнения упражнения нельзя добавить ничего в окно подсказки ввода."));
        QCOMPARE(hint->toPlainText(), QStringLiteral("typed cat (кошка)"));
    }

    void letterKeysInAReadOnlyWindow()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        TranslationPanel &panel = part<TranslationPanel>(w);
        panel.translate(QStringLiteral("cat"));
        auto *window = w->findChild<QTextBrowser *>(QStringLiteral("RichEditPer1"));
        // Examples are off at the start, so the first P turns them on and the Russian letter turns
        // them off again.
        QVERIFY(!panel.isOn(TranslationPanel::WithExamples));
        QTest::keyClick(window, Qt::Key_P);
        QVERIFY(panel.isOn(TranslationPanel::WithExamples));
        // The window is redrawn at once with the new setting: the example appears without
        // translating the word again.
        QVERIFY(window->toPlainText().contains(QStringLiteral("tom cat")));
        // The Russian letter on the same key does the same.
        QKeyEvent russian(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("з"));
        QApplication::sendEvent(window, &russian);
        QVERIFY(!panel.isOn(TranslationPanel::WithExamples));

        // Q adds the selection to the word's short translation.
        QTextCursor cursor = window->textCursor();
        cursor.setPosition(0);
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        window->setTextCursor(cursor);
        const QString selected = cursor.selectedText();
        QTest::keyClick(window, Qt::Key_Q);
        // The addition goes after the existing translation and before [*], so the associations
        // keep their place. Row 2 is cat.
        QCOMPARE(part<ShortDictionary>(w).line(2),
            QStringLiteral("cat=кошка, ") + selected + QStringLiteral(" [*] мурлычет; усы"));
        QVERIFY(action(w, QStringLiteral("N100"))->isEnabled());
    }

    void pictureWindowShowsLinesWithBrackets_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("picture");
        // The line is cut at [*] and at the semicolon: "cat=кошка [*] мурлычет; усы" becomes three
        // lines of text.
        QTest::newRow("cat: picture and associations") << "cat" << true << "cat=кошка\nмурлычет\nусы" << true;
        QTest::newRow("a line without [ never opens it") << "dog" << false << "" << false;
    }
    void pictureWindowShowsLinesWithBrackets()
    {
        QFETCH(QString, word);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(bool, picture);
        AppFixture f;
        // The picture is made in memory, so no image file is needed among the fixtures. The
        // program finds it by the word: cat gives Dic/Image/cat.jpg.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray jpg;
        QBuffer buffer(&jpg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "JPG"));
        f.folder.write(QStringLiteral("Dic/Image/cat.jpg"), jpg);
        MainWindow *w = openWithDictionary(f);
        part<ShortDictionary>(w).findShortTranslation(word, true);
        auto *timer = w->findChild<QTimer *>(QStringLiteral("TimerPanelPer"));
        // The lookup starts a 200 ms timer and the window waits for it. The timer starts for both
        // words, and whether the line has a bracket is decided when it fires.
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 200);
        // Raises the timer's signal directly, so its handlers run before the next line and the
        // test need not wait.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        auto *window = w->findChild<PictureWindow *>(QStringLiteral("TFormPanelPer"));
        QCOMPARE(window && window->isVisible(), shown);
        // For a line without brackets the window may not exist at all, so the checks below must
        // not touch it.
        if (!shown)
            return;
        QCOMPARE(window->text()->toPlainText(), text);
        QCOMPARE(window->topHeight(), picture ? PictureWindow::TopWith : PictureWindow::TopWithout);
        // Esc typed anywhere closes it.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    void editedCardIsSavedAsTheUsersOwn()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        TranslationPanel &panel = part<TranslationPanel>(w);
        panel.translate(QStringLiteral("cow"));
        auto *window = w->findChild<QTextBrowser *>(QStringLiteral("RichEditPer1"));
        QAction *edit = w->findChild<QAction *>(QStringLiteral("NEditCard"));
        // One action works both ways: its caption now offers to stop editing, and the status line
        // explains how to insert symbols.
        edit->trigger();
        QVERIFY(!window->isReadOnly());
        QCOMPARE(edit->text(), QStringLiteral("Не редактировать"));
        QCOMPARE(w->context().status->statusText(),
            QStringLiteral(
                "Для вставки символа в текст перевода достаточно сделать двойной клик в окне \"Символы\""));
        // Edits through the document, at its end, so the card's own text stays in front of the
        // addition.
        QTextCursor cursor(window->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" моя корова"));

        const QString path = f.folder.path(QStringLiteral("Dic/RTF/CO/cow.rtf"));
        // This path is the answer to the save prompt. The folder CO matches the first two letters
        // of cow.
        f.prompts.push(path);
        w->findChild<QAction *>(QStringLiteral("NSaveCard"))->trigger();
        QVERIFY(window->isReadOnly());
        QVERIFY(QFileInfo::exists(path));
        // Saving leaves a second file beside the card, with a tilde in its name.
        QVERIFY(QFileInfo::exists(f.folder.path(QStringLiteral("Dic/RTF/CO/cow~.rtf"))));

        // Shown from now on instead of the dictionary's card, with examples or without.
        panel.windows().clearAll();
        panel.setOn(TranslationPanel::WithExamples, true);
        panel.translate(QStringLiteral("cow"));
        QVERIFY(window->toPlainText().contains(QStringLiteral("моя корова")));
    }

    void doubleClickInTheDictionaryListTranslatesTheRow()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        TranslationPanel &panel = part<TranslationPanel>(w);
        auto *list = w->findChild<QListView *>(QStringLiteral("ListBoxDic2"));
        auto *line = w->findChild<QLineEdit *>(QStringLiteral("EditSimplPer"));
        // Row 3 is cow. One press copies its line into the field and translates nothing, so window
        // 0 still has no caption; the second press translates the word and adds it to the list.
        pressRow(list, 3);
        QCOMPARE(line->text(), QStringLiteral("cow=корова"));
        QCOMPARE(panel.windows().caption(0), QString());
        pressRow(list, 3);
        QCOMPARE(panel.windows().caption(0), QStringLiteral("cow"));
        QCOMPARE(panel.words().words(), QStringList { QStringLiteral("cow") });
        QCOMPARE(part<Dictionary>(w).lastShownWord(), QStringLiteral("cow"));
    }

    void editorCancelToOverwriteRestoresTheFields()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        ShortDictionary &dic = part<ShortDictionary>(w);
        // Selects the dog row, which is the one the editor opens with.
        dic.findShortTranslation(QStringLiteral("dog"), true);
        action(w, QStringLiteral("N98"))->trigger();
        auto *editor = w->findChild<EditDictionaryDialog *>(QStringLiteral("TFormEditDic"));
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->field(EditDictionaryDialog::Translation)->text(), QStringLiteral("собака"));

        // A new word that is not new: Cancel to the question brings back the stored line.
        editor->startNewWord(QStringLiteral("cat,"));
        QVERIFY(editor->newWordMode());
        // While a new word is being entered, OK is disabled and the new-word button is the way to
        // store it.
        QVERIFY(!editor->okButton()->isEnabled());
        QCOMPARE(editor->field(EditDictionaryDialog::Word)->text(), QStringLiteral("cat"));
        editor->field(EditDictionaryDialog::Translation)->setText(QStringLiteral("кот"));
        // Refuses to overwrite. The typed "кот" must give way to the stored "кошка", and the
        // editor returns to ordinary editing with OK enabled.
        f.prompts.push(false);
        editor->newWordButton()->click();
        QCOMPARE(f.prompts.texts().last(), QStringLiteral("Это слово не новое! Перезаписать слово?"));
        QCOMPARE(editor->field(EditDictionaryDialog::Translation)->text(), QStringLiteral("кошка"));
        // The stored line names no picture, so the field shows the word itself.
        QCOMPARE(editor->field(EditDictionaryDialog::Picture)->text(), QStringLiteral("cat"));
        QCOMPARE(editor->field(EditDictionaryDialog::ExtraAssociation)->text(), QStringLiteral("усы"));
        QVERIFY(editor->okButton()->isEnabled());

        // OK writes the fields into the row of the word.
        editor->field(EditDictionaryDialog::MainAssociation)->setText(QStringLiteral("мяу"));
        editor->okButton()->click();
        // The line is put together again from the fields: translation, the [*] mark, main
        // association, semicolon, extra association. The two untouched fields keep their values.
        QCOMPARE(dic.line(2), QStringLiteral("cat=кошка [*] мяу; усы"));
        QVERIFY(dic.isModified());
    }

    void editorAddsANewWord()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        ShortDictionary &dic = part<ShortDictionary>(w);
        dic.findShortTranslation(QStringLiteral("dog"), true);
        action(w, QStringLiteral("N98"))->trigger();
        auto *editor = w->findChild<EditDictionaryDialog *>(QStringLiteral("TFormEditDic"));
        editor->startNewWord(QStringLiteral("zebra"));
        editor->field(EditDictionaryDialog::Translation)->setText(QStringLiteral("зебра"));
        // With the picture and both associations empty, the stored line has no bracket part.
        editor->field(EditDictionaryDialog::Picture)->clear();
        editor->newWordButton()->click();
        // The fixture has six lines in rows 0 to 5, so the new word becomes row 6 and the count 7.
        // It is not in the dictionary yet, so no question is asked, and being the user's own it
        // may be removed.
        QCOMPARE(dic.wordCount(), 7);
        QCOMPARE(dic.line(6), QStringLiteral("zebra=зебра"));
        QCOMPARE(dic.selectedRow(), 6);
        QVERIFY(f.prompts.texts().isEmpty());
        QVERIFY(dic.canRemove(6));
    }

    void deleteRemovesOnlyUserRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        // With five shipped rows, row 4 (dog) is the last protected one: Delete changes neither
        // the count nor the selection.
        QTest::newRow("a shipped row stays") << 4 << 6 << 4;
        // Row 5 (pig) is the user's. Once it is gone five rows remain, and the selection moves to
        // row 4 because nothing follows.
        QTest::newRow("the last user row selects the row before") << 5 << 5 << 4;
    }
    void deleteRemovesOnlyUserRows()
    {
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(int, selected);
        AppFixture f;
        MainWindow *w = openWithDictionary(f, fixtureShortLines(), 5);
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        ShortDictionary &dic = part<ShortDictionary>(w);
        auto *list = w->findChild<QListView *>(QStringLiteral("ListBoxDic2"));
        dic.selectRow(row);
        list->setFocus();
        // The key is sent to the list itself, so the test covers its key handling as well as the
        // removal.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(dic.wordCount(), count);
        QCOMPARE(dic.selectedRow(), selected);
        // The dictionary and the list each hold a selection, and the two must agree after the
        // deletion.
        QCOMPARE(list->currentIndex().row(), selected);
    }

    void unsavedChangesAreWrittenAtExit()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        ShortDictionary &dic = part<ShortDictionary>(w);
        // Changes the line in memory; the files are compared after closing, so it is the exit that
        // writes them.
        dic.setLine(4, QStringLiteral("dog=пёс [] гав"));
        QVERIFY(action(w, QStringLiteral("N100"))->isEnabled());
        QVERIFY(closeWithYes(f));
        // The entire file is written again in code page 1251, each line ending in CRLF, the last
        // one included. The companion file gets the part before the equals sign, so its rows still
        // match.
        QCOMPARE(f.folder.read(QStringLiteral("Dic/En-Ru-Lexaru_dic2.txt")),
            cp1251::encode(
                QStringLiteral("bill=счёт\r\nBill=Билл\r\ncat=кошка [*] мурлычет; усы\r\ncow=корова\r\n"
                               "dog=пёс [] гав\r\npig=свинья\r\n")));
        QCOMPARE(f.folder.read(QStringLiteral("Dic/En-Ru-Lexaru_dic.txt")),
            QByteArray("bill\r\nBill\r\ncat\r\ncow\r\ndog\r\npig\r\n"));
    }

    void freshSettingsFileGetsTheSectionsInTheirPlaces()
    {
        AppFixture f;
        // Opened without any dictionary files or settings, so what is read back comes from
        // defaults.
        f.open();
        QVERIFY(closeWithYes(f));
        IniFile ini(f.folder.path(QStringLiteral("Sys/sys.ini")));
        ini.load();
        const QStringList expected { "UPR", "FORM", "TRANSL", "SELPER", "RICHEDIT", "USER", "UPR_FONT",
            "EDITPER00", "EDITPER", "FORMPANELREP", "LISTBOXDIC2", "LISTBOXPER", "SIMPLPER", "SIMPLPER00",
            "MEMO", "CHART", "STAT" };
        // Other features' sections may come between; these keep their order.
        QStringList ours = ini.sections();
        // Drops the sections of other features and keeps the rest in file order, so the comparison
        // fails on a wrong order as well as on a missing section.
        ours.removeIf([&](const QString &section) { return !expected.contains(section); });
        QCOMPARE(ours, expected);
        // The panel was never opened in this run, and the height is then stored as -1.
        QCOMPARE(ini.value(QStringLiteral("TRANSL"), QStringLiteral("PANELHEIGHT")), QStringLiteral("-1"));
        QCOMPARE(
            ini.value(QStringLiteral("TRANSL"), QStringLiteral("PanelPer3Width")), QStringLiteral("182"));
    }

    void settingsRoundTrip()
    {
        AppFixture f;
        MainWindow *w = openWithDictionary(f);
        TranslationPanel &panel = part<TranslationPanel>(w);
        // Sets options through the panel before it is first shown; they must reach the settings
        // file all the same.
        panel.setOn(TranslationPanel::WithExamples, true);
        panel.setOn(TranslationPanel::UniqueWordPerWindow, false);
        action(w, QStringLiteral("ActionTranslate"))->trigger();
        panel.translate(QStringLiteral("cat"));
        panel.translate(QStringLiteral("Bill"));
        QVERIFY(w->saveSettings());
        IniFile ini(f.folder.path(QStringLiteral("Sys/sys.ini")));
        ini.load();
        QCOMPARE(ini.value(QStringLiteral("TRANSL"), QStringLiteral("ShowPrim")), QStringLiteral("1"));
        QCOMPARE(ini.value(QStringLiteral("TRANSL"), QStringLiteral("UniqWordWind")), QStringLiteral("0"));
        QCOMPARE(ini.value(QStringLiteral("TRANSL"), QStringLiteral("SHOWPAN")), QStringLiteral("1"));
        // Both lists are stored newest first and row for row: Bill was translated after cat and so
        // leads each file.
        QCOMPARE(f.folder.read(QStringLiteral("Sys/LBoxPer.rh")), QByteArray("Bill\r\ncat\r\n"));
        QCOMPARE(f.folder.read(QStringLiteral("Sys/LBoxPerAll.rh")),
            cp1251::encode(QStringLiteral("Bill=Билл\r\ncat=кошка [*] мурлычет; усы\r\n")));

        // A second program folder stands for the next start. It gets the settings written above
        // but its own word lists, of three words and a single line, and these files must exist
        // before the window opens.
        AppFixture g;
        g.folder.write(QStringLiteral("Sys/LBoxPer.rh"), "Bill\r\ncat\r\npig\r\n");
        g.folder.write(QStringLiteral("Sys/LBoxPerAll.rh"), "Bill=\r\n");
        g.folder.write(QStringLiteral("Sys/sys.ini"), f.folder.read(QStringLiteral("Sys/sys.ini")));
        MainWindow *w2 = openWithDictionary(g);
        TranslationPanel &panel2 = part<TranslationPanel>(w2);
        QVERIFY(panel2.isOn(TranslationPanel::WithExamples));
        QVERIFY(!panel2.isOn(TranslationPanel::UniqueWordPerWindow));
        // The first window was saved with the panel shown, so the panel opens here without F8. In
        // the repaired lines "Bill" must get Билл and not счёт, so the lookup respects case.
        QVERIFY(panel2.isShown());
        // Unequal lists are repaired from the short dictionary.
        QCOMPARE(panel2.words().lines(),
            (QStringList { "Bill=Билл", "cat=кошка [*] мурлычет; усы", "pig=свинья" }));
    }
};

QTEST_MAIN(TestTranslationApp)
#include "test_translation_app.moc"
