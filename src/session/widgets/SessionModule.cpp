/*
 * Builds the typing page and ties it to the rest of the program. build() creates the timer,
 * session, hint style, error sound and runner, publishes them in the AppContext and makes the
 * menus; connect() runs after it and takes what other features publish. The session works on the
 * documents of the two windows, its signals carry the counts to the information panel, and option
 * changes are copied into its options. The runner asks by signals for focus, page and title
 * changes. declareSettings() binds these same objects to stored values, so it too needs build()
 * first.
 */
#include "session/widgets/SessionModule.h"

#include "appearance/Appearance.h"
#include "exercises/ExerciseCatalogue.h"
#include "exercises/ExerciseSelection.h"
#include "exercises/TextOptions.h"
#include "frame/AppContext.h"
#include "frame/WordServices.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/ResizeHook.h"
#include "frame/widgets/Shell.h"
#include "frame/widgets/TextWindows.h"
#include "frame/widgets/WordSpeedView.h"
#include "platform/KeyboardLayout.h"
#include "platform/Prompts.h"
#include "platform/Rtf.h"
#include "session/ErrorSound.h"
#include "session/ExerciseRunner.h"
#include "session/HintStyle.h"
#include "session/SessionIds.h"
#include "session/TypingSession.h"
#include "session/TypingTimer.h"
#include "session/widgets/ExecutionPage.h"
#include "session/widgets/InfoPanel.h"
#include "session/widgets/Speedometer.h"
#include "session/widgets/TextOptionsBar.h"
#include "session/widgets/TypingEdit.h"
#include "settings/SettingsTable.h"
#include "stats/ResultLog.h"
#include "stats/SlowWords.h"
#include "stats/WordLists.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Sections of the settings store, passed with a key to the entries in declareSettings(). Together
// they address values already written, so a changed string here no longer finds what was stored
// under the old one.
const QString Upr = QStringLiteral("UPR");
const QString Form = QStringLiteral("FORM");
const QString RichEdit = QStringLiteral("RICHEDIT");
const QString Memo = QStringLiteral("MEMO");
const QString Chart = QStringLiteral("CHART");

// Restored counters stay far from where the arithmetic on them would overflow.
constexpr int MaxCounter = 1000000000;

// Works on a copy of the widget's palette and changes just the Base role, the one a text edit
// fills its background with, so the text and selection colours stay as they were.
void setBackground(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// Brings a stored position into the present text, which may be shorter than when it was saved.
// characterCount() includes the closing paragraph mark, so 20 letters give 21 and a stored 500
// becomes 20; an empty document gives 1, which leaves position 0. textCursor() returns a copy, so
// the caret moves only with setTextCursor().
void placeCaret(QTextEdit *edit, int position)
{
    QTextCursor c = edit->textCursor();
    c.setPosition(qBound(0, position, edit->document()->characterCount() - 1));
    edit->setTextCursor(c);
}

} // namespace

// The two typing windows as the runner needs them.
class SessionModule::Windows : public TypingWindows
{
public:
    explicit Windows(ExecutionPage *page)
        : m_page(page)
    { }
    void clearInput() override { m_page->inputEdit()->clear(); }
    void clearHint() override { m_page->hintEdit()->clear(); }
    // Unlike clearInput(), which uses clear() and with it drops the undo history of a QTextEdit,
    // this removes the text as an ordinary edit of the document.
    void removeInputText() override
    {
        TypingEdit *input = m_page->inputEdit();
        input->selectAll();
        // The cursor is a copy, but it works on the same document and carries the selection made
        // on the line before, so removing through it empties the window.
        input->textCursor().removeSelectedText();
    }

private:
    ExecutionPage *m_page;
};

// The hint window's colours, kept by the appearance.
class SessionModule::HintLook : public HintColours
{
public:
    // Keeps no colours of its own: each getter asks the appearance at the moment of the call, so
    // the hint style sees a changed scheme without being handed new values.
    explicit HintLook(Appearance *appearance)
        : m_appearance(appearance)
    { }
    bool dark() const override { return m_appearance->dark(); }
    QColor highlight() const override { return m_appearance->highlight(); }
    void setHighlight(const QColor &colour) override { m_appearance->setHighlight(colour); }
    // The background is part of the hint window's font group, the same value applyWindowLook()
    // paints with.
    QColor hintBackground() const override { return m_appearance->font(Appearance::Window::Hint).background; }
    QColor savedTextColour() const override { return m_appearance->savedTextColour(); }
    void setSavedTextColour(const QColor &colour) override { m_appearance->setSavedTextColour(colour); }

private:
    Appearance *m_appearance;
};

// The typing windows as other features reach them. Their key handlers run from one event filter on
// both windows, in the order of their priority, before the windows' own handling.
class SessionModule::Published : public QObject, public InputWindows
{
public:
    // A child of the page, so it goes when the page goes, and Qt then drops the filter from both
    // windows by itself.
    explicit Published(ExecutionPage *page)
        : QObject(page)
        , m_page(page)
    {
        m_page->inputEdit()->installEventFilter(this);
        m_page->hintEdit()->installEventFilter(this);
    }

    QTextEdit *inputWindow() const override { return m_page->inputEdit(); }
    QTextEdit *hintWindow() const override { return m_page->hintEdit(); }
    void clearForPupilChange() override
    {
        m_page->hintEdit()->clear();
        m_page->inputEdit()->clear();
    }
    // Puts row where the input window stood and returns the window for the caller to place. The
    // input window keeps its old parent until then. Null means its parent has no layout or the
    // layout does not hold it; in that case nothing was moved and row was not placed.
    QTextEdit *moveInputInto(QWidget *row) override
    {
        TypingEdit *input = m_page->inputEdit();
        QLayout *layout = input->parentWidget() ? input->parentWidget()->layout() : nullptr;
        QLayoutItem *old = layout ? layout->replaceWidget(input, row) : nullptr;
        if (!old)
            return nullptr;
        delete old; // the item that held the input window; the window itself is the caller's now
        return input;
    }
    // Keeps the list sorted, so the filter can simply walk it from the front. upper_bound finds
    // the place after the entries of equal priority, so these run in the order they were added:
    // with priorities 1, 2, 2 a new 2 goes to the end and a new 1 to the second place.
    void addKeyHandler(KeyPriority priority, KeyHandler handler) override
    {
        const auto at = std::upper_bound(m_handlers.begin(), m_handlers.end(), priority,
            [](KeyPriority p, const auto &entry) { return p < entry.first; });
        m_handlers.insert(at, { priority, std::move(handler) });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // False lets the event go on to the window; key releases, mouse and paint events take this
        // way at once.
        if (event->type() != QEvent::KeyPress || m_handlers.isEmpty())
            return false;
        // The cast holds because the constructor installs this filter on the two typing windows
        // and nowhere else; installing it on another kind of object would break it.
        auto *window = static_cast<QTextEdit *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        // The first handler to return true takes the key: later handlers and the window itself do
        // not see it. The loop walks m_handlers directly, so a handler must not call
        // addKeyHandler() while it runs.
        for (const auto &[priority, handler] : m_handlers) {
            if (handler(window, key))
                return true;
        }
        return false;
    }

private:
    ExecutionPage *m_page;
    QList<std::pair<KeyPriority, KeyHandler>> m_handlers;
};

SessionModule::SessionModule() = default;

