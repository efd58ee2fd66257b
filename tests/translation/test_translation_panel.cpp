/*
 * Drives a translation panel on a small dictionary written to a test folder and checks where
 * translated words appear, how they are recorded and what is spoken. A test usually builds a fresh
 * Setup, feeds words to the panel, then reads the outcome from the panel's windows, its word list,
 * the short dictionary or the signals of the dictionary. Since options and window contents build
 * up over the calls of one test, the order of the calls is part of what is checked. The tests of
 * window navigation, hint text, the outside dictionary's keys and punctuation need no panel and
 * call their code directly.
 */
#include "TranslationFixture.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "platform/ProgramFolder.h"
#include "platform/Rtf.h"
#include "translation/OutsideDictionary.h"
#include "translation/TranslatedWords.h"
#include "translation/TranslationPanel.h"
#include "translation/TranslationWindows.h"
#include "translation/WordText.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <memory>

namespace {

// The order of the members matters. The dictionary holds a pointer to shortDic and the panel is
// built on both, so they are declared first; members are destroyed in reverse, which takes the
// panel down before the objects it was given.
struct Setup
{
    TestFolder folder;
    ShortDictionary shortDic;
    std::unique_ptr<Dictionary> dictionary;
    std::unique_ptr<TranslationPanel> panel;

    // Leaves a loaded dictionary and a visible panel. The visible state is needed because a word
    // asked for while the panel is hidden is kept pending and reaches no window, as
    // aWordAskedForWhileHiddenIsShownWithThePanel shows.
    explicit Setup(const QStringList &shortLines = fixtureShortLines())
    {
        // The files have to be in the folder before the Dictionary is created on it, and loading
        // has to be over before a test asks for its first word.
        fillTranslationDic(folder, shortLines);
        dictionary = std::make_unique<Dictionary>(ProgramFolder(folder.root()), &shortDic);
        dictionary->waitUntilLoaded();
        panel = std::make_unique<TranslationPanel>(*dictionary, shortDic);
        panel->setShown(true);
    }
    TranslationWindows &windows() const { return panel->windows(); }
    // The position in the returned list is the window's index, with an empty string for a window
    // without a word. Tests compare the first few entries with mid(), including one empty entry to
    // prove that no further window was filled.
    QStringList captions() const
    {
        QStringList out;
        for (int i = 0; i < TranslationWindows::Count; ++i)
            out << windows().caption(i);
        return out;
    }
};

} // namespace

