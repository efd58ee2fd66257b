/*
 * Drives the whole main window with speaking added, and the voice settings dialog on its own, and
 * compares settings, menu actions, check boxes and spoken items with one another. SpeechApp hands
 * the window a sound output without a device and notes what the queue starts in `heard`. A typical
 * test writes recordings and settings into the fixture's folder, opens the window, switches an
 * option, clears `heard`, sends a key, click or command and then compares `heard` or the sound
 * error list. The order matters: settings and exercises must be on disk before the window is
 * built.
 */
#include "../app/AppFixture.h"
#include "SoundFixtures.h"
#include "platform/AudioOutput.h"
#include "platform/IniFile.h"
#include "platform/TextFiles.h"
#include "speech/SoundQueue.h"
#include "speech/SpeechVoices.h"
#include "speech/WordSounds.h"
#include "speech/widgets/VoiceSettingsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// The whole window with a real sound output (no device needed: nothing is waited for here).
struct SpeechApp : AppFixture
{
    // Without a device an item counts as finished without being played, so the queue moves on with
    // no real playing time to wait for.
    AudioOutput audio { AudioOutput::Device::None };
    // What the queue started, in order: a recording as its path inside the fixture's folder,
    // engine text with "engine:" in front.
    QStringList heard;

    // Builds and shows the window, then starts listening to its queue. An item started before the
    // connection is made is not in `heard`.
    MainWindow *openWithSound()
    {
        // The output has to be in the services before the window is constructed from them.
        AppServices s = services();
        s.audio = &audio;
        window = std::make_unique<MainWindow>(s);
        window->show();
        // The window is the context object of the connection, so Qt drops the connection when the
        // window is destroyed.
        QObject::connect(&part<SoundQueue>(window.get()), &SoundQueue::itemStarted, window.get(),
            [this](const QString &text, SoundQueue::Kind kind) {
                // The path is made relative because the root of the folder is not a fixed path:
                // expected values can then be plain, as in "Words/д/дом.wav".
                heard.append(kind == SoundQueue::Kind::Engine ? QStringLiteral("engine:") + text
                                                              : QDir(folder.root()).relativeFilePath(text));
            });
        return window.get();
    }

    // Opens the window on an exercise with the given text, ready for typing. The exercise file is
    // written first, so that the list has it at index 0 when the window comes up.
    MainWindow *openExercise(const QString &text)
    {
        folder.write(QStringLiteral("Sys/upr1.up"), rtfDescription(text));
        MainWindow *w = openWithSound();
        // Word order is switched on beforehand. Otherwise turning on speaking before typing would
        // switch it on by itself and show a message, as speakingBeforeTypingNeedsWordOrder() in
        // the word sound tests pins down.
        part<TextOptions>(w).wordOrderAction()->setChecked(true);
        exercisePageOf(w)->setSelectedIndex(0);
        w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        return w;
    }
};

} // namespace