SessionModule::~SessionModule()
{
    // The window's last controls go after the modules, and the focus moves as they go.
    QObject::disconnect(m_fontFollowsFocus);
    // These two were made in build() without a parent. The runner holds the first and the hint
    // style the second, so neither may reach for its windows or colours from here on.
    delete m_windows;
    delete m_hintLook;
}

// Needs Appearance, TextOptions, SlowWordSettings and WordLists in the context already, as it gets
// them at once. The order inside matters as well: the session needs the page's documents, the
// runner needs the session and the windows, and buildMenus() needs the information panel and the
// speedometer. Services that other features may publish later are left to connect() or looked up
// when used.
void SessionModule::build(AppContext &context)
{
    // The address is kept and used by handlers long after build() returns, so the context has to
    // outlive this module.
    m_context = &context;
    m_appearance = &context.get<Appearance>();
    m_options = &context.get<TextOptions>();
    m_slowWords = &context.get<SlowWordSettings>();
    QWidget *window = context.window;

    m_timer = new TypingTimer(context.services.clock, window);
    context.publish(m_timer);
    m_page = new ExecutionPage;
    PageDoor door { QStringLiteral("Выполнение"), QStringLiteral("ToolButton8"), QStringLiteral("N11"), QStringLiteral("F3") };
    door.lowerPanel = true;
    door.editMenu = true;
    context.pages->addPage(Page::Execution, m_page, door);
    TypingEdit *hint = m_page->hintEdit();
    TypingEdit *input = m_page->inputEdit();
    // The session is given the documents, not the windows, and so is the runner below. Calling
    // setDocument() on either window later would leave both working on a text that is no longer
    // shown.
    m_session = new TypingSession(hint->document(), input->document(), &context.get<WordLists>(), window);
    m_session->setTimer(m_timer);
    context.publish(m_session);
    m_hintLook = new HintLook(m_appearance);
    m_style = new HintStyle(m_session, m_hintLook, context.services.prompts, window);
    // The highlight colour and the scheme can change separately, so both signals lead to the same
    // slot.
    QObject::connect(m_appearance, &Appearance::highlightChanged, m_style, &HintStyle::applyScheme);
    QObject::connect(m_appearance, &Appearance::darkChanged, m_style, &HintStyle::applyScheme);
    context.publish(m_style);
    m_errorSound = new ErrorSound(context.services.audio, context.services.prompts, context.services.folder, window);
    context.publish(m_errorSound);

    m_windows = new Windows(m_page);
    context.publish<InputWindows>(new Published(m_page));
    ExerciseRunner::Parts parts;
    parts.session = m_session;
    parts.hint = hint->document();
    parts.input = input->document();
    parts.timer = m_timer;
    parts.options = m_options;
    parts.lists = &context.get<WordLists>();
    parts.slowWords = m_slowWords;
    parts.windows = m_windows;
    parts.prompts = context.services.prompts;
    parts.keyboard = context.services.keyboard;
    m_runner = new ExerciseRunner(parts, window);
    // The speaker is looked up at each call: it may be published after this line or not at all,
    // and without one the request is simply dropped.
    m_runner->quietSpeech = [ctx = &context](bool quiet) {
        if (WordSpeaker *speaker = ctx->find<WordSpeaker>())
            speaker->setSoundSuppressed(quiet);
    };
    context.publish(m_runner);

    // Comes before the tab chain, which looks up the option boxes inside the panel, and before
    // buildMenus(), which takes the panel's action.
    buildInfoPanel();
    m_speedometer = new Speedometer(m_timer, context.services.prompts, m_page);
    m_page->setSpeedometer(m_speedometer);
    // Tab from the input window: the finish and statistics buttons, the figures and their options,
    // the hint window, and round again.
    QList<QWidget *> chain { input, m_page->finishButton(), m_page->clearButton(), m_page->statsButton(),
        m_infoPanel };
    // Found by object name, so a renamed box has to be renamed here too. The boxes of the options
    // bar are found in the panel because adding the bar to the options area's layout made it the
    // panel's descendant.
    for (const char *name : { "CheckBox2", "CheckBox5", "CheckBoxUchZ", "CheckBox00", "ComboBoxRW", "CheckBox3",
             "SpeedButtonSt1", "SpeedButtonSt2" })
        chain << m_infoPanel->findChild<QWidget *>(QLatin1String(name));
    chain << hint;
    // setTabOrder() joins two neighbours at a time, so the pairs must be given from front to back:
    // the 14 widgets make 13 calls. The condition i + 1 < size stops before a pair that has no
    // second member.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);

    wireWindows();
    wireOptions();
    // The connections made in wireOptions() report later changes only, so the values the options
    // have now are copied once by hand.
    syncOptions();
    buildMenus();

    // The same holds for the look: fontChanged, connected next, tells of changes after this point,
    // so both windows are painted once here.
    for (Appearance::Window w : { Appearance::Window::Input, Appearance::Window::Hint })
        applyWindowLook(int(w));
    QObject::connect(m_appearance, &Appearance::fontChanged, m_page, [this](Appearance::Window w) {
        // applyWindowLook() treats whatever is not the input window as the hint window, so letting
        // the description through would put its font and colours on the hint.
        if (w != Appearance::Window::Description)
            applyWindowLook(int(w));
    });

    // The keyboard service can be null; the page then works without it.
    if (KeyboardLayout *keyboard = context.services.keyboard) {
        keyboard->attach(input);
        keyboard->attach(hint);
    }

    context.pages->onPageShown([this](Page page) { pageShown(int(page)); });
    // The test is strict: at 1275 pixels the switch is withdrawn and the panel returns to the
    // small form, at 1276 it is offered. Widening the window again brings back the buttons but not
    // the large form, which has to be chosen anew.
    new ResizeHook(window, [this] {
        // The large information panel needs room; a narrow window takes it back.
        m_infoPanel->setSwitchOffered(m_context->window->width() > 1275);
    });
}

