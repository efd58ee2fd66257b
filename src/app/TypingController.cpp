/*
 * Runs a typing exercise across two editors, the hint that shows the text and the input that
 * receives the keys. Starting an exercise places its text in the hint, builds the session's word
 * list and moves to the execution page; finishing merges the timer's word speeds and the error
 * words into the lists, announces the result and may offer the slow words again. Text options flow
 * one way, from TextOptions through syncOptions() into the session. attach() has to come before
 * any call that uses the session or the pages, because the session is created there.
 */
#include "app/TypingController.h"

#include "app/MainWindow.h"
#include "exercises/ExerciseText.h"
#include "exercises/TextOptions.h"
#include "exercises/TextPreparation.h"
#include "exercises/widgets/ExercisePage.h"
#include "platform/AudioOutput.h"
#include "platform/KeyboardLayout.h"
#include "platform/Prompts.h"
#include "session/TypingSession.h"
#include "session/TypingTimer.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/TypingEdit.h"
#include "stats/SlowWords.h"
#include "stats/widgets/WordSpeedWindow.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

// Creates only what needs no page. The timer, the options and the slow word settings are children
// of this object, so Qt deletes them with it.
TypingController::TypingController(const AppServices &services, MainWindow *window)
    : QObject(window), m_services(services), m_window(window), m_catalogue(services.folder)
{
    m_catalogue.loadCaptions();
    m_timer = new TypingTimer(services.clock, this);
    m_options = new TextOptions(this);
    m_slowWordSettings = new SlowWordSettings(this);
}

// The order matters: the session needs both documents, and the wiring needs the session.
// syncOptions() comes last because the connections report only later changes, so the values
// already held by the options must be copied once by hand.
void TypingController::attach(ExercisePage *exercisePage, ExecutionPage *executionPage)
{
    m_exercisePage = exercisePage;
    m_executionPage = executionPage;
    // The session works on the editors' own documents and on m_lists by pointer, so what
    // finishExercise() merges is what the session sees.
    m_session = new TypingSession(executionPage->hintEdit()->document(), executionPage->inputEdit()->document(),
                                  &m_lists, this);
    m_session->setTimer(m_timer);
    setHighlightColours(m_highlightLight, m_highlightDark);
    m_session->display().setTextColor(executionPage->hintEdit()->defaultTextColor());
    wireWindows();
    wireOptions();
    syncOptions();
}

void TypingController::setDarkScheme(bool dark)
{
    m_dark = dark;
    syncOptions();
}

// Starts from the session's present options rather than a blank set, so fields that TextOptions
// does not hold, such as hidden from setHidden(), survive. The highlight colour is applied again
// because setDarkScheme() changes m_dark just before coming here.
void TypingController::syncOptions()
{
    TypingSession::Options o = m_session->options();
    o.wordOrder = m_options->wordOrder();
    o.caseCounted = m_options->caseCounted();
    o.punctuationCounted = m_options->punctuationCounted();
    o.skipBrackets = m_options->bracketSkipping();
    o.autoShuffle = m_options->autoShuffle();
    o.wholeParagraph = m_options->wholeParagraph();
    o.autoAdvance = m_options->autoAdvance();
    o.darkScheme = m_dark;
    m_session->setOptions(o);
    setHighlightColours(m_highlightLight, m_highlightDark);
}

// On another page the focus stays where it is, so changing an option there does not pull the
// keyboard away.
void TypingController::focusInputOnExecutionPage()
{
    if (m_window->currentPage() == Page::Execution)
        m_executionPage->inputEdit()->setFocus();
}

// Switching on in the middle of a text keeps the position; only when pozpindx is 0 does the
// session reset and, with automatic shuffling, reorder the words. Switching off resets the
// position in either case.
void TypingController::onWordOrderSwitched(bool on)
{
    TypingSession *s = m_session;
    if (on) {
        if (s->pozpindx == 0) {
            s->resetPosition();
            if (s->options().autoShuffle)
                s->shuffleWords();
        }
        s->highlightNextWord(true, true);
        m_executionPage->hintEdit()->ensureCursorVisible();
    } else {
        s->resetPosition();
        s->display().clearHighlight();
    }
    focusInputOnExecutionPage();
}