// A slot with a _data twin runs once for each row of that twin. QFETCH finds a column by name and
// type, so a renamed or retyped column must be changed in both functions.
class TestTranslationPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The three words fill windows 0, 1 and 2 and leave 2 active. From there dog leads back to
    // window 1, pig takes the empty window 3 and cow stays in 2; only pig has to be rendered.
    void choosesTheWindowOfAWord_data()
    {
        QTest::addColumn<QStringList>("translated");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("rendered");

        const QStringList three { "cat", "dog", "cow" };
        QTest::newRow("a word in its window is only made active") << three << "dog" << 1 << false;
        QTest::newRow("a new word goes to the next empty window") << three << "pig" << 3 << true;
        QTest::newRow("the active window's word is shown again there") << three << "cow" << 2 << false;
    }
    void choosesTheWindowOfAWord()
    {
        QFETCH(QStringList, translated);
        QFETCH(QString, word);
        QFETCH(int, active);
        QFETCH(bool, rendered);
        Setup s;
        QVERIFY(s.panel->isOn(TranslationPanel::NextWindow));
        QVERIFY(s.panel->isOn(TranslationPanel::UniqueWordPerWindow));
        for (const QString &w : std::as_const(translated))
            s.panel->translate(w);
        QCOMPARE(s.captions().mid(0, 4), (QStringList { "cat", "dog", "cow", "" }));
        QCOMPARE(s.windows().active(), 2);
        QVERIFY(s.windows().document(1)->toPlainText().contains(QStringLiteral("собака")));

        // Created after the first three words, so the count covers the fourth call alone. A count
        // of 0 proves that a word already in its window is activated without being rendered again.
        QSignalSpy shown(s.dictionary.get(), &Dictionary::translationShown);
        s.panel->translate(word);
        QCOMPARE(s.windows().active(), active);
        QCOMPARE(s.windows().caption(active), word);
        QCOMPARE(shown.count(), rendered ? 1 : 0);
        // The short dictionary shows the word either way.
        QCOMPARE(s.shortDic.word(s.shortDic.selectedRow()), word);
    }

    // With NextWindow off the second word replaces the first in window 0, and window 1 stays
    // empty.
    void nextWindowOffFillsTheActiveWindow()
    {
        Setup s;
        s.panel->setOn(TranslationPanel::NextWindow, false);
        s.panel->translate(QStringLiteral("cat"));
        s.panel->translate(QStringLiteral("dog"));
        QCOMPARE(s.captions().mid(0, 2), (QStringList { "dog", "" }));
    }

    // A window's tag records whether it was filled with examples. Switching the option renders
    // only the active window again, so the others keep their old content and tag until their word
    // is asked for.
    void togglingExamplesShowsTheWordAgain()
    {
        Setup s;
        QVERIFY(!s.panel->isOn(TranslationPanel::WithExamples));
        s.panel->translate(QStringLiteral("cat"));
        s.panel->translate(QStringLiteral("dog"));
        QVERIFY(!s.windows().document(0)->toPlainText().contains(QStringLiteral("tom cat")));

        // Re-shown at once in the active window, without moving to another one.
        s.panel->setOn(TranslationPanel::WithExamples, true);
        QCOMPARE(s.windows().active(), 1);
        QVERIFY(s.windows().tag(1));
        QCOMPARE(s.captions().mid(0, 3), (QStringList { "cat", "dog", "" }));

        // cat's window was filled without examples: asking again fills it again, in its own window.
        QSignalSpy shown(s.dictionary.get(), &Dictionary::translationShown);
        // Unique windows would normally just activate window 0. Here its tag is still false while
        // the option is on, and this mismatch forces one new rendering in the same window.
        s.panel->translate(QStringLiteral("cat"));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(s.windows().active(), 0);
        QVERIFY(s.windows().tag(0));
        QVERIFY(s.windows().document(0)->toPlainText().contains(QStringLiteral("tom cat")));
        QCOMPARE(s.captions().mid(0, 3), (QStringList { "cat", "dog", "" }));
    }

    // Going to a page works in the opposite direction from toggling: the option follows the tag of
    // the page, and the page is not rendered to follow the option.
    void activatingAPageTakesItsExamplesState()
    {
        Setup s;
        s.panel->translate(QStringLiteral("cat"));
        // Shows cat again with examples in window 0, which is why tag 0 is true further down
        // although cat was translated before the option was switched on.
        s.panel->setOn(TranslationPanel::WithExamples, true);
        s.panel->translate(QStringLiteral("dog"));
        QVERIFY(s.windows().tag(1));
        QVERIFY(s.windows().tag(0));
        // Sets up a page whose tag differs from the option, without touching its text. After
        // pageActivated(0) the option must be off, with no translation shown and cat selected in
        // the short dictionary.
        s.windows().setTag(0, false);
        QSignalSpy shown(s.dictionary.get(), &Dictionary::translationShown);
        s.panel->pageActivated(0);
        QVERIFY(!s.panel->isOn(TranslationPanel::WithExamples));
        QCOMPARE(shown.count(), 0);
        QCOMPARE(s.shortDic.word(s.shortDic.selectedRow()), QStringLiteral("cat"));
    }

    // The list is newest first and drops its oldest entry when full. After 101 different words row
    // 0 holds asked[100] and row 99 holds asked[1], so asked[0] is the one that fell out.
    void keepsTheLatestHundredWords()
    {
        Setup s;
        // Watches the model through all the insertions and removals below and reports broken model
        // rules as test failures.
        QAbstractItemModelTester tester(
            &s.panel->words(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList asked;
        const QString letters = QStringLiteral("abcdefghijk");
        // Eleven letters give 121 pairs, of which the size check keeps the first 101. They must
        // all differ, because a repeated word would move to the top and add no row.
        for (QChar a : letters)
            for (QChar b : letters)
                if (asked.size() < 101)
                    asked << QStringLiteral("qa") + a + b;
        for (const QString &w : std::as_const(asked))
            s.panel->translate(w);
        const TranslatedWords &words = s.panel->words();
        QCOMPARE(words.rowCount(), TranslatedWords::MaxEntries);
        QCOMPARE(words.lines().size(), TranslatedWords::MaxEntries);
        QCOMPARE(words.word(0), asked.last());
        QCOMPARE(words.word(99), asked.at(1));
        // Without a short dictionary line the twin holds the word.
        QCOMPARE(words.line(0), asked.last());
        QCOMPARE(words.selectedRow(), 0);
    }

    // Words that differ in case are separate entries, each with its own short dictionary line. The
    // same spelling asked for again moves its entry to the top instead of adding a second one, and
    // words() and lines() must stay in step while it moves.
    void recordsWordsByTheirCase_data()
    {
        QTest::addColumn<QStringList>("translated");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Bill after bill is new")
            << QStringList { "bill", "Bill" } << QStringList { "Bill", "bill" }
            << QStringList { "Bill=Билл", "bill=счёт" };
        QTest::newRow("bill again moves to the top")
            << QStringList { "bill", "Bill", "bill" } << QStringList { "bill", "Bill" }
            << QStringList { "bill=счёт", "Bill=Билл" };
        QTest::newRow("cat again moves to the top")
            << QStringList { "cat", "dog", "cat" } << QStringList { "cat", "dog" }
            << QStringList { "cat=кошка [*] мурлычет; усы", "dog=собака" };
    }
    void recordsWordsByTheirCase()
    {
        QFETCH(QStringList, translated);
        QFETCH(QStringList, words);
        QFETCH(QStringList, lines);
        Setup s;
        // Every word in a window of its own would not show bill twice: only the list is looked at here.
        s.panel->setOn(TranslationPanel::UniqueWordPerWindow, false);
        for (const QString &w : std::as_const(translated))
            s.panel->translate(w);
        QCOMPARE(s.panel->words().words(), words);
        QCOMPARE(s.panel->words().lines(), lines);
    }

    // Rows use window indexes from 0, so "window 5" is index 4. With used windows 0, 4 and 9 and
    // window 0 active, previous wraps to 9 and next is 4. A single used window is its own
    // neighbour on both sides, and the active window itself may be empty.
    void previousAndNextSkipEmptyWindows_data()
    {
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("next");
        QTest::newRow("only window 5") << QList<int> { 4 } << 4 << 4 << 4;
        QTest::newRow("wraps round") << QList<int> { 0, 4, 9 } << 0 << 9 << 4;
        QTest::newRow("from an empty window") << QList<int> { 2, 6 } << 4 << 2 << 6;
    }
    void previousAndNextSkipEmptyWindows()
    {
        QFETCH(QList<int>, used);
        QFETCH(int, active);
        QFETCH(int, previous);
        QFETCH(int, next);
        // A bare set of windows is enough here: giving a window a caption is what makes it count
        // as used.
        TranslationWindows windows;
        for (int i : std::as_const(used))
            windows.setCaption(i, QStringLiteral("w%1").arg(i));
        windows.setActive(active);
        QCOMPARE(windows.previousUsed(), previous);
        QCOMPARE(windows.nextUsed(), next);
    }

    // Option 5 translates a word after it is spoken and option 6 speaks it after translation. If
    // both acted at once they would call each other, so option 5 is off while the panel speaks and
    // has to be on again afterwards.
    void translateThenSpeakWithOption5Suspended()
    {
        Setup s;
        RecordingSpeaker speaker(s.panel.get());
        s.panel->setSpeakerLookup([&speaker]() -> WordSpeaker * { return &speaker; });
        QVERIFY(s.panel->translateAfterSpeaking());
        s.panel->translate(QStringLiteral("cat"));
        s.panel->translateSelection(QStringLiteral("dog, cow!"));
        s.panel->openEntry(1, true);
        // None of these entries ends in "+5", the mark seen in the double click test where option
        // 5 applies. A selection is spoken in one piece although its words are translated one by
        // one, and true as second argument of openEntry gives "forced".
        QCOMPARE(speaker.said, (QStringList { "word:cat", "words:dog, cow!", "word:dog forced" }));
        QVERIFY(s.panel->translateAfterSpeaking());
        // After the selection the list reads cow, dog, cat. Opening entry 1 asks for dog again,
        // which moves it to the top.
        QCOMPARE(s.panel->words().words(), (QStringList { "dog", "cow", "cat" }));

        // Option 6 off: nothing is said; no speaker: nothing happens.
        s.panel->setOn(TranslationPanel::SpeakAfterTranslation, false);
        s.panel->translate(QStringLiteral("pig"));
        QCOMPARE(speaker.said.size(), 3);
        s.panel->setOn(TranslationPanel::SpeakAfterTranslation, true);
        s.panel->setSpeakerLookup([]() -> WordSpeaker * { return nullptr; });
        // There is nothing to compare at this point: the call passes if a lookup that returns null
        // does not crash the panel.
        s.panel->translate(QStringLiteral("cat"));
    }

    // The selection is trimmed before use, so " milk " is spoken as milk and a lone blank says
    // nothing. Option 5 is held back when the selection is the window's own word, since its
    // translation is already on screen, but stays in force for another word.
    void aDoubleClickedWordIsSaid_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("the window's own word: not translated again")
            << true << QStringLiteral("cat") << QStringList { "words:cat forced" };
        QTest::newRow("another word: option 5 applies")
            << true << QStringLiteral(" milk ") << QStringList { "words:milk forced +5" };
        QTest::newRow("option off") << false << QStringLiteral("cat") << QStringList {};
        QTest::newRow("nothing selected") << true << QStringLiteral(" ") << QStringList {};
    }
    void aDoubleClickedWordIsSaid()
    {
        QFETCH(bool, option);
        QFETCH(QString, selection);
        QFETCH(QStringList, said);
        Setup s;
        RecordingSpeaker speaker(s.panel.get());
        speaker.onDoubleClick = option;
        s.panel->setSpeakerLookup([&speaker]() -> WordSpeaker * { return &speaker; });
        s.panel->translate(QStringLiteral("cat"));
        const int window = int(s.captions().indexOf(QStringLiteral("cat")));
        QVERIFY(window >= 0);
        // Translating cat has already spoken it through option 6. Without this the list would
        // start with that entry and not show the double click alone.
        speaker.said.clear();
        s.panel->speakDoubleClicked(window, selection);
        QCOMPARE(speaker.said, said);
        // Must hold for every row, whether or not option 5 was held back during the call.
        QVERIFY(s.panel->translateAfterSpeaking());
    }

    // A request made while the panel is hidden returns false and fills no window, but the word is
    // remembered. Showing the panel then translates it and clears the pending text, so that it is
    // not shown a second time.
    void aWordAskedForWhileHiddenIsShownWithThePanel()
    {
        Setup s;
        s.panel->setShown(false);
        QSignalSpy shownChanged(s.panel.get(), &TranslationPanel::shownChanged);
        // Asks the dictionary directly, not through the panel, so the panel has to pick the word
        // up by itself once it is shown.
        QVERIFY(!s.dictionary->showTranslation(QStringLiteral("cow")));
        QCOMPARE(s.captions().at(0), QString());
        s.panel->setShown(true);
        QCOMPARE(shownChanged.count(), 1);
        QCOMPARE(s.captions().at(0), QStringLiteral("cow"));
        QCOMPARE(s.dictionary->pendingText(), QString());
    }

    // The trimmed selection goes behind the existing translation and before the " [*]" part, with
    // ", " between old and new text. A line that is only a word gets "=" instead: "cat" becomes
    // "cat=кот".
    void addsTheSelectionToTheShortTranslation_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("result");
        QTest::newRow("before the picture") << "cat=кошка [*] мурлычет"
                                            << " кот "
                                            << "cat=кошка, кот [*] мурлычет";
        QTest::newRow("no picture") << "cat=кошка"
                                    << "кот"
                                    << "cat=кошка, кот";
        QTest::newRow("word alone") << "cat"
                                    << "кот"
                                    << "cat=кот";
        QTest::newRow("empty selection") << "cat=кошка"
                                         << "  "
                                         << "cat=кошка";
    }
    void addsTheSelectionToTheShortTranslation()
    {
        QFETCH(QString, line);
        QFETCH(QString, selection);
        QFETCH(QString, result);
        Setup s({ line, QStringLiteral("dog=собака") });
        s.panel->translate(QStringLiteral("cat"));
        // The return value and the modified flag must agree: both are true exactly when the line
        // has changed. A blank selection therefore leaves the dictionary unmodified.
        QCOMPARE(s.panel->addToShortTranslation(selection), result != line);
        QCOMPARE(s.shortDic.line(0), result);
        QCOMPARE(s.shortDic.isModified(), result != line);
    }

    // The translation is the text between "=" and the picture mark, put in brackets behind the
    // word. When it is empty, or the line has no "=", the word stands alone without empty
    // brackets.
    void copiesIntoTheHint_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("withTranslation");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("result");
        QTest::newRow("word into an empty hint") << "cat=кошка [*] усы" << false << ""
                                                 << "cat";
        QTest::newRow("translation cut before the picture") << "cat=кошка [*] усы" << true << " typed  "
                                                            << "typed cat (кошка)";
        QTest::newRow("empty translation") << "cat= [*] усы" << true << "x"
                                           << "x cat";
        QTest::newRow("line without =") << "cat" << true << ""
                                        << "cat";
    }
    void copiesIntoTheHint()
    {
        QFETCH(QString, line);
        QFETCH(bool, withTranslation);
        QFETCH(QString, hint);
        QFETCH(QString, result);
        const QString addition = TranslationPanel::hintAddition(QStringLiteral("cat"), line, withTranslation);
        // Appending trims the existing hint and joins with one blank, so " typed  " and "cat
        // (кошка)" give "typed cat (кошка)". An empty hint must not leave a blank in front.
        QCOMPARE(TranslationPanel::appendToHint(hint, addition), result);
    }

    // The two menu items share one on/off option and one direction. While it is off, an item
    // switches it on in its own direction. While it is on, the ">" item switches it off and leaves
    // the direction as it was, even though that was the shorter one.
    void similarityItems_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("longer");
        QTest::addColumn<bool>("itemLonger");
        QTest::addColumn<bool>("onAfter");
        QTest::addColumn<bool>("longerAfter");
        QTest::newRow("< while off") << false << false << false << true << false;
        QTest::newRow("> while off") << false << false << true << true << true;
        QTest::newRow("> while on turns it off") << true << false << true << false << false;
    }
    void similarityItems()
    {
        QFETCH(bool, on);
        QFETCH(bool, longer);
        QFETCH(bool, itemLonger);
        QFETCH(bool, onAfter);
        QFETCH(bool, longerAfter);
        Setup s;
        s.panel->setOn(TranslationPanel::Similarity, on);
        s.panel->setSimilarityLonger(longer);
        s.panel->toggleSimilarity(itemLonger);
        QCOMPARE(s.panel->isOn(TranslationPanel::Similarity), onAfter);
        QCOMPARE(s.panel->similarityLonger(), longerAfter);
        using S = Dictionary::Similarity;
        // The dictionary has one three-way value in place of the panel's two settings. Off wins
        // over whatever direction the panel still remembers.
        QCOMPARE(s.dictionary->similarity(), !onAfter ? S::Off : (longerAfter ? S::Longer : S::Shorter));
    }

    // Modifiers that may still be held from the double click are released first, so that they do
    // not mix with the shortcut. Then Ctrl goes down, the key is pressed and released twice, and
    // Ctrl is released last. With Alt the list also starts with a release of Alt and uses Insert
    // in place of C.
    void outsideDictionaryKeys_data()
    {
        QTest::addColumn<bool>("withAlt");
        QTest::addColumn<QList<int>>("keys"); // key, or -key for a release
        const int c = Qt::Key_C;
        const int ins = Qt::Key_Insert;
        const int ctrl = Qt::Key_Control;
        QTest::newRow("Ctrl: Ctrl+C+C") << false << QList<int> { -ctrl, ctrl, c, -c, c, -c, -ctrl };
        QTest::newRow("Ctrl+Alt: Ctrl+Ins+Ins")
            << true << QList<int> { -ctrl, -int(Qt::Key_Alt), ctrl, ins, -ins, ins, -ins, -ctrl };
    }
    void outsideDictionaryKeys()
    {
        QFETCH(bool, withAlt);
        QFETCH(QList<int>, keys);
        QList<int> sent;
        // Stands in for the real key output and records each event, with a release as the negative
        // key code, in the same form as the expected list.
        OutsideDictionary outside([&sent](int key, bool down) {
            sent << (down ? key : -key);
            return true;
        });
        QObject window;
        QSignalSpy finished(&outside, &OutsideDictionary::finished);
        QVERIFY(outside.start(&window, withAlt));
        // The repeated double click of the same window does not start it again.
        QVERIFY(!outside.start(&window, withAlt));
        // A spy's wait() counts only signals that arrive after it is called. The sequence
        // therefore has to finish from the event loop, not inside start().
        QVERIFY(finished.wait(2000));
        QCOMPARE(sent, keys);
        QVERIFY(!outside.isRunning(&window));
    }

    // A card exists as cow.rtf without examples and cow~.rtf with them. Saving one variant also
    // creates the other if it is missing, but must not overwrite a card that is already there.
    void savesUserCardsInBothVariants_data()
    {
        QTest::addColumn<bool>("withExamples");
        QTest::addColumn<bool>("otherExists");
        QTest::newRow("with examples, other missing") << true << false;
        QTest::newRow("without, other missing") << false << false;
        QTest::newRow("other kept") << true << true;
    }
    void savesUserCardsInBothVariants()
    {
        QFETCH(bool, withExamples);
        QFETCH(bool, otherExists);
        Setup s;
        s.panel->setOn(TranslationPanel::UniqueWordPerWindow, false);
        s.panel->translate(QStringLiteral("cow"));
        s.panel->setOn(TranslationPanel::WithExamples, withExamples);
        const QString path = s.panel->userCardPath(s.windows().active());
        const QString base = s.folder.path(QStringLiteral("Dic/RTF/CO/cow"));
        QCOMPARE(path, base + (withExamples ? QStringLiteral("~.rtf") : QStringLiteral(".rtf")));
        const QString other = base + (withExamples ? QStringLiteral(".rtf") : QStringLiteral("~.rtf"));
        if (otherExists)
            s.folder.write(QStringLiteral("Dic/RTF/CO/") + QFileInfo(other).fileName(), "{\\rtf1 own\\par}");
        QVERIFY(s.panel->saveUserCard(s.windows().active(), path));
        QVERIFY(QFileInfo::exists(path));
        QTextDocument doc;
        QVERIFY(rtf::readFile(other, &doc));
        // A created twin holds the saved text with корова. An existing one still has its own text,
        // so the word must be absent.
        QCOMPARE(doc.toPlainText().contains(QStringLiteral("корова")), !otherExists);

        // The saved card is shown instead of the dictionary's.
        s.windows().clearAll();
        // The windows are empty at this point, so the text checked below can come only from a new
        // rendering, which has to find the saved card first.
        s.panel->translate(QStringLiteral("cow"));
        QVERIFY(s.dictionary->lastShownWasUserCard());
        QVERIFY(s.windows().document(s.windows().active())->toPlainText().contains(QStringLiteral("корова")));
    }

    // Punctuation is replaced by blanks, not removed, so the text keeps its length and character
    // positions stay valid. In "e.g.," the closing full stop and comma become two blanks while the
    // inner full stop stays, and the apostrophe in "don't" is kept too.
    void stripsPunctuationForSpeaking_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("trailing run") << "word.\""
                                      << "word  ";
        QTest::newRow("inside") << "(don't)"
                                << " don't ";
        QTest::newRow("full stop inside stays") << "e.g.,"
                                                << "e.g  ";
    }
    void stripsPunctuationForSpeaking()
    {
        QFETCH(QString, word);
        QFETCH(QString, stripped);
        QCOMPARE(wordtext::stripSoundPunctuation(word), stripped);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the .moc include below has to stay or the
// program will not link.
QTEST_MAIN(TestTranslationPanel)
#include "test_translation_panel.moc"