// Takes the services that other features publish while they are being built, so it must run after
// their build(). The get() calls name what this page cannot do without; RecordKeeper is asked for
// with find() and may be missing.
void SessionModule::connect(AppContext &context)
{
    m_description = context.get<DescriptionWindow>().descriptionWindow();
    WordSpeedView *wordSpeeds = &context.get<WordSpeedView>();
    // showWordSpeedWindow() uses this pointer without a test, so the F6 command depends on
    // connect() having run.
    m_wordSpeeds = wordSpeeds;
    // The word speed window, once made, lists the slow words as they are found.
    m_runner->slowWordSource
        = [wordSpeeds](const QStringList &speeds) { return wordSpeeds->slowWords(speeds); };
    ExerciseSelection *selection = &context.get<ExerciseSelection>();
    // A start chosen in the exercise list goes straight to the runner; the page learns of it from
    // the runner's signals below.
    QObject::connect(selection, &ExerciseSelection::startRequested, m_runner, &ExerciseRunner::startExercise);
    ResultLog *results = &context.get<ResultLog>();
    // Connected before the record keeper is joined to the same signal further down. Qt calls slots
    // in the order of connection, so the result has been added by the time the keeper is told that
    // the record changed.
    QObject::connect(m_runner, &ExerciseRunner::exerciseFinished, results, &ResultLog::add);
    // The number 0 stands for no exercise: the hint window can then be edited again and the clear
    // button takes the place of the finish button. Any other number locks the hint, because the
    // text being typed from must not change under the session.
    QObject::connect(m_runner, &ExerciseRunner::runningExerciseChanged, m_page, [this, selection](int n) {
        m_page->hintEdit()->setReadOnly(n != 0);
        m_page->showFinishFor(n);
        selection->setRunning(n != 0);
        m_context->title->composeTitle();
    });
    QObject::connect(m_runner, &ExerciseRunner::currentFileChanged, m_page, [this](const QString &path) {
        m_context->title->setCurrentFileName(path);
        if (path.isEmpty())
            m_context->title->composeTitle();
    });
    QObject::connect(m_runner, &ExerciseRunner::statusTextRequested, m_page,
        [this](const QString &text) { m_context->status->setStatusText(text); });
    QObject::connect(m_runner, &ExerciseRunner::executionPageRequested, m_page,
        [this] { m_context->pages->showPage(Page::Execution); });
    QObject::connect(m_runner, &ExerciseRunner::inputFocusRequested, m_page, [this] { focusInputOnExecutionPage(); });
    // After a finish the figures of the result have the focus, where a screen reader reads them.
    QObject::connect(m_runner, &ExerciseRunner::resultFocusRequested, m_page, [this] {
        // On another page the focus stays where it is, so a finish does not pull the user away
        // from it.
        if (m_context->pages->currentPage() == Page::Execution)
            m_infoPanel->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(m_page->finishButton(), &QPushButton::clicked, m_runner, &ExerciseRunner::finishExercise);
    QObject::connect(m_page->clearButton(), &QPushButton::clicked, m_runner, &ExerciseRunner::clearInput);

    // The exercise in progress is the typed text, the hint and the counters with them: a change of
    // either window asks for them to be kept; a finish is kept at once.
    if (RecordKeeper *keeper = context.find<RecordKeeper>()) {
        // Qt emits contentsChanged for formatting as well as for text, so the keeper can be asked
        // to save when only a colour changed. The context object is the page, which ends the
        // connection when the page goes.
        for (TypingEdit *edit : { m_page->inputEdit(), m_page->hintEdit() })
            QObject::connect(edit->document(), &QTextDocument::contentsChanged, m_page, [keeper] { keeper->typingChanged(); });
        QObject::connect(m_runner, &ExerciseRunner::exerciseFinished, m_page, [keeper] { keeper->recordChanged(); });
    }
}

// Builds the panel from outside in: the options bar and the sound box go into the panel's options
// area, and then the session's counts are joined to its figures.
void SessionModule::buildInfoPanel()
{
    m_optionsBar = new TextOptionsBar(*m_options, *m_context->services.prompts, m_page);
    // Asked each time the bar needs to know, so the answer follows the hint window as it is filled
    // and cleared.
    m_optionsBar->setHintHasText([this] { return !m_page->hintEdit()->document()->isEmpty(); });
    m_optionsBar->setDarkScheme(m_appearance->dark());
    QObject::connect(m_appearance, &Appearance::darkChanged, m_optionsBar, &TextOptionsBar::setDarkScheme);
    QObject::connect(m_optionsBar, &TextOptionsBar::punctuationReloadRequested, m_session,
        [this] { m_session->restartAtFirstWord(true); });
    // Closing the repetition box's drop-down starts counting the current word's repetitions anew.
    QObject::connect(m_optionsBar, &TextOptionsBar::repetitionPopupClosed, m_page, [this] {
        m_session->setRepeatTarget(m_session->repeatTarget());
        m_page->inputEdit()->setFocus();
    });
    // The panel follows the timer's texts by itself; errors and characters are not among them and
    // are brought by the connections at the end of this method.
    m_infoPanel = new InfoPanel(m_timer, m_page);
    // Adding the bar to this layout also moves it from the page into the panel, which lets build()
    // find its boxes there by name.
    m_infoPanel->optionsArea()->layout()->addWidget(m_optionsBar);

    // Sound on error: the box, its label "звук"; a right click on either chooses the sound.
    auto *soundBox = new QCheckBox(m_infoPanel);
    soundBox->setObjectName(QStringLiteral("CheckBox3"));
    soundBox->setToolTip(QStringLiteral("Звук при ошибке"));
    soundBox->setAccessibleName(QStringLiteral("Звук при ошибке"));
    // Reached by Tab; a click leaves the focus in the input window.
    soundBox->setFocusPolicy(Qt::TabFocus);
    auto *soundLabel = new QLabel(QStringLiteral("звук"), m_infoPanel);
    soundLabel->setObjectName(QStringLiteral("LabelCBx3"));
    soundLabel->setToolTip(QStringLiteral("Звук при ошибке"));
    soundLabel->setBuddy(soundBox);
    for (QWidget *w : std::initializer_list<QWidget *> { soundBox, soundLabel }) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w, &QWidget::customContextMenuRequested, m_errorSound, &ErrorSound::choose);
    }
    m_infoPanel->optionsArea()->layout()->addWidget(soundBox);
    m_infoPanel->optionsArea()->layout()->addWidget(soundLabel);
    QAction *soundOn = m_errorSound->enabledAction();
    // Box and action follow each other without running in a circle, because setChecked() with the
    // present value emits nothing. A click turns the box on, the box turns the action on, and the
    // action's call back to the box changes nothing.
    QObject::connect(soundBox, &QCheckBox::toggled, soundOn, &QAction::setChecked);
    QObject::connect(soundOn, &QAction::toggled, soundBox, &QCheckBox::setChecked);
    QObject::connect(soundOn, &QAction::toggled, m_session, [this](bool on) {
        // The options are read, changed in one field and put back whole, so that the fields set by
        // syncOptions() and the menus survive.
        TypingSession::Options o = m_session->options();
        o.soundOnError = on;
        m_session->setOptions(o);
    });
    m_page->setInfoPanel(m_infoPanel);

    QObject::connect(m_session, &TypingSession::errorsChanged, m_infoPanel, [this](int errorCount, bool red) {
        // Goes through the module's setter, not straight to the panel, so that the copy written to
        // the settings changes with the label.
        setErrorsText(QString::number(errorCount));
        m_infoPanel->setErrorsRed(red);
    });
    QObject::connect(m_session, &TypingSession::charactersChanged, m_infoPanel,
        [this](int characterCount) { setCharsText(QString::number(characterCount)); });
    // The word count is set in the timer, not on the label: the panel copies it from the timer's
    // texts at every refresh, so a text put on the label alone would soon be replaced.
    QObject::connect(m_session, &TypingSession::wordsLabelReset, m_infoPanel,
        [this] { m_timer->setWordCountText(QStringLiteral("0")); });
    QObject::connect(m_options, &TextOptions::bracketSkippingChanged, m_infoPanel, [this](bool on) {
        // Label8 is the caption in front of the error count. A new text of another width makes the
        // panel check its arrangement again, through the layout request it handles in event().
        if (auto *label = m_infoPanel->findChild<QLabel *>(QStringLiteral("Label8")))
            label->setText(TextOptions::errorsLabelCaption(on));
    });
}

// Keeps the text beside the label, because the settings entry "Er" is written from m_errorsText. A
// text given to the panel directly would be shown but not saved.
void SessionModule::setErrorsText(const QString &text)
{
    m_errorsText = text;
    m_infoPanel->setErrorsText(text);
}

// Works as setErrorsText() does; the kept copy is the source of the entry "KSs".
void SessionModule::setCharsText(const QString &text)
{
    m_charsText = text;
    m_infoPanel->setCharsText(text);
}