// Handlers that do more than copy call syncOptions() first, because the steps after it read the
// session's options and would otherwise act on the old values.
void TypingController::wireOptions()
{
    TextOptions *o = m_options;
    TypingSession *s = m_session;
    connect(o, &TextOptions::wordOrderChanged, this, [this](bool on) {
        syncOptions();
        onWordOrderSwitched(on);
    });
    connect(o, &TextOptions::caseChanged, this, [this, s] {
        syncOptions();
        if (s->options().autoShuffle)
            s->shuffleWords();
        focusInputOnExecutionPage();
    });
    connect(o, &TextOptions::punctuationChanged, this, &TypingController::syncOptions);
    // Replays the word order switch with its present value. With word order off, changing bracket
    // skipping therefore resets the position and clears the highlight.
    connect(o, &TextOptions::bracketSkippingChanged, this, [this, o] {
        syncOptions();
        onWordOrderSwitched(o->wordOrder());
    });
    connect(o, &TextOptions::autoShuffleChanged, this, [this] {
        syncOptions();
        focusInputOnExecutionPage();
    });
    connect(o, &TextOptions::wholeParagraphChanged, this, &TypingController::syncOptions);
    connect(o, &TextOptions::autoAdvanceChanged, this, &TypingController::syncOptions);
    // The repeat count is not among the fields syncOptions() copies, so it goes straight to the
    // session.
    connect(o, &TextOptions::repetitionChanged, s, &TypingSession::setRepeatTarget);
    connect(o, &TextOptions::shuffleRequested, s, &TypingSession::shuffleWords);
    connect(o, &TextOptions::statusText, this, &TypingController::statusTextRequested);
}

// Connects once per attach(): keys and text changes go from the editors to the session, and caret,
// scroll and sound requests come back as signals.
void TypingController::wireWindows()
{
    TypingEdit *hint = m_executionPage->hintEdit();
    TypingEdit *input = m_executionPage->inputEdit();
    TypingSession *s = m_session;

    input->keyHandler = [s](QChar key, int caret, bool selection) { return s->onInputKey(key, caret, selection); };
    input->typingColor = [s] { return s->typingColor(); };
    connect(input, &QTextEdit::textChanged, s, &TypingSession::onInputChanged);
    // The timer fetches the text through this function when it wants it. The function holds a
    // plain pointer, so the input editor must outlive its use.
    m_timer->setInputTextSource([input] { return input->toPlainText(); });

    hint->keyHandler = [s](QChar, int, bool) {
        s->onHintKey();
        return false;
    };
    // Qt emits this signal for formatting as well as for text, so colouring a word would look like
    // an edit by the user. Program code holds a HintDisplay::Guard while it changes the hint, and
    // the check filters those changes out.
    connect(hint->document(), &QTextDocument::contentsChanged, s, [s] {
        if (!s->display().guarded())
            s->onHintChangedByUser();
    });
    connect(s, &TypingSession::hintCaretRequested, hint, [hint](int pos) {
        QTextCursor c = hint->textCursor();
        // characterCount() includes the final paragraph separator, so the last valid position is
        // one less. For "abc" the count is 4: a request for 10 becomes 3, and -2 becomes 0.
        c.setPosition(qBound(0, pos, hint->document()->characterCount() - 1));
        hint->setTextCursor(c);
    });
    connect(s, &TypingSession::hintScrollRequested, hint, [hint] { hint->ensureCursorVisible(); });
    connect(s, &TypingSession::errorSound, this, &TypingController::playErrorSound);
    connect(s, &TypingSession::enterInjectionRequested, input, [input] { input->typeKey(QChar(13)); });

    connect(m_exercisePage, &ExercisePage::startRequested, this, &TypingController::startExercise);
    connect(m_executionPage->finishButton(), &QPushButton::clicked, this, &TypingController::finishExercise);
    connect(m_executionPage->clearButton(), &QPushButton::clicked, this, &TypingController::clearInput);
}