// QTest runs each private slot as a test and calls it once per row of its "_data" partner. The
// tests build their own fixtures, so no folder, option or window carries over from one to the
// next.
class TestSpeechWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Takes one settings file through a full round: read by the window, checked in the models,
    // changed in two places, saved, and read again from disk.
    void settingsLoadAndSave()
    {
        SpeechApp f;
        // The values differ from the defaults where it counts: a fresh file has SoundWordClick2=1,
        // here it is 0. "yes" must read as on, and the blanks around the folder caption must go.
        f.folder.write(QStringLiteral("Sys/sys.ini"),
            "[UPR]\r\nNoWORDskSound=1\r\n"
            "[SOUND]\r\nSoundWord2=yes\r\nSoundWordClick2=0\r\nSoundWordFolder2=  2. /tmp/sounds  \r\n"
            "[SAPI]\r\nEnSAPI=gmw/"
            "en-US\r\nEnRate=5\r\nRuVolume2=40\r\nRuOnlySAPI=1\r\nEnWord=0\r\nRuWord=1\r\n"
            "EditEnTest=hello\r\nReplSMP=1\r\n");
        // The replacement table lives in a file of its own beside sys.ini, so it has to be written
        // separately.
        f.folder.write(QStringLiteral("Sys/SapiReplSMP.rh"), ",=comma\r\n");
        MainWindow *w = f.openWithSound();
        WordSounds &sounds = part<WordSounds>(w);
        SpeechVoices &voices = part<SpeechVoices>(w);
        QVERIFY(sounds.isOn(WordSounds::AfterRight));
        QVERIFY(!sounds.isOn(WordSounds::OnDoubleClick));
        QVERIFY(sounds.isOn(WordSounds::SkippedWords));
        QCOMPARE(sounds.folderCaption(2), QStringLiteral("2. /tmp/sounds"));
        // The path is the caption without its number: "2. /tmp/sounds" gives "/tmp/sounds". Folder
        // 3 has no key in the file and so counts as not set.
        QCOMPARE(sounds.folderPath(2), QStringLiteral("/tmp/sounds"));
        QVERIFY(!sounds.folderSet(3));
        QCOMPARE(voices.voice(0, SpeechVoices::English).id, QStringLiteral("gmw/en-US"));
        QCOMPARE(voices.voice(0, SpeechVoices::English).rate, 5);
        // The pair index counts from 0, while the keys of the second pair end in 2: RuVolume2=40
        // lands in voice(1, Russian).
        QCOMPARE(voices.voice(1, SpeechVoices::Russian).volume, 40);
        QVERIFY(voices.engineOnly(SpeechVoices::Russian));
        // The file sets only RuOnlySAPI for Russian. Engine only implies the fallback, so this one
        // must be on as well.
        QVERIFY(voices.engineIfNoRecording(SpeechVoices::Russian));
        QVERIFY(voices.undecidedIs(SpeechVoices::Russian));
        QVERIFY(!voices.undecidedIs(SpeechVoices::English));
        QCOMPARE(voices.testWord(SpeechVoices::English), QStringLiteral("hello"));
        // There is no Russian test word in the file, so the built-in one stands.
        QCOMPARE(voices.testWord(SpeechVoices::Russian), QStringLiteral("время"));
        QVERIFY(voices.replacePunctuation());
        QCOMPARE(voices.replacementTable(), QStringList { ",=comma" });
        // The mirror boxes follow a moment later.
        auto *box18 = w->findChild<QCheckBox *>(QStringLiteral("CheckBox18"));
        auto *box21 = w->findChild<QCheckBox *>(QStringLiteral("CheckBox21"));
        QVERIFY(box18 && box21);
        // Both boxes are polled because they are updated from the event loop, after
        // openWithSound() has returned.
        QTRY_VERIFY(box18->isChecked() && box21->isChecked());

        // One call changes two keys: turning ShortAfter on also turns ShortTranslation on, which
        // is why SoundWordTransl is expected to be 1 below.
        sounds.setOption(WordSounds::ShortAfter, true);
        voices.setRate(1, SpeechVoices::Russian, -3);
        QVERIFY(w->saveSettings());
        // A new IniFile reads the saved file, so the checks see what is on disk and not what the
        // window holds in memory.
        IniFile ini(f.folder.path(QStringLiteral("Sys/sys.ini")));
        ini.load();
        QCOMPARE(ini.value(u"SOUND", u"SoundWord2P"), QStringLiteral("1"));
        QCOMPARE(ini.value(u"SOUND", u"SoundWordTransl"), QStringLiteral("1"));
        // An option that is off is written as 0 rather than left out, and an unset folder is
        // written with its "Выбрать..." caption.
        QCOMPARE(ini.value(u"SOUND", u"SoundWord3"), QStringLiteral("0"));
        QCOMPARE(ini.value(u"SOUND", u"SoundWordFolder3"), QStringLiteral("3. Выбрать..."));
        QCOMPARE(ini.value(u"SAPI", u"RuRate2"), QStringLiteral("-3"));
        QCOMPARE(ini.value(u"SAPI", u"EnSAPI"), QStringLiteral("gmw/en-US"));
        QCOMPARE(ini.value(u"UPR", u"NoWORDskSound"), QStringLiteral("1"));
        QCOMPARE(textfiles::readLines(f.folder.path(QStringLiteral("Sys/SapiReplSMP.rh"))).lines,
            QStringList { ",=comma" });
    }

    // A fresh settings file gets the sections in their order: SAPI right after UPR, SOUND after FORM.
    void freshFileOrder()
    {
        SpeechApp f;
        MainWindow *w = f.openWithSound();
        QVERIFY(w->saveSettings());
        IniFile ini(f.folder.path(QStringLiteral("Sys/sys.ini")));
        ini.load();
        const QStringList sections = ini.sections();
        // Index 1 is the second section. value() returns an empty string for a list that is too
        // short, so a missing section fails the comparison instead of crashing.
        QCOMPARE(sections.value(1), QStringLiteral("SAPI"));
        QVERIFY(sections.indexOf(QStringLiteral("SOUND")) > sections.indexOf(QStringLiteral("FORM")));
        // With no file to read, the defaults are saved: English takes undecided words, and a
        // double click speaks.
        QCOMPARE(ini.value(u"SAPI", u"EnWord"), QStringLiteral("1"));
        QCOMPARE(ini.value(u"SOUND", u"SoundWordClick2"), QStringLiteral("1"));
    }

    // The typing session's moments: a right word after typing, the next word before typing.
    void typingSpeaks_data()
    {
        // The expected errors are lines of the form word, two blanks, count. In the "before
        // typing" row "кот" has no recording, so the no-recording signal is heard and the word is
        // counted once.
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("after typing right")
            << int(WordSounds::AfterRight) << QStringList { "Words/д/дом.wav" } << QStringList {};
        QTest::newRow("after typing in any form")
            << int(WordSounds::AfterAny) << QStringList { "Words/д/дом.wav" } << QStringList {};
        QTest::newRow("before typing")
            << int(WordSounds::BeforeTyping) << QStringList { "Sys/No_Word.wav" } << QStringList { "кот  1" };
    }
    void typingSpeaks()
    {
        QFETCH(int, option);
        QFETCH(QStringList, heard);
        QFETCH(QStringList, errors);
        SpeechApp f;
        f.folder.write(QStringLiteral("Words/д/дом.wav"), toneWav(10));
        f.folder.write(QStringLiteral("Sys/No_Word.wav"), toneWav(10));
        MainWindow *w = f.openExercise(QStringLiteral("дом кот"));
        part<WordSounds>(w).setOption(WordSounds::Option(option), true);
        // Drops whatever opening the exercise or turning the option on may have started. What
        // remains comes from the typing.
        f.heard.clear();
        // The blank ends the word. That one key is both the moment after "дом" and the moment
        // before "кот", so the option alone decides which word is heard.
        typeText(w->findChild<QWidget *>(QStringLiteral("JvRichEdit0")), QStringLiteral("дом "));
        QCOMPARE(f.heard, heard);
        QCOMPARE(part<WordLists>(w).list(WordLists::SoundErrors), errors);
    }

    // A double click in the hint window speaks the word clicked, as the user asked for it.
    void doubleClickSpeaks_data()
    {
        // Two rows expect silence: the option may be off, or Ctrl may be held, which gives the
        // click to the outside dictionary.
        QTest::addColumn<bool>("optionOn");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("plain") << true << int(Qt::NoModifier) << QStringList { "Words/к/кот.wav" };
        QTest::newRow("option off") << false << int(Qt::NoModifier) << QStringList {};
        QTest::newRow("with Ctrl: the outside dictionary's")
            << true << int(Qt::ControlModifier) << QStringList {};
    }
    void doubleClickSpeaks()
    {
        QFETCH(bool, optionOn);
        QFETCH(int, modifiers);
        QFETCH(QStringList, heard);
        SpeechApp f;
        f.folder.write(QStringLiteral("Words/к/кот.wav"), toneWav(10));
        MainWindow *w = f.openExercise(QStringLiteral("дом кот"));
        part<WordSounds>(w).setOption(WordSounds::OnDoubleClick, optionOn);
        f.heard.clear();
        auto *hint = w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit1"));
        QTextCursor c(hint->document());
        // In "дом кот" position 5 lies between "к" and "о", so the click falls inside the second
        // word.
        c.setPosition(5);
        // A QTextEdit takes its mouse events in the viewport, and cursorRect() is in viewport
        // coordinates too. Sending the click to the widget itself would miss the text.
        QTest::mouseDClick(
            hint->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers), hint->cursorRect(c).center());
        // A fixed wait is used because a polling check would succeed at once in the rows that
        // expect an empty list, before a late sound could show up.
        QTest::qWait(20);
        QCOMPARE(f.heard, heard);
    }

    // A double click selects the word the program's rules make of it, and that word is said: an
    // apostrophe stays inside, a hyphenated word with a recording is one word.
    void doubleClickSelectsTheWholeWord_data()
    {
        // `clicked` is a piece of the word to click in. An empty `heard` means that the row checks
        // the selection and leaves the sound unchecked.
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("heard");
        QTest::newRow("isn't") << "sn" << "isn't" << "Words/i/isn't.wav";
        QTest::newRow("they'll") << "ey" << "they'll" << "Words/t/they'll.wav";
        QTest::newRow("with its recording") << "law" << "mother-in-law" << "Words/m/mother-in-law.wav";
        QTest::newRow("without one") << "nown" << "known" << "";
    }
    void doubleClickSelectsTheWholeWord()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, selected);
        QFETCH(QString, heard);
        SpeechApp f;
        // The two hyphenated words differ in this list: "mother-in-law" has a recording and stays
        // whole, "well-known" has none and is split at its hyphen, so "known" is selected.
        for (const char *file : { "Words/i/isn't.wav", "Words/t/they'll.wav", "Words/m/mother-in-law.wav" })
            f.folder.write(QString::fromUtf8(file), toneWav(10));
        const QString text = QStringLiteral("isn't they'll mother-in-law well-known");
        MainWindow *w = f.openExercise(text);
        part<WordSounds>(w).setOption(WordSounds::OnDoubleClick, true);
        f.heard.clear();
        auto *hint = w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit1"));
        QTextCursor c(hint->document());
        // One character into the piece: "nown" begins at 34, so the cursor goes to 35, inside
        // "known".
        c.setPosition(int(text.indexOf(clicked)) + 1);
        QTest::mouseDClick(hint->viewport(), Qt::LeftButton, {}, hint->cursorRect(c).center());
        QTest::qWait(20);
        QCOMPARE(hint->textCursor().selectedText(), selected);
        if (!heard.isEmpty())
            QCOMPARE(f.heard, QStringList { heard });
    }

    // The selection of the focused window: spoken word by word, or counted as a sound error.
    void selectionCommands()
    {
        SpeechApp f;
        f.folder.write(QStringLiteral("Words/к/кот.wav"), toneWav(10));
        f.folder.write(QStringLiteral("Words/д/дом.wav"), toneWav(10));
        MainWindow *w = f.openExercise(QStringLiteral("дом кот"));
        // The commands work on the focused window's selection, so the hint window needs the real
        // focus. It may arrive through the event loop, hence the polling below.
        w->activateWindow();
        auto *hint = w->findChild<QTextEdit *>(QStringLiteral("JvRichEdit1"));
        hint->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), hint);
        hint->selectAll();
        f.heard.clear();
        w->actions()->action(QStringLiteral("N75"))->trigger();
        // Two words make two queued items. The second starts after the first has finished, so the
        // list is polled until both are there.
        QTRY_COMPARE(f.heard, QStringList({ "Words/д/дом.wav", "Words/к/кот.wav" }));
        w->actions()->action(QStringLiteral("N201"))->trigger();
        // The selection is still in place after speaking. This command counts it as a single
        // phrase, not word by word: one line "дом кот  1".
        QCOMPARE(part<WordLists>(w).list(WordLists::SoundErrors), QStringList { "дом кот  1" });
    }

    // The check box, the option and the pop-up item show one state. It is switched from the box
    // first and from the pop-up item second, so both directions are covered.
    void mirrorBoxSwitchesItsOption()
    {
        SpeechApp f;
        MainWindow *w = f.openWithSound();
        // The strip shows on "Выполнение" only.
        w->showPage(Page::Execution);
        auto *box = w->findChild<QCheckBox *>(QStringLiteral("CheckBox20"));
        QVERIFY(box);
        QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("Panel9"));
        // The click must bring ShortTranslation along with ShortAfter, just as setting the option
        // directly does.
        box->click();
        WordSounds &sounds = part<WordSounds>(w);
        QVERIFY(sounds.isOn(WordSounds::ShortAfter));
        QVERIFY(sounds.isOn(WordSounds::ShortTranslation));
        // The pop-up twin follows the main item.
        auto *twin = w->findChild<QAction *>(QStringLiteral("N196"));
        QVERIFY(twin && twin->isChecked());
        // The item is checked by now, so triggering it toggles the option off. The option changes
        // at once, the box a moment later.
        twin->trigger();
        QVERIFY(!sounds.isOn(WordSounds::ShortAfter));
        QTRY_VERIFY(!box->isChecked());
    }

    // The strip of speaking options at the end of the tool bar shows on "Выполнение" only, in a window
    // at least as wide as a first start's.
    void theSpeakingStripShowsOnTheExecutionPageOfAWideWindow_data()
    {
        // The first two rows sit on either side of the limit: 1125 shows the strip, 1124 hides it.
        // The other two show that width alone is not enough.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shown");
        QTest::newRow("execution, 1125 wide") << 1 << 1125 << true;
        QTest::newRow("execution, 1124 wide") << 1 << 1124 << false;
        QTest::newRow("exercises, 1300 wide") << 0 << 1300 << false;
        QTest::newRow("statistics, 1300 wide") << 2 << 1300 << false;
    }
    void theSpeakingStripShowsOnTheExecutionPageOfAWideWindow()
    {
        QFETCH(int, page);
        QFETCH(int, width);
        QFETCH(bool, shown);
        SpeechApp f;
        MainWindow *w = f.openWithSound();
        auto *strip = w->findChild<QWidget *>(QStringLiteral("Panel9"));
        QVERIFY(strip);
        QCOMPARE(strip->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
        // The tool bar lays out its widgets again on any change of it: what it shows then counts.
        QLayout *toolBar = strip->parentWidget()->layout();
        // Forces a new layout pass now, so the test need not wait for one and the strip's
        // visibility is judged after it.
        const auto laidOut = [toolBar] {
            toolBar->invalidate();
            toolBar->activate();
        };
        w->showPage(Page(page));
        w->resize(width, w->height());
        // The new size may be applied later than resize() returns, so it is waited for before the
        // strip is judged.
        QTRY_COMPARE(w->width(), width);
        laidOut();
        QTRY_COMPARE(strip->isVisible(), shown);
        // The other way round: the page changes in a window of that width.
        const Page other = page == 1 ? Page::Exercise : Page::Execution;
        w->showPage(other);
        laidOut();
        // With 1300 on the exercise page the strip is hidden at first and must appear on the
        // execution page. With 1125 it goes the other way, and with 1124 it stays hidden
        // throughout.
        QCOMPARE(strip->isVisible(), other == Page::Execution && width > 1124);
    }

    // One of the two buttons is visible at a time and stands for the active pair. Clicking it
    // moves on to the other pair, and the menu item must swap the buttons in the same way.
    void voicePairButtons()
    {
        SpeechApp f;
        MainWindow *w = f.openWithSound();
        // isVisible() is true only if the parents of a widget are visible too, so the page is
        // shown before the buttons are looked at.
        w->showPage(Page::Execution);
        auto *first = w->findChild<QToolButton *>(QStringLiteral("ToolButtonSAPI1"));
        auto *second = w->findChild<QToolButton *>(QStringLiteral("ToolButtonSAPI2"));
        QTRY_VERIFY(first->isVisible() && !second->isVisible());
        first->click();
        QCOMPARE(part<SpeechVoices>(w).activePair(), 1);
        QVERIFY(!first->isVisible() && second->isVisible());
        w->actions()->action(QStringLiteral("N132"))->trigger();
        QCOMPARE(part<SpeechVoices>(w).activePair(), 0);
        QVERIFY(first->isVisible());
    }
    // The sound device costs a moment to open: nothing on the way to the first window asks for it.
    // An idle window opens no device: the first key does, in the background. A word to be said
    // before typing needs it as soon as the window is up.
    void deviceOpensAtTheFirstKey_data()
    {
        QTest::addColumn<bool>("speakBeforeTyping");
        QTest::newRow("idle window") << false;
        QTest::newRow("word said before typing") << true;
    }
    void deviceOpensAtTheFirstKey()
    {
        QFETCH(bool, speakBeforeTyping);
        AppFixture f;
        // Unlike SpeechApp this takes a default-constructed output, because the test ends by
        // asking whether a device is available.
        AudioOutput audio;
        AppServices s = f.services();
        s.audio = &audio;
        f.window = std::make_unique<MainWindow>(s);
        // The option is set before show(), so the window is already meant to speak when it comes
        // up. The check after it proves that neither building the window nor setting the option
        // asks for the device.
        part<WordSounds>(f.window.get()).setOption(WordSounds::BeforeTyping, speakBeforeTyping);
        QVERIFY(!audio.deviceRequested());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The idle row first gives the shown window 100 ms to ask for the device wrongly, then
        // presses one key. The other row skips this, as the option alone has to be enough.
        if (!speakBeforeTyping) {
            QTest::qWait(100);
            QVERIFY(!audio.deviceRequested());
            QTest::keyClick(f.window->findChild<QWidget *>(QStringLiteral("JvRichEdit0")), Qt::Key_Space);
        }
        // Polled in both rows, since the request need not come in the same call as the key or the
        // exposure.
        QTRY_VERIFY(audio.deviceRequested());
        QVERIFY(audio.available());
    }

    // Alt+3 switches the voice pair wherever its item says so: in the main window (not the menu
    // "3. Вид") and in the voice settings, whose second page names the key.
    void altThreeSwitchesTheVoicePair_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("input window") << "JvRichEdit0";
        QTest::newRow("exercise list") << "ComboBox1";
        QTest::newRow("voice settings") << "TFormSAPI";
    }
    void altThreeSwitchesTheVoicePair()
    {
        QFETCH(QString, where);
        SpeechApp f;
        MainWindow *w = f.openExercise(QStringLiteral("мама мыла раму"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        SpeechVoices &voices = part<SpeechVoices>(w);
        // The active pair after each press. From pair 0 two presses must give 1 and then 0.
        QList<int> pairs;
        // QVERIFY in a lambda leaves just the lambda, not the test. The comparison at the end
        // catches this too, as `pairs` is then too short.
        const auto pressTwice = [&](QWidget *at) {
            for (int i = 0; i < 2; ++i) {
                QTest::keyClick(at, Qt::Key_3, Qt::AltModifier);
                QVERIFY(!QApplication::activePopupWidget());
                pairs.append(voices.activePair());
            }
        };
        if (where == u"TFormSAPI") {
            // The timer is set before the action is triggered because the dialog runs its own
            // event loop: trigger() does not return until the dialog closes, and the presses have
            // to happen inside that loop.
            QTimer::singleShot(0, w, [&] {
                QWidget *dialog = QApplication::activeModalWidget();
                QVERIFY(dialog && dialog->objectName() == where);
                // A failed check returns early from here. Without the guard the dialog would stay
                // open and trigger() would never come back.
                const auto closing = qScopeGuard([dialog] { dialog->close(); });
                // Offscreen, the window of a dialog's own loop is not made active by itself.
                QApplication::setActiveWindow(dialog);
                QCOMPARE(QApplication::activeWindow(), dialog);
                // A dialog may have no focused child, and then the key goes to the dialog itself.
                pressTwice(dialog->focusWidget() ? dialog->focusWidget() : dialog);
            });
            w->actions()->action(QStringLiteral("SAPI51"))->trigger();
        } else {
            // The control has to be on the visible page to take the focus: the list on the
            // exercise page, the input window on the execution page.
            w->showPage(where == u"ComboBox1" ? Page::Exercise : Page::Execution);
            auto *control = w->findChild<QWidget *>(where);
            control->setFocus();
            QCOMPARE(QApplication::focusWidget(), control);
            pressTwice(control);
        }
        QCOMPARE(pairs, (QList<int> { 1, 0 }));
    }

    // The dialog is tested without a window or an engine: it edits a SpeechVoices object, and each
    // change is checked on the object and on the widgets.
    void voiceDialog()
    {
        SpeechVoices voices(nullptr);
        VoiceSettingsDialog dialog(&voices);
        QCOMPARE(dialog.objectName(), QStringLiteral("TFormSAPI"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройка голосового движка (SAPI 5)"));
        dialog.show();
        // The name is passed as the message, so a failure tells which control is missing.
        for (const char *name : { "cbVoices1", "cbVoices2", "cbVoices1_2", "cbVoices2_2", "tbRate2_2",
                 "lblVolume1_2", "EditEnTest", "ButtonRu2", "MemoReplSMP" })
            QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name)), name);

        // Engine only switches the fallback on and greys it out.
        auto *only = dialog.findChild<QCheckBox *>(QStringLiteral("CheckBoxEn2"));
        auto *fallback = dialog.findChild<QCheckBox *>(QStringLiteral("CheckBoxEn1"));
        only->click();
        QVERIFY(voices.engineOnly(SpeechVoices::English));
        QVERIFY(fallback->isChecked() && !fallback->isEnabled());
        only->click();
        QVERIFY(fallback->isEnabled());

        // One undecided language at most.
        dialog.findChild<QCheckBox *>(QStringLiteral("CheckBoxRu3"))->click();
        // English holds the undecided words by default, so ticking the Russian box has to clear
        // the English one in both dialog and model.
        QVERIFY(!dialog.findChild<QCheckBox *>(QStringLiteral("CheckBoxEn3"))->isChecked());
        QVERIFY(!voices.undecidedIs(SpeechVoices::English));

        // A slider shows its value and sets its voice; the page is the pair.
        dialog.findChild<QSlider *>(QStringLiteral("tbRate2_2"))->setValue(-4);
        QCOMPARE(voices.voice(1, SpeechVoices::Russian).rate, -4);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblRate2_2"))->text(), QStringLiteral("-4"));
        dialog.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QCOMPARE(voices.activePair(), 1);
        // The other direction: the pair changes outside the dialog, and the page must follow from
        // 1 back to 0.
        voices.switchPair();
        QCOMPARE(dialog.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentIndex(), 0);
        // Nothing was loaded, so the memo shows the shipped table, one entry per line.
        QCOMPARE(
            dialog.findChild<QPlainTextEdit *>(QStringLiteral("MemoReplSMP"))->toPlainText().split(u'\n'),
            SpeechVoices::shippedReplacementTable());
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included in it for the
// slots to be known.
QTEST_MAIN(TestSpeechWindow)
#include "test_speech_window.moc"