void SessionModule::wireWindows()
{
    TypingEdit *input = m_page->inputEdit();
    connectTypingWindows(m_session, m_page->hintEdit(), input);
    // The timer gets a function, not a text, so it reads what stands in the window at the moment
    // it asks.
    m_timer->setInputTextSource([input] { return input->toPlainText(); });
    QObject::connect(m_session, &TypingSession::errorSound, m_errorSound, &ErrorSound::play);
}

// Copies the user's options into the session. It starts from the session's present options because
// some fields, such as soundOnError and showAtLineEnd, are set elsewhere; a fresh Options object
// would reset them on each change of a check box.
void SessionModule::syncOptions()
{
    TypingSession::Options o = m_session->options();
    o.wordOrder = m_options->wordOrder();
    o.caseCounted = m_options->caseCounted();
    o.punctuationCounted = m_options->punctuationCounted();
    o.skipBrackets = m_options->bracketSkipping();
    o.autoShuffle = m_options->autoShuffle();
    o.wholeParagraph = m_options->wholeParagraph();
    o.autoAdvance = m_options->autoAdvance();
    o.darkScheme = m_appearance->dark();
    m_session->setOptions(o);
    // The display has options of its own. The same rule holds here: only the highlight colour is
    // replaced and the rest is kept.
    HintDisplay::Options d = m_session->display().options();
    d.highlight = m_appearance->highlight();
    m_session->display().setOptions(d);
}

// Used after option changes that can also come from a menu on another page; there the focus is
// left alone.
void SessionModule::focusInputOnExecutionPage()
{
    if (m_context->pages->currentPage() == Page::Execution)
        m_page->inputEdit()->setFocus();
}

// Starts or stops following the words of the hint. A change of bracket skipping calls it as well,
// with the present state of word order, so "on" can arrive when it was on already and has to
// respect progress made.
void SessionModule::onWordOrderSwitched(bool on)
{
    TypingSession *s = m_session;
    if (on) {
        // An end of 0 means that no right word has been typed yet, so the position may be reset
        // and the words shuffled. With, say, 57 here the pupil is in the middle of the text:
        // shuffling would pull it from under the words already typed, so only the next word is
        // marked.
        if (s->rightWordsEnd == 0) {
            s->resetPosition();
            if (s->options().autoShuffle)
                s->shuffleWords();
        }
        // Comes after the shuffle, since the next word is not known until the order of the words
        // is settled.
        s->highlightNextWord(true, true);
        m_page->hintEdit()->ensureCursorVisible();
    } else {
        s->resetPosition();
        s->display().clearHighlight();
    }
    focusInputOnExecutionPage();
}

// In these handlers syncOptions() comes first, because what follows reads the session's copy of
// the options and would otherwise act on the old value.
void SessionModule::wireOptions()
{
    TextOptions *o = m_options;
    TypingSession *s = m_session;
    QObject::connect(o, &TextOptions::wordOrderChanged, s, [this](bool on) {
        syncOptions();
        onWordOrderSwitched(on);
    });
    QObject::connect(o, &TextOptions::caseChanged, s, [this, s] {
        syncOptions();
        // With automatic shuffling on, a change of case counting gives the words a new order at
        // once; otherwise the text stays as it is.
        if (s->options().autoShuffle)
            s->shuffleWords();
        focusInputOnExecutionPage();
    });
    QObject::connect(o, &TextOptions::punctuationChanged, s, [this] { syncOptions(); });
    QObject::connect(o, &TextOptions::bracketSkippingChanged, s, [this, o] {
        syncOptions();
        onWordOrderSwitched(o->wordOrder());
    });
    QObject::connect(o, &TextOptions::autoShuffleChanged, s, [this] {
        syncOptions();
        focusInputOnExecutionPage();
    });
    QObject::connect(o, &TextOptions::wholeParagraphChanged, s, [this] { syncOptions(); });
    QObject::connect(o, &TextOptions::autoAdvanceChanged, s, [this] { syncOptions(); });
    // The repeat target is not one of the session's Options, so it goes to its own setter and
    // syncOptions() does not touch it.
    QObject::connect(o, &TextOptions::repetitionChanged, s, &TypingSession::setRepeatTarget);
    QObject::connect(o, &TextOptions::shuffleRequested, s, &TypingSession::shuffleWords);
}

// The caret is taken before the style changes the hint text and put back after it, selection
// included, so hiding and showing do not lose the pupil's place.
void SessionModule::setHidden(bool hidden)
{
    TypingEdit *hint = m_page->hintEdit();
    const QTextCursor caret = hint->textCursor();
    m_style->setHidden(hidden);
    hint->setTextCursor(caret);
}