// Zero means that no exercise is running, and the hint is then editable. The signal goes out last,
// so its receivers find the session and both pages already updated.
void TypingController::setRunningExercise(int n)
{
    m_running = n;
    m_session->setRunningExercise(n);
    m_executionPage->hintEdit()->setReadOnly(n != 0);
    m_executionPage->showFinishFor(n);
    m_exercisePage->setRunning(n != 0);
    Q_EMIT runningExerciseChanged(n);
}

// Does nothing without a selection. Otherwise the text must be in the hint before the word list is
// built, and the list must exist before words are shuffled or highlighted.
void TypingController::startExercise()
{
    const int index = m_exercisePage->selectedIndex();
    if (index < 0)
        return;
    // Rows count from 0 and exercises from 1, so row 49 is exercise 50.
    const int number = index + 1;
    TypingEdit *hint = m_executionPage->hintEdit();
    TypingEdit *input = m_executionPage->inputEdit();

    m_session->display().clearSkippedText();
    {
        HintDisplay::Guard g(m_session->display());
        hint->clear();
    }

    // Exercise 98 passes both this test and the one for line exercises below: it gets the Russian
    // layout and a cleared title, then leaves through lineExerciseRequested. 99 and 100 skip this
    // block.
    if (number <= 98) {
        if (m_services.keyboard) {
            m_services.keyboard->activate(KeyboardLayout::Language::Russian);
            m_services.keyboard->storeReferenceName();
        }
        m_window->setCurrentFileName(QString());
        m_window->composeTitle();
    }

    // Exercises whose texts are about punctuation need it judged (and 50 needs its
    // bracketed words typed): the text options enforce that before the text is cut.
    m_options->applyForcedSettings(number, *m_services.prompts);

    const QString description = m_exercisePage->descriptionText();

    if (number >= 98) {
        // The line exercises (98–100) read their lines from files; until they are
        // available the exercise does not start.
        Q_EMIT lineExerciseRequested(number, description);
        return;
    }

    m_session->sessionErrorWords.clear();
    input->clear();

    {
        // The braces limit the guard to the insertion, so later edits count as the user's again.
        HintDisplay::Guard g(m_session->display());
        QTextCursor c(hint->document());
        c.insertText(cutExerciseText(description));
    }
    setRunningExercise(number);
    // Our own key translation types whatever language is active, so an English text
    // starts under the English layout instead of leaving the pupil with Cyrillic letters.
    const QString placed = m_session->display().text();
    // Empty text is left out of the test, so it keeps the Russian layout activated above.
    if (m_services.keyboard && !placed.isEmpty() && !isRussianLine(placed))
        m_services.keyboard->activate(KeyboardLayout::Language::English);
    m_session->buildWordList();
    Q_EMIT exerciseTextPlaced(number);
    // Shuffling precedes highlighting, so that the marked word is taken from the new order.
    if (m_session->options().autoShuffle)
        m_session->shuffleWords();
    if (m_session->options().wordOrder)
        m_session->highlightNextWord(true, true);

    Q_EMIT statusTextRequested(QString());
    m_window->showPage(Page::Execution);
    m_session->highlightNextWord(false, true);
    input->setFocus();
}

// When kolsim is 0 nothing is merged, announced or offered; the exercise just stops running.
void TypingController::finishExercise()
{
    Q_EMIT statusTextRequested(QString());
    m_window->setCurrentFileName(QString());
    m_window->composeTitle();
    const int copies = m_slowWordSettings->repeatCount();
    const int exercise = m_running;
    if (m_session->kolsim > 0) {
        m_lists.mergeSessionWordSpeeds(m_timer->wordSpeeds());
        m_lists.countProblemWords(m_session->sessionErrorWords);
        m_session->sessionErrorWords.clear();
        // Sent after the merge, so receivers see the updated lists, and before the running number
        // drops to 0. The slow words are offered after that, with no exercise running.
        Q_EMIT exerciseFinished(exercise);
        setRunningExercise(0);
        offerSlowWords(copies);
    } else {
        setRunningExercise(0);
    }
    if (m_window->currentPage() == Page::Execution)
        m_executionPage->inputEdit()->setFocus();
}

// The offer comes first and may replace the hint text; whatever the answer, the input is then
// emptied and the position reset.
void TypingController::clearInput()
{
    const int copies = m_slowWordSettings->repeatCount();
    offerSlowWords(copies);
    TypingEdit *input = m_executionPage->inputEdit();
    if (m_window->currentPage() == Page::Execution)
        input->setFocus();
    // Removing a selection keeps the editor's undo history, which QTextEdit::clear() would
    // discard.
    input->selectAll();
    input->textCursor().removeSelectedText();
    m_session->resetPosition();
}

// Leaves both editors untouched if repeating is switched off, no word was slow or the user
// declines. Otherwise the hint receives the slow words, with count passed on to retypingText().
void TypingController::offerSlowWords(int count)
{
    if (!m_slowWordSettings->repeatTyping())
        return;
    // A window that already exists supplies the list; if there is none, the settings work it out,
    // so no window is created just for this.
    const QStringList slow = m_wordSpeedWindow ? m_wordSpeedWindow->fillWordList(m_timer->wordSpeeds())
                                               : m_slowWordSettings->slowWords(m_timer->wordSpeeds());
    // Blank entries count as no words: "" and " " join to a line break and a space, which trim to
    // nothing.
    if (slow.join(QLatin1Char('\n')).trimmed().isEmpty())
        return;
    if (!m_services.prompts->question(QStringLiteral("Внимание! Повторный набор слов, см. по F6"),
                                      QStringLiteral("Некоторые слова были набраны медленно.\nПовторить набор этих слов?")))
        return;

    // Covers the replacement of both texts. Keep early returns out of this stretch, or the flag
    // would stay set.
    soundSuppressed = true;
    TypingEdit *input = m_executionPage->inputEdit();
    TypingEdit *hint = m_executionPage->hintEdit();
    input->clear();
    {
        HintDisplay::Guard g(m_session->display());
        hint->clear();
        QTextCursor c(hint->document());
        c.insertText(retypingText(slow, count));
    }
    m_session->buildWordList();
    if (m_session->options().wordOrder)
        m_session->highlightNextWord(false, true);
    soundSuppressed = false;

    m_window->showPage(Page::Execution);
    input->setFocus();
}

// Created on first use and owned by the main window. Connecting inside the branch keeps a help
// request from being delivered twice.
WordSpeedWindow *TypingController::wordSpeedWindow()
{
    if (!m_wordSpeedWindow) {
        m_wordSpeedWindow = new WordSpeedWindow(m_slowWordSettings, m_window);
        connect(m_wordSpeedWindow, &WordSpeedWindow::helpRequested, this, &TypingController::wordSpeedHelpRequested);
    }
    return m_wordSpeedWindow;
}

void TypingController::showWordSpeedWindow()
{
    wordSpeedWindow()->openFor(m_timer->wordSpeeds());
}

// The file is checked at each call, so if the chosen one disappears the default is used while the
// choice itself stays stored.
QString TypingController::errorSoundFile() const
{
    if (!m_errorSound.isEmpty() && QFileInfo(m_errorSound).isFile())
        return m_errorSound;
    return m_services.folder.path(u"Sys/Error.wav");
}

// Stored without a check; an empty path selects the default in errorSoundFile().
void TypingController::setErrorSoundFile(const QString &path)
{
    m_errorSound = path;
}

// The dialog opens at the file now in effect. A cancelled or empty answer changes nothing, and a
// new choice is played at once as a preview.
void TypingController::chooseErrorSound()
{
    const std::optional<QString> chosen = m_services.prompts->openFileName(
        QStringLiteral("Выберите файл для звука"), errorSoundFile(),
        QStringLiteral("Файлы звука (*.wav *.mp3)"));
    if (!chosen || chosen->isEmpty())
        return;
    m_errorSound = *chosen;
    playErrorSound();
}