// Makes the commands of the page. The action m_hide holds the one true state of the hidden text:
// its key, the warning on the bar, the twins in the context menus, the session's request and the
// restored setting all change that action, and its toggled signal does the work.
void SessionModule::buildMenus()
{
    ActionRegistry *actions = m_context->actions;
    StatusLine *status = m_context->status;
    QMenu *view = actions->menu(MenuId::View);
    TypingEdit *hint = m_page->hintEdit();
    TypingEdit *input = m_page->inputEdit();
    QWidget *window = m_context->window;

    // The sound menu; the speech feature fills it.
    actions->addMenu(view, QStringLiteral("N64"), QStringLiteral("О&звучивание"));

    // The hint window: hidden text, show at the end of a line, highlight colour and font.
    m_hide = actions->add(view, session::ids::HideHintText, QStringLiteral("Скрыть текст окна подсказки ввода"),
        QStringLiteral("F5"), true);
    m_showAtEnd = actions->add(view, session::ids::ShowAtLineEnd,
        QStringLiteral("Показывать текст по окончанию ввода слов и скрывать по Enter"),
        QStringLiteral("Shift+F5"), true);
    QAction *hide = m_hide;
    QAction *showAtEnd = m_showAtEnd;
    // Belongs to no menu; it stands on the bar and is visible only while the text is hidden, where
    // a click brings the text back.
    QAction *warning = actions->add(nullptr, QStringLiteral("N189"), QString());
    actions->addToBar(warning);
    warning->setVisible(false);
    auto warningCaption = [showAtEnd] {
        return showAtEnd->isChecked() ? QStringLiteral("== ВНИМАНИЕ! ТЕКСТ СКРЫТ. НАЖМИТЕ F5 (SHIFT+F5) ==")
                                      : QStringLiteral("== ВНИМАНИЕ! ТЕКСТ СКРЫТ. НАЖМИТЕ F5 ==");
    };
    warning->setText(warningCaption());
    // The caption is renewed first, because the keys it names depend on this option. As toggled
    // also follows setChecked(), a restored setting passes through here too.
    QObject::connect(showAtEnd, &QAction::toggled, m_session, [this, warning, warningCaption](bool on) {
        warning->setText(warningCaption());
        TypingSession::Options o = m_session->options();
        o.showAtLineEnd = on;
        m_session->setOptions(o);
        if (on && m_options->autoAdvance())
            m_context->services.prompts->information(QStringLiteral("Внимание!"),
                QStringLiteral("Так как включен \"автопереход к след абзацу\" то показ слов в конце не будет."));
    });
    // Connected to toggled and not to triggered, so that changes made by the program have the same
    // effect as the key or the menu.
    QObject::connect(hide, &QAction::toggled, m_session, [this, warning](bool on) {
        warning->setVisible(on);
        setHidden(on);
    });
    // toggle() emits toggled but not triggered, so showing the text through the warning is not
    // announced on the status line.
    QObject::connect(warning, &QAction::triggered, hide, &QAction::toggle);
    // The session does not hide the text itself but sets the action, which keeps the check mark,
    // the warning and the window in step.
    QObject::connect(m_session, &TypingSession::setHiddenRequested, hide, &QAction::setChecked);

    QAction *colour = actions->add(view, QStringLiteral("N245"),
        QStringLiteral("Цвет набираемого слова для этой цветовой схемы..."), QStringLiteral("Ctrl+F7"));
    QObject::connect(colour, &QAction::triggered, m_style, &HintStyle::chooseHighlightColour);
    m_noUnderline = actions->add(view, QStringLiteral("N244"), QStringLiteral("Не подчеркивать набираемое слово"),
        QStringLiteral("Shift+Ctrl+F7"), true);
    QObject::connect(m_noUnderline, &QAction::toggled, m_style, &HintStyle::setNoUnderline);
    // Every option switched from the menu or its key announces itself on the status line.
    for (QAction *a : { hide, showAtEnd, m_noUnderline })
        QObject::connect(a, &QAction::triggered, window, [a, status](bool on) { status->announceOption(a->text(), on); });

    QAction *fromCaret = actions->add(nullptr, QStringLiteral("N202"),
        QStringLiteral("Выполнение с этой позиции если учёт слов вкл."), QStringLiteral("Shift+Return"));
    // The key counts only while the hint window itself has the focus; in the input window
    // Shift+Enter stays an ordinary key.
    fromCaret->setShortcutContext(Qt::WidgetShortcut);
    hint->addAction(fromCaret);
    QObject::connect(fromCaret, &QAction::triggered, m_session, [this] {
        // Without word order there is no current word to move, so the command does nothing.
        if (!m_options->wordOrder())
            return;
        m_session->startFromCaret(m_page->hintEdit()->textCursor().position());
        focusInputOnExecutionPage();
    });
    QAction *hideTwin = actions->add(nullptr, QStringLiteral("N200"), hide->text());
    hideTwin->setCheckable(true);
    // trigger() makes this the same as choosing the original, announcement included. Trace from
    // off: the twin turns on, the original turns on, and its toggled sets the twin to on, which it
    // already is.
    QObject::connect(hideTwin, &QAction::triggered, hide, &QAction::trigger);
    QObject::connect(hide, &QAction::toggled, hideTwin, &QAction::setChecked);
    QAction *warningTwin = actions->add(nullptr, QStringLiteral("NF5"), warning->text());
    warningTwin->setVisible(false);
    QObject::connect(warningTwin, &QAction::triggered, hide, &QAction::toggle);
    // changed follows any change of the warning, so its caption and its visibility both reach the
    // twin through this one connection.
    QObject::connect(warning, &QAction::changed, warningTwin, [warning, warningTwin] {
        warningTwin->setText(warning->text());
        warningTwin->setVisible(warning->isVisible());
    });
    // fromCaret was added to the hint window above; adding it again moves it to the end, so the
    // menu reads warning, hide, start from caret.
    for (QAction *a : { warningTwin, hideTwin, fromCaret })
        hint->addAction(a);
    input->addAction(warningTwin);
    input->addAction(hideTwin);

    // Enabled while a window whose font it sets has the focus.
    m_font = actions->add(view, QStringLiteral("N246"), QStringLiteral("Шрифт текста..."), QStringLiteral("F7"));
    // Stays off until the first change of focus reports a window whose font can be set.
    m_font->setEnabled(false);
    QObject::connect(m_font, &QAction::triggered, window, [this] { chooseTextFont(); });
    m_fontFollowsFocus = QObject::connect(qApp, &QApplication::focusChanged, m_font, [this](QWidget *, QWidget *now) {
        // The test of now comes first for a reason: m_description is null until connect() has run,
        // and a lost focus is null too, so without it the two would match and enable the command.
        const bool fontWindow
            = now && (now == m_page->hintEdit() || now == m_page->inputEdit() || now == m_description);
        m_font->setEnabled(fontWindow);
    });
    QAction *background = actions->add(
        view, QStringLiteral("ActionColorEdit"), QStringLiteral("Цвет фона..."), QStringLiteral("Shift+F7"));
    background->setToolTip(QStringLiteral("Цвет фона"));
    QObject::connect(background, &QAction::triggered, window, [this] { chooseBackgroundColour(); });

    // F6: the word speed window; the execution page's button opens it too and shows by its
    // icon whether slow words are offered for retyping.
    QAction *wordSpeeds = actions->add(view, QStringLiteral("N180"),
        QStringLiteral("Текущая статистика скорости набора слов..."), QStringLiteral("F6"));
    QObject::connect(wordSpeeds, &QAction::triggered, window, [this] { showWordSpeedWindow(); });
    QPushButton *speedsButton = m_page->statsButton();
    speedsButton->setToolTip(QStringLiteral("Текущая статистика скорости набора слов [F6]"));
    QObject::connect(speedsButton, &QPushButton::clicked, window, [this] { showWordSpeedWindow(); });
    QObject::connect(m_slowWords, &SlowWordSettings::repeatTypingChanged, speedsButton,
        [this] { updateWordSpeedButton(); });
    // The signal tells of later changes, so the first icon is set here.
    updateWordSpeedButton();

    QAction *gauge = m_speedometer->showAction();
    actions->adopt(view, gauge);
    QObject::connect(gauge, &QAction::triggered, window, [gauge, status](bool on) { status->announceOption(gauge->text(), on); });

    // The big-panel command, on the page "Выполнение" only.
    QAction *bigPanel = m_infoPanel->bigPanelAction();
    actions->adopt(view, bigPanel);
    // Enabled by pageShown() when the page comes up and disabled when another one does.
    bigPanel->setEnabled(false);
    QObject::connect(bigPanel, &QAction::triggered, window,
        [bigPanel, status](bool on) { status->announceOption(bigPanel->text(), on); });

    QAction *errorSound = actions->add(view, QStringLiteral("N287"), QStringLiteral("Стандартный звук ошибки..."));
    QObject::connect(errorSound, &QAction::triggered, m_errorSound, &ErrorSound::choose);

    QAction *finish = actions->add(
        nullptr, QStringLiteral("N181"), QStringLiteral("Закончить упражнение"), QStringLiteral("Shift+Ctrl+Return"));
    // One key serves both buttons, of which showFinishFor() shows one at a time. On another page
    // neither button is visible and the key does nothing.
    QObject::connect(finish, &QAction::triggered, window, [this] {
        if (m_page->finishButton()->isVisible())
            m_page->finishButton()->click();
        else if (m_page->clearButton()->isVisible())
            m_page->clearButton()->click();
    });
    TextOptions *o = m_options;
    input->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Qt shows these menus in the order the actions were added, so the warning and the hide
    // command, added earlier, stand above these.
    for (QAction *a : { finish, o->wordOrderAction(), o->caseAction(), o->punctuationAction(),
             o->bracketSkippingAction(), o->autoShuffleAction(), o->shuffleAction() })
        input->addAction(a);
    hint->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : { o->wordOrderAction(), o->shuffleAction() })
        hint->addAction(a);
}