void TypingController::playErrorSound()
{
    AudioOutput *audio = m_services.audio;
    if (!audio)
        return;
    // A negative number means no player yet. One is created at the first sound and reused
    // afterwards.
    if (m_errorPlayer < 0)
        m_errorPlayer = audio->createPlayer();
    // Opened anew every time, so a changed file is played at once.
    audio->close(m_errorPlayer);
    if (audio->open(m_errorPlayer, errorSoundFile()))
        audio->play(m_errorPlayer);
}

void TypingController::stopErrorSound()
{
    if (m_services.audio && m_errorPlayer >= 0)
        m_services.audio->stop(m_errorPlayer);
}

QColor TypingController::hintBackground() const
{
    return m_executionPage->hintEdit()->palette().color(QPalette::Base);
}

// Hides the text by painting it in the background colour, so the document keeps its content. The
// caret is saved before painting and restored after it.
void TypingController::setHidden(bool hidden)
{
    TypingEdit *hint = m_executionPage->hintEdit();
    HintDisplay &d = m_session->display();
    const QColor background = hintBackground();
    const QTextCursor caret = hint->textCursor();
    if (hidden) {
        // Hiding twice would otherwise save the background as the text colour, and the real colour
        // would be lost for showing the text again.
        if (d.textColor() != background)
            m_savedTextColour = d.textColor();
        d.paintWholeText(background);
    } else {
        d.paintWholeText(HintDisplay::shownTextColour(m_savedTextColour, background, m_dark));
    }
    TypingSession::Options o = m_session->options();
    o.hidden = hidden;
    m_session->setOptions(o);
    hint->setTextCursor(caret);
    // Painting the whole text also covers the marked word, so it is marked again, after the hidden
    // option has been stored.
    rehighlight();
}

// Keeps a colour for each scheme but gives the display only the current one. Callers may pass the
// members themselves, as attach() does, to apply them again.
void TypingController::setHighlightColours(const QColor &light, const QColor &dark)
{
    m_highlightLight = light;
    m_highlightDark = dark;
    HintDisplay::Options o = m_session->display().options();
    o.highlight = highlightColour();
    m_session->display().setOptions(o);
}

void TypingController::setNoUnderline(bool on)
{
    HintDisplay::Options o = m_session->display().options();
    o.noUnderline = on;
    m_session->display().setOptions(o);
    // Without the underline, colour alone marks the word, so it must differ from both text and
    // background.
    if (on)
        checkHighlightColour();
    rehighlight();
}

void TypingController::rehighlight()
{
    if (m_session->options().wordOrder)
        m_session->highlightNextWord(false, false);
}

// With black text on white, for instance, a highlight of black or white leads to the message and
// the colour dialog, while red passes silently.
void TypingController::checkHighlightColour()
{
    const QColor c = highlightColour();
    if (c != m_session->display().textColor() && c != hintBackground())
        return;
    m_services.prompts->information(QStringLiteral("Внимание!"),
                                    QStringLiteral("Необходимо выбрать цвет выделяемого слова отличный от цвета текста и фона."));
    chooseHighlightColour();
}

// Replaces only the colour of the scheme in use; cancelling keeps both.
void TypingController::chooseHighlightColour()
{
    const std::optional<QColor> c = m_services.prompts->chooseColor(
        QStringLiteral("Цвет набираемого слова для этой цветовой схемы..."), highlightColour());
    if (!c)
        return;
    if (m_dark)
        setHighlightColours(m_highlightLight, *c);
    else
        setHighlightColours(*c, m_highlightDark);
    rehighlight();
}

bool TypingController::hidden() const
{
    return m_session->options().hidden;
}

bool TypingController::noUnderline() const
{
    return m_session->display().options().noUnderline;
}