// Runs at each change of page. Leaving the page only switches the big-panel command off; coming to
// it also settles the hint height, the buttons and the focus.
void SessionModule::pageShown(int page)
{
    const bool execution = Page(page) == Page::Execution;
    m_infoPanel->bigPanelAction()->setEnabled(execution);
    if (!execution)
        return;
    // In a window not yet shown the sizes mean nothing, so the stored height is left pending and
    // firstShown() applies it.
    if (m_context->window->isVisible())
        applyHintHeight();
    m_page->statsButton()->setVisible(true);
    m_page->showFinishFor(m_runner->runningExercise());
    m_page->inputEdit()->setFocus();
}

// Puts the font, text colour and background kept by the appearance on one typing window. A value
// other than Input is taken as the hint window, so callers must filter out the description
// themselves.
void SessionModule::applyWindowLook(int window)
{
    const auto which = Appearance::Window(window);
    const FontGroup &group = m_appearance->font(which);
    TypingEdit *edit = which == Appearance::Window::Input ? m_page->inputEdit() : m_page->hintEdit();
    // The program's own change of the hint window is not an edit by the pupil.
    HintDisplay::Guard g(m_session->display());
    // Taken before the font and put back after it, so a change of look leaves the caret and the
    // selection where they were.
    const QTextCursor caret = edit->textCursor();
    if (edit->font() != group.font)
        edit->setFont(group.font);
    edit->setTextCursor(caret);
    edit->setDefaultTextColor(group.text);
    setBackground(edit, group.background);
    // The session's display colours the words of the hint and needs the plain text colour to do
    // so; the input window has no such display.
    if (which == Appearance::Window::Hint)
        m_session->display().setTextColor(group.text);
}

void SessionModule::showWordSpeedWindow()
{
    m_wordSpeeds->open(m_timer->wordSpeeds());
}

void SessionModule::updateWordSpeedButton()
{
    const bool repeat = m_slowWords->repeatTyping();
    m_page->statsButton()->setIcon(
        m_page->style()->standardIcon(repeat ? QStyle::SP_BrowserReload : QStyle::SP_FileDialogDetailedView));
}

// Acts on the window that has the focus, the same three windows for which the command is enabled.
// A cancelled dialog returns an empty optional and changes nothing.
void SessionModule::chooseTextFont()
{
    TypingEdit *hint = m_page->hintEdit();
    TypingEdit *input = m_page->inputEdit();
    auto *target = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    if (!target)
        return;
    Appearance::Window which;
    if (target == hint)
        which = Appearance::Window::Hint;
    else if (target == input)
        which = Appearance::Window::Input;
    else if (target == m_description)
        which = Appearance::Window::Description;
    else
        return;
    Prompts *prompts = m_context->services.prompts;
    const std::optional<QFont> chosen = prompts->chooseFont(QStringLiteral("Шрифт текста..."), target->font());
    if (!chosen)
        return;
    // The whole group is copied and only its font replaced, so the window's text and background
    // colours go back unchanged.
    FontGroup group = m_appearance->font(which);
    group.font = *chosen;
    m_appearance->setFont(which, group);
    // The second window and the highlight concern the two typing windows only, so the description
    // ends here.
    if (which == Appearance::Window::Description)
        return;
    if (prompts->question(QStringLiteral("Внимание!"),
            QStringLiteral("Установить такой же шрифт и для второго текстового окна?"))) {
        const Appearance::Window other
            = which == Appearance::Window::Hint ? Appearance::Window::Input : Appearance::Window::Hint;
        // Starts from the other window's own group, not from the one above: the font is shared,
        // the colours are not.
        FontGroup otherGroup = m_appearance->font(other);
        otherGroup.font = *chosen;
        m_appearance->setFont(other, otherGroup);
    }
    // Comes after both fonts are set, so that the current word is marked on the final look.
    m_style->rehighlight();
    m_style->checkHighlightColour();
}

void SessionModule::chooseBackgroundColour()
{
    QWidget *target = QApplication::focusWidget();
    Appearance::Window which;
    // The later test of the description checks target first, because both it and m_description can
    // be null and would then count as equal.
    if (target == m_page->hintEdit())
        which = Appearance::Window::Hint;
    else if (target == m_page->inputEdit())
        which = Appearance::Window::Input;
    else if (target && target == m_description)
        which = Appearance::Window::Description;
    else
        return;
    const std::optional<QColor> chosen = m_context->services.prompts->chooseColor(
        QStringLiteral("Цвет фона"), m_appearance->font(which).background);
    if (!chosen)
        return;
    m_appearance->setBackground(which, *chosen);
    // The highlight lies on the hint window's background, so only a change there calls for a new
    // check of the colour.
    if (which == Appearance::Window::Hint)
        m_style->checkHighlightColour();
}

// Makes up for a page that came up while the window was still hidden, when pageShown() had to skip
// the height. The pending flag keeps the two from applying it twice.
void SessionModule::firstShown()
{
    if (m_context->pages->currentPage() == Page::Execution)
        applyHintHeight();
}

// The stored height is applied once the page is shown in a shown window: a hidden page has no size
// yet, and its layout would share out the height again when it first gets one.
void SessionModule::applyHintHeight()
{
    if (!m_hintHeightPending)
        return;
    // Cleared before the sizes change, so a call arriving meanwhile returns at once and later
    // resizing by the user is not undone.
    m_hintHeightPending = false;
    // The page may not have been laid out yet, so it gets the room of its parent now; activating
    // the layout then passes this on to the splitter, whose sizes are read next.
    if (QWidget *stack = m_page->parentWidget())
        m_page->setGeometry(stack->contentsRect());
    m_page->layout()->activate();
    QSplitter *split = m_page->splitter();
    const QList<int> sizes = split->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // The input window gets what the hint leaves: of 600 pixels a stored 200 gives 200 and 400. A
    // stored 10000 gives 0 for the second, not a negative size, and the splitter fits the pair to
    // its room.
    split->setSizes({ m_hintHeight, qMax(0, total - m_hintHeight) });
}

int SessionModule::hintWindowHeight() const
{
    // A page never shown in this run keeps the height it was given.
    if (m_hintHeightPending)
        return m_hintHeight;
    const QList<int> sizes = m_page->splitter()->sizes();
    // A first size of 0 means a collapsed or unmeasured hint window. The last known height is
    // saved in its place, so the hint does not come back with no height; value(0) also gives 0 for
    // an empty list.
    return sizes.value(0) > 0 ? sizes.value(0) : m_hintHeight;
}

// Describes to the table what is stored and how it is read and put back. The functions capture the
// objects made in build(), so these must live as long as the table may call them. after() names
// the block that has to come first, which is how texts, carets and counters are kept in a workable
// order.
void SessionModule::declareSettings(SettingsTable &table)
{
    ExerciseRunner *runner = m_runner;
    TypingTimer *timer = m_timer;
    TypingSession *session = m_session;
    TypingEdit *hint = m_page->hintEdit();
    TypingEdit *input = m_page->inputEdit();
    Appearance *appearance = m_appearance;

    // Brings back the number and the file of the exercise in progress. Its texts, counters and
    // carets have blocks of their own, and session.carets closes the restoring with
    // sessionRestored().
    table.add(SettingsBlock(QStringLiteral("session.exercise")).after({ QStringLiteral("exercises.selection") })
                  .integer(Upr, QStringLiteral("VYP"), 0, [runner] { return runner->runningExercise(); },
                      [runner](int n) { runner->setRunningExercise(n); })
                  .integer(Upr, QStringLiteral("AvgSpeedColor"), 0, [timer] { return timer->avgSpeedColor(); },
                      [timer](int v) { timer->setAvgSpeedColor(v); })
                  .path(Upr, QStringLiteral("filenameUPR"), [runner] { return runner->currentFile(); },
                      [runner](const QString &path) { runner->setCurrentFile(path); }));

    table.add(SettingsBlock(QStringLiteral("session.hintHeight")).after({ QStringLiteral("shell.page") })
                  .onLoad([this](const SettingsReader &r, const SettingsFiles &) {
                      // The default -100 marks a missing value, since no real height is negative.
                      const int height = r.integer(Form, u"RICHEDIT1_HEIGHT", -100);
                      // A missing or negative height leaves the present one alone. Otherwise it is
                      // capped, so 12000 becomes 10000, and marked as pending; it is applied at
                      // once only if the page is already on the screen, else by pageShown() or
                      // firstShown().
                      if (height != -100 && height >= 0) {
                          m_hintHeight = qMin(height, 10000);
                          m_hintHeightPending = true;
                          if (m_context->window->isVisible()
                              && m_context->pages->currentPage() == Page::Execution)
                              applyHintHeight();
                      }
                  })
                  .onSave([this](SettingsFiles &f, QString *) {
                      // While the height is still pending this returns the loaded value, so a run
                      // in which the page was never shown writes back what it read.
                      f.student->setValue(Form, u"RICHEDIT1_HEIGHT", hintWindowHeight());
                      return true;
                  }));

    QAction *gauge = m_speedometer->showAction();
    table.add(SettingsBlock(QStringLiteral("session.speedometer")).after({ QStringLiteral("session.hintHeight") })
                  .textFlag(Form, QStringLiteral("ColorPV"), false, [gauge] { return gauge->isChecked(); },
                      [gauge](bool on) { gauge->setChecked(on); }));

    // The figures of the session in progress, as the information panel showed them.
    SettingsBlock texts(QStringLiteral("session.counters"));
    texts.after({ QStringLiteral("session.speedometer") });
    texts.text(Upr, QStringLiteral("Er"), QStringLiteral("0"), [this] { return m_errorsText; },
        [this](const QString &text) {
            // The colour is not stored and follows from the text: "0" gives the panel's usual
            // colour, "3" gives red.
            setErrorsText(text);
            m_infoPanel->setErrorsRed(text != QStringLiteral("0"));
        });
    texts.text(Upr, QStringLiteral("KSs"), QStringLiteral("0"), [this] { return m_charsText; },
        [this](const QString &text) { setCharsText(text); });
    texts.text(Upr, QStringLiteral("KSt"), QStringLiteral("0"), [timer] { return timer->texts().wordCount; },
        [timer](const QString &t) { timer->setWordCountText(t); });
    texts.text(Upr, QStringLiteral("SS"), QStringLiteral("0"), [timer] { return timer->texts().averageSpeed; },
        [timer](const QString &t) { timer->setAverageSpeedText(t); });
    texts.text(Upr, QStringLiteral("SR"), QStringLiteral("0"), [timer] { return timer->texts().averageRhythm; },
        [timer](const QString &t) { timer->setAverageRhythmText(t); });
    texts.text(Upr, QStringLiteral("Vr"), QStringLiteral("00:00:00"), [timer] { return timer->texts().time; },
        [timer](const QString &t) { timer->setTimeText(t); });
    // Whole seconds are stored, so 12.7 is written as 12 and the fraction is lost. The bounds 0
    // and MaxCounter apply here and to the counters below.
    texts.integer(Upr, QStringLiteral("kolsec"), 0, [timer] { return int(timer->typingSeconds()); },
        [timer](int v) { timer->setTypingSeconds(float(v)); }, 0, MaxCounter);
    // The word count is counted from the input text again.
    texts.integer(Upr, QStringLiteral("kolstr"), 0, [timer] { return timer->texts().wordCount.toInt(); },
        [](int) { });
    texts.integer(Upr, QStringLiteral("kolsim"), 0, [session] { return session->characterCount; },
        [session](int v) { session->restoreCharacterCount(v); }, 0, MaxCounter);
    texts.integer(Upr, QStringLiteral("ritm"), 0, [timer] { return timer->rhythmSum(); },
        [timer](int v) { timer->setRhythmSum(v); }, 0, MaxCounter);
    texts.integer(Upr, QStringLiteral("Nritm"), 0, [timer] { return timer->rhythmCount(); },
        [timer](int v) { timer->setRhythmCount(v); }, 0, MaxCounter);
    // This sum comes back here, but its count, speedCount(), is restored in session.position; a
    // change to one entry has to keep the other in mind.
    texts.integer(Upr, QStringLiteral("sss"), 0, [timer] { return timer->speedSum(); },
        [timer](int v) { timer->setSpeedSum(v); }, 0, MaxCounter);
    // The entries of this block do not include the points of the chart, so loading empties it and
    // those of the session before do not remain.
    texts.onLoad([timer](const SettingsReader &, const SettingsFiles &) { timer->wordSpeedChart()->clear(); });
    table.add(std::move(texts));

    // Restores where the pupil was in the text. For the last right word -1 means none, which is
    // why both its default and its lower bound are -1; for the end of the right words 0 means
    // none, the value onWordOrderSwitched() tests.
    table.add(SettingsBlock(QStringLiteral("session.position")).after({ QStringLiteral("stats.deletion") })
                  .integer(Upr, QStringLiteral("nss"), 0, [timer] { return timer->speedCount(); },
                      [timer](int v) { timer->setSpeedCount(v); }, 0, MaxCounter)
                  .integer(Upr, QStringLiteral("kolerr"), 0, [session] { return session->errorCount; },
                      [session](int v) { session->errorCount = v; }, 0, MaxCounter)
                  .integer(Upr, QStringLiteral("flagsim"), 0, [timer] { return timer->pastedFlag(); },
                      [timer](int v) { timer->setPastedFlag(v); })
                  .integer(Upr, QStringLiteral("skolsim"), 0, [timer] { return timer->previousCharacterCount(); },
                      [timer](int v) { timer->setPreviousCharacterCount(v); }, 0, MaxCounter)
                  .integer(Upr, QStringLiteral("pindx"), -1, [session] { return session->lastRightWord; },
                      [session](int v) { session->lastRightWord = v; }, -1, MaxCounter)
                  .integer(Upr, QStringLiteral("pozpindx"), 0, [session] { return session->rightWordsEnd; },
                      [session](int v) { session->rightWordsEnd = v; }, 0, MaxCounter));

    QAction *noUnderline = m_noUnderline;
    // Setting the action is enough: its toggled signal passes the value to the hint style.
    table.add(SettingsBlock(QStringLiteral("session.underline")).after({ QStringLiteral("appearance.colours") })
                  .flag(RichEdit, QStringLiteral("NoSelWord"), false, [noUnderline] { return noUnderline->isChecked(); },
                      [noUnderline](bool on) { noUnderline->setChecked(on); })
                  .onFirstRun([noUnderline](const SettingsFiles &) { noUnderline->setChecked(false); }));

    InfoPanel *panel = m_infoPanel;
    table.add(SettingsBlock(QStringLiteral("session.bigPanel")).after({ QStringLiteral("drill.side") })
                  .flag(Form, QStringLiteral("PANELINFOBIG"), false, [panel] { return panel->isBig(); },
                      [this, panel](bool big) {
                          // Comes before the check mark because the panel refuses the large form
                          // while the switch is not offered. With a stored "big" and a window 1200
                          // wide, the action is set and the panel at once clears it again; at 1300
                          // it stays.
                          panel->setSwitchOffered(m_context->window->width() > 1275);
                          panel->bigPanelAction()->setChecked(big);
                      }));

    QAction *soundOn = m_errorSound->enabledAction();
    // The action carries the value on to the check box and to the session's soundOnError, so
    // neither is set here.
    table.add(SettingsBlock(QStringLiteral("session.errorSound")).after({ QStringLiteral("translation.widths") })
                  .flag(Upr, QStringLiteral("SOUND"), false, [soundOn] { return soundOn->isChecked(); },
                      [soundOn](bool on) { soundOn->setChecked(on); }));
    ErrorSound *sound = m_errorSound;
    table.add(SettingsBlock(QStringLiteral("session.errorSoundFile")).after({ QStringLiteral("exercises.judging") })
                  .path(Upr, QStringLiteral("SOUNDFILE"), [sound] { return sound->chosenFile(); },
                      [sound](const QString &path) { sound->setChosenFile(path); })
                  .onFirstRun([sound](const SettingsFiles &) { sound->setChosenFile(QString()); }));

    table.add(SettingsBlock(QStringLiteral("session.inputFont")).after({ QStringLiteral("lines.remembered") })
                  .fontGroup(Memo, Appearance::defaults(Appearance::Window::Input), true,
                      [appearance] { return appearance->font(Appearance::Window::Input); },
                      [appearance](const FontGroup &g) { appearance->setFont(Appearance::Window::Input, g); }));

    // The typing windows' texts with their colours.
    table.add(SettingsBlock(QStringLiteral("session.windowTexts")).after({ QStringLiteral("session.inputFont") })
                  .onLoad([input, hint, session](const SettingsReader &, const SettingsFiles &f) {
                      {
                          // The restored text is the session's own: neither a paste nor a change by the pupil.
                          const QSignalBlocker quiet(input);
                          // The blocker silences the window, not its document, whose
                          // contentsChanged still reaches the record keeper. If the file cannot be
                          // read the window is emptied, so the text of the session before does not
                          // stay.
                          if (!rtf::readFile(f.inDataFolder(QStringLiteral("Rich0.rh")), input->document()))
                              input->clear();
                      }
                      // Declared after the input's block has closed and kept to the end of the
                      // function, so it covers both the reading and the clearing of the hint.
                      HintDisplay::Guard g(session->display());
                      if (!rtf::readFile(f.inDataFolder(QStringLiteral("Rich1.rh")), hint->document()))
                          hint->clear();
                  })
                  .onSave([input, hint](SettingsFiles &f, QString *error) {
                      // The second file is written only if the first succeeded, so after a failure
                      // error speaks of the file that failed first.
                      return rtf::writeFile(f.inDataFolder(QStringLiteral("Rich0.rh")), *input->document(), error)
                          && rtf::writeFile(f.inDataFolder(QStringLiteral("Rich1.rh")), *hint->document(), error);
                  })
                  .onFirstRun([input, hint, session](const SettingsFiles &) {
                      {
                          const QSignalBlocker quiet(input);
                          input->clear();
                      }
                      // The input was cleared with its signals blocked, so the character count is
                      // set to 0 expressly.
                      session->restoreCharacterCount(0);
                      HintDisplay::Guard g(session->display());
                      hint->clear();
                  }));

    table.add(SettingsBlock(QStringLiteral("session.sessionLists")).after({ QStringLiteral("keystats.totals") })
                  .listFile(QStringLiteral("Errm2.rh"), [session] { return session->sessionErrorWords; },
                      [session](const QStringList &l) { session->sessionErrorWords = l; })
                  .listFile(QStringLiteral("WordV.rh"), [timer] { return timer->wordSpeeds(); },
                      [timer](const QStringList &l) { timer->setWordSpeeds(l); })
                  .onFirstRun([session, timer](const SettingsFiles &) {
                      session->sessionErrorWords.clear();
                      timer->setWordSpeeds({});
                  }));

    table.add(SettingsBlock(QStringLiteral("session.hintFont")).after({ QStringLiteral("translation.fonts") })
                  .fontGroup(RichEdit, Appearance::defaults(Appearance::Window::Hint), true,
                      [appearance] { return appearance->font(Appearance::Window::Hint); },
                      [appearance](const FontGroup &g) { appearance->setFont(Appearance::Window::Hint, g); }));

    QAction *hide = m_hide;
    QAction *showAtEnd = m_showAtEnd;
    // Both go through the actions, so a restored hidden text also brings up the warning, its twin
    // and the right caption.
    table.add(SettingsBlock(QStringLiteral("session.hiddenText")).after({ QStringLiteral("translation.colours") })
                  .flag(Upr, QStringLiteral("HideTXT1"), false, [hide] { return hide->isChecked(); },
                      [hide](bool on) { hide->setChecked(on); })
                  .flag(Upr, QStringLiteral("HideTXT2"), false, [showAtEnd] { return showAtEnd->isChecked(); },
                      [showAtEnd](bool on) { showAtEnd->setChecked(on); }));

    // The carets, then the word list of the text in the hint window.
    table.add(SettingsBlock(QStringLiteral("session.carets")).after({ QStringLiteral("translation.repair") })
                  .onLoad([this, input, hint, session](const SettingsReader &r, const SettingsFiles &) {
                      // Needs the texts in place, as positions are cut to the length of the
                      // present document.
                      placeCaret(input, r.integer(Upr, u"kur0", 0));
                      placeCaret(hint, r.integer(Upr, u"kur1", 0));
                      session->restart({});
                      // The hint caret is placed a second time because restart() works on the
                      // hint's text in between and may leave the caret elsewhere.
                      placeCaret(hint, r.integer(Upr, u"kur1", 0));
                      // Called when texts, position and carets are all back, so the runner finds a
                      // complete session.
                      m_runner->sessionRestored();
                      const int running = m_runner->runningExercise();
                      // Only line exercises show their file on the status line; for the others the
                      // line is cleared, so nothing of an earlier session remains there.
                      if (isLineExercise(running)) {
                          m_context->status->setStatusText(QStringLiteral("Файл: ") + m_runner->currentFile());
                          m_context->title->composeTitle();
                      } else {
                          m_context->status->setStatusText(QString());
                      }
                  })
                  .onSave([input, hint](SettingsFiles &f, QString *) {
                      f.student->setValue(Upr, u"kur0", input->textCursor().position());
                      f.student->setValue(Upr, u"kur1", hint->textCursor().position());
                      return true;
                  }));

    // The repeat controls of the word speed window.
    SlowWordSettings *slow = m_slowWords;
    // The copies are read as a number but set as text, so a stored 3 is handed over as "3".
    // Setting the repeat flag also renews the button's icon through repeatTypingChanged.
    table.add(SettingsBlock(QStringLiteral("session.slowWords")).after({ QStringLiteral("session.carets") })
                  .integer(Chart, QStringLiteral("SWBRDWord"), 150, [slow] { return slow->threshold(); },
                      [slow](int v) { slow->setThreshold(v); })
                  .integer(Chart, QStringLiteral("SWBRDCopyWord"), 1, [slow] { return slow->repeatCount(); },
                      [slow](int v) { slow->setCopies(QString::number(v)); })
                  .flag(Chart, QStringLiteral("SWRepWord"), false, [slow] { return slow->repeatTyping(); },
                      [slow](bool on) { slow->setRepeatTyping(on); }));
}
