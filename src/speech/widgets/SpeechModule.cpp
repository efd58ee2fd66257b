/*
 * Gives the program its spoken words. build() makes a chain of engine, voices, queue and word
 * sounds, publishes the last three in the context, and lays menus, tool bar boxes and buttons over
 * them; it has to run first, since the other methods use what it creates. connect() then fetches
 * the session and the text windows and ties their signals to speech. The menus, boxes and pop-up
 * items share one set of options held by WordSounds, whose signals bring the different views back
 * in step. The audio device and the engine start once, in the background, and a poll waits until
 * the engine is ready.
 */
#include "speech/widgets/SpeechModule.h"

#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "exercises/TextOptions.h"
#include "frame/AppContext.h"
#include "frame/Pages.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/GlobalKeyRegistry.h"
#include "frame/widgets/ResizeHook.h"
#include "frame/widgets/Shell.h"
#include "frame/widgets/TextWindows.h"
#include "platform/AudioOutput.h"
#include "platform/SpeechEngine.h"
#include "platform/TextFiles.h"
#include "session/TypingSession.h"
#include "session/WordRules.h"
#include "settings/SettingsTable.h"
#include "speech/SoundQueue.h"
#include "speech/SpeechIds.h"
#include "speech/SpeechStrip.h"
#include "speech/SpeechVoices.h"
#include "speech/widgets/VoiceSettingsDialog.h"
#include "stats/WordLists.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

// First argument of the settings keys below: Sound for the speaking options and the recording
// folders, Sapi for what concerns the voices.
const QString Sound = QStringLiteral("SOUND");
const QString Sapi = QStringLiteral("SAPI");
// Stands for an empty voice id in the settings and is the default of the voice keys. The setter
// ignores it, so loading this text leaves the voice as it was.
const QString NoRecord = QStringLiteral("нет записи");
// File in the data folder that holds the punctuation replacements, kept apart from the settings
// keys.
const QString TableFile = QStringLiteral("SapiReplSMP.rh");

// The mirror boxes on the tool bar and the options they show.
struct Mirror
{
    const char *name;
    WordSounds::Option option;
    const char *text;
    // The keys in square brackets are tooltip text; the box itself registers no shortcut.
    const char *hint;
};
// The position here is both the place on the tool bar and the index into m_mirrors: ShortAfter is
// entry 3 and is shown by m_mirrors[3]. The size 5 is repeated in the loops of buildMirrors() and
// refreshMirrors() and in the member array, so a new entry has to change those too.
const Mirror mirrors[5] = {
    { "CheckBox17", WordSounds::BeforeTyping, "", "Озвучивать слово до написания [Ctrl+H]" },
    { "CheckBox18", WordSounds::AfterRight, "", "Озвучивать слово после написания правильно [Ctrl+J]" },
    { "CheckBox19", WordSounds::ShortBefore, "",
        "Озвучивать краткий перевод слова до написания [Shift+Ctrl+H]" },
    { "CheckBox20", WordSounds::ShortAfter, "",
        "Озвучивать краткий перевод слова после написания правильно [Shift+Ctrl+J]" },
    { "CheckBox21", WordSounds::SkippedWords, "в ()", "Озвучивать пропущенные слова в ()  [Shift+Ctrl+K]" },
};

// The input window's pop-up twins of the options.
struct Twin
{
    const char *name;
    WordSounds::Option option;
};
// The order is the order in the pop-up menu. buildPopupTwins() walks the table by range, so a new
// entry needs no count changed elsewhere.
const Twin twins[] = {
    { "N113", WordSounds::BeforeTyping },
    { "N114", WordSounds::AfterRight },
    { "N115", WordSounds::AfterAny },
    { "N118", WordSounds::ShortTranslation },
    { "N195", WordSounds::ShortBefore },
    { "N196", WordSounds::ShortAfter },
    { "N117", WordSounds::OnDoubleClick },
    { "N250", WordSounds::SkippedWords },
    { "N286", WordSounds::Morse },
};

// The text windows where words are spoken: a double click speaks the word clicked.
class TextWindowWatcher : public QObject
{
public:
    using DoubleClick = std::function<void(QTextEdit *, Qt::KeyboardModifiers)>;

    // The handler runs from the event loop after the click, so what it captures has to live as
    // long as this watcher.
    TextWindowWatcher(QObject *parent, DoubleClick doubleClick)
        : QObject(parent)
        , m_doubleClick(std::move(doubleClick))
    { }

    void watch(QTextEdit *edit)
    {
        // A null window is skipped, so callers may pass their pointers unchecked.
        if (!edit)
            return;
        // Mouse events of a text edit arrive at its viewport; a filter on the edit itself would
        // miss the clicks.
        edit->viewport()->installEventFilter(this);
        m_edits.append(edit);
    }

protected:
    // Returns false on every path, so the edit still receives the click and selects the word. The
    // handler is only scheduled here, for the next turn of the event loop.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        // Finds the edit whose viewport was clicked. A QPointer turns null when its edit is
        // deleted, and such entries are passed over.
        for (const QPointer<QTextEdit> &edit : m_edits) {
            if (!edit || edit->viewport() != watched)
                continue;
            // Copied now, because the event no longer exists when the timer fires.
            const Qt::KeyboardModifiers modifiers = static_cast<QMouseEvent *>(event)->modifiers();
            // The edit could be deleted between the click and the timer, hence a guarded copy that
            // is tested before the call.
            QPointer<QTextEdit> target = edit;
            // The word is selected by the window's own handling of the click, which comes after us.
            QTimer::singleShot(0, this, [this, target, modifiers] {
                if (target)
                    m_doubleClick(target, modifiers);
            });
        }
        return false;
    }

private:
    DoubleClick m_doubleClick;
    QList<QPointer<QTextEdit>> m_edits;
};

// Makes a lookup that asks the context at the moment of use, not now. An object published after
// build() is therefore still found, and the context has to outlive the function returned.
template <class T> std::function<T *()> finder(AppContext *context)
{
    return [context] { return context->find<T>(); };
}

} // namespace

SpeechModule::SpeechModule() = default;
// Deletes none of the raw pointers held here; the widgets and timers created with the main window
// as parent go with that window.
SpeechModule::~SpeechModule() = default;

void SpeechModule::build(AppContext &context)
{
    m_context = &context;
    QWidget *window = context.window;
    // The order follows the constructors: the voices take the engine, the queue takes the voices,
    // and the word sounds take both queue and voices.
    m_engine = new SpeechEngine(context.services.audio, window);
    m_voices = new SpeechVoices(m_engine, window);
    context.publish(m_voices);
    m_queue = new SoundQueue(context.services.audio, m_voices, window);
    context.publish(m_queue);
    m_sounds = new WordSounds(context.services.folder, m_queue, m_voices, context.services.prompts, window);
    context.publish(m_sounds);
    // Published a second time under its interface, so that code asking for WordSpeaker gets the
    // same object as code asking for WordSounds.
    context.publish<WordSpeaker>(m_sounds);

    WordSounds::Lookups lookups;
    lookups.panelOptions = finder<TranslationPanelOptions>(m_context);
    lookups.drill = finder<TranslationDrillState>(m_context);
    lookups.dictionary = finder<Dictionary>(m_context);
    lookups.shortDictionary = finder<ShortDictionary>(m_context);
    lookups.wordLists = finder<WordLists>(m_context);
    // Without text options in the context the answer is false: brackets count as not skipped.
    lookups.skipBrackets = [this] {
        const TextOptions *o = m_context->find<TextOptions>();
        return o && o->bracketSkipping();
    };
    lookups.wordOrder = [this]() -> QAction * {
        const TextOptions *o = m_context->find<TextOptions>();
        return o ? o->wordOrderAction() : nullptr;
    };
    m_sounds->setLookups(std::move(lookups));

    m_mirrorTimer = new QTimer(window);
    m_mirrorTimer->setObjectName(QStringLiteral("TimerObnStSound"));
    m_mirrorTimer->setSingleShot(true);
    // Starting a running timer begins its interval again, so several switches in quick succession
    // end in one refresh, 300 ms after the last of them.
    m_mirrorTimer->setInterval(300);
    QObject::connect(m_mirrorTimer, &QTimer::timeout, window, [this] { refreshMirrors(); });
    QObject::connect(m_sounds, &WordSounds::optionSwitched, window,
        [this](WordSounds::Option o, bool on) { onOptionSwitched(o, on); });
    // What the program says to the pupil needs the device and the engine even before any key.
    QObject::connect(m_sounds, &WordSounds::sayingQueued, window, [this] { startInBackground(); });

    // The strip comes before the mirrors, because buildMirrors() reads m_stripInToolBar and puts
    // its boxes into the strip's layout.
    buildMenus();
    buildStrip();
    buildMirrors();
}

// Makes an empty strip and hands it to the tool bar; buildMirrors() fills it later. Its visibility
// depends on the current page and the window's width, so it is worked out again whenever a page is
// shown or the window is resized.
void SpeechModule::buildStrip()
{
    QWidget *window = m_context->window;
    m_strip = new QWidget(window);
    m_strip->setObjectName(QStringLiteral("Panel9"));
    m_strip->setProperty("schemeRole", QStringLiteral("panel"));
    auto *layout = new QHBoxLayout(m_strip);
    layout->setContentsMargins(0, 0, 0, 0);
    QAction *inToolBar = m_context->actions->addToolBarStrip(m_strip);
    if (!inToolBar) {
        // No tool bar: the boxes and buttons exist for their commands only.
        m_strip->hide();
        // With this false, buildMirrors() makes the boxes children of the main window and hides
        // them, and updatePairButtons() keeps the pair buttons hidden.
        m_stripInToolBar = false;
        return;
    }
    m_stripInToolBar = true;
    // The tool bar shows its widget again at its next layout unless its action is hidden.
    const auto showStrip = [this, inToolBar] {
        const PageNavigator *pages = m_context->pages;
        // With no page navigator the strip stays hidden.
        inToolBar->setVisible(pages && speechstrip::shown(pages->currentPage(), m_context->window->width()));
    };
    if (m_context->pages)
        m_context->pages->onPageShown([showStrip](Page) { showStrip(); });
    new ResizeHook(window, showStrip);
}

// Runs for a switch made from the menu, a box, a pop-up item or a key alike, since they all go
// through WordSounds. It announces the change, schedules the boxes and passes the bracket option
// on to the hint display.
void SpeechModule::onOptionSwitched(WordSounds::Option o, bool on)
{
    if (m_context->status)
        m_context->status->announceOption(m_sounds->action(o)->text(), on);
    // These two options have no box on the tool bar, so switching them needs no refresh.
    if (o != WordSounds::OnDoubleClick && o != WordSounds::Morse)
        m_mirrorTimer->start();
    // Before connect() there is no session to tell; connect() hands over the state reached by
    // then. The options are read, changed in one field and written back, so the display's other
    // options survive.
    if (o == WordSounds::SkippedWords && m_session) {
        HintDisplay::Options d = m_session->display().options();
        d.speakSkipped = on;
        m_session->display().setOptions(d);
    }
}

void SpeechModule::buildMenus()
{
    ActionRegistry *actions = m_context->actions;
    QWidget *window = m_context->window;
    QMenu *view = actions->menu(MenuId::View);
    QMenu *sound = actions->menu(speech::ids::SoundMenu);
    // The menu may have been created already under this id; then the items are added to the
    // existing one.
    if (!sound)
        sound = actions->addMenu(view, speech::ids::SoundMenu, QStringLiteral("О&звучивание"));
    // The actions belong to WordSounds and are adopted, not created, so the menu item and the
    // option share one checked state. The order here is the order in the menu.
    for (WordSounds::Option o : { WordSounds::BeforeTyping, WordSounds::AfterRight, WordSounds::AfterAny,
             WordSounds::ShortTranslation, WordSounds::ShortBefore, WordSounds::ShortAfter,
             WordSounds::OnDoubleClick, WordSounds::SkippedWords, WordSounds::Morse })
        actions->adopt(sound, m_sounds->action(o));
    sound->addSeparator();

    QAction *otherPair = actions->add(sound, QStringLiteral("N131"),
        QStringLiteral("Озвучить другой парой голосовых движков"), QStringLiteral("Alt+F3"));
    QObject::connect(otherPair, &QAction::triggered, window, [this] { speakCurrentWordWithOtherPair(); });
    QAction *selection = actions->add(
        sound, QStringLiteral("N75"), QStringLiteral("Озвучить выделенное"), QStringLiteral("Shift+F3"));
    QObject::connect(selection, &QAction::triggered, window, [this] {
        const QString text = focusedSelection();
        // With nothing selected, or with the focus outside a text window, the command does
        // nothing.
        if (!text.isEmpty())
            m_sounds->speakWords(text, {});
    });
    QAction *switchPair = actions->add(sound, QStringLiteral("N132"),
        QStringLiteral("Переключиться на другую пару голосовых движков"), QStringLiteral("Alt+3"));
    QObject::connect(switchPair, &QAction::triggered, m_voices, &SpeechVoices::switchPair);
    QAction *dialog = actions->add(sound, QStringLiteral("SAPI51"),
        QStringLiteral("Настройка голосового движка..."), QStringLiteral("Ctrl+Shift+5"));
    QObject::connect(dialog, &QAction::triggered, window, [this] { openVoiceDialog(); });

    // The folders of recordings: Words is fixed, 2 and 3 are the user's.
    QMenu *folders = actions->addMenu(
        sound, QStringLiteral("NSoundFolders"), QStringLiteral("Каталог для файлов озвучивания"));
    QAction *words
        = actions->add(folders, QStringLiteral("N110"), QStringLiteral("1. Words - папка неизменяемая"));
    words->setEnabled(false);
    // The folder number gives both names: 2 becomes item N210 in m_folderItems[0], 3 becomes N310
    // in m_folderItems[1].
    for (int n : { 2, 3 }) {
        QAction *item
            = actions->add(folders, QStringLiteral("N%1").arg(n * 100 + 10), m_sounds->folderCaption(n));
        m_folderItems[n - 2] = item;
        QObject::connect(item, &QAction::triggered, window, [this, n] {
            // Returns an empty string when the user cancels, and the folder in use then stays.
            const QString chosen = QFileDialog::getExistingDirectory(
                m_context->window, QStringLiteral("Каталог для файлов озвучивания"), QDir::rootPath());
            if (!chosen.isEmpty())
                m_sounds->chooseFolder(n, QDir::toNativeSeparators(chosen));
        });
    }
    // The number has to be 2 or 3, as it is turned into an index by subtracting 2. The items exist
    // by now, so a caption change finds its item.
    QObject::connect(m_sounds, &WordSounds::folderCaptionChanged, window,
        [this](int n, const QString &caption) { m_folderItems[n - 2]->setText(caption); });

    // A selected word that has no recording, counted by hand.
    QAction *toErrors = actions->add(nullptr, QStringLiteral("N201"),
        QStringLiteral("Выделенное в ошибки озвучки"), QStringLiteral("Ctrl+Shift+0"));
    QObject::connect(
        toErrors, &QAction::triggered, window, [this] { m_sounds->recordSoundError(focusedSelection()); });
}

// Creates the five option boxes and the two voice pair buttons. They are created even without a
// tool bar, hidden in the main window, so the code that updates them needs no null checks.
void SpeechModule::buildMirrors()
{
    QWidget *window = m_context->window;
    QWidget *panel = m_stripInToolBar ? m_strip : nullptr;
    for (int i = 0; i < 5; ++i) {
        const Mirror &m = mirrors[i];
        auto *box = new QCheckBox(QString::fromUtf8(m.text), panel ? panel : window);
        box->setObjectName(QLatin1String(m.name));
        box->setToolTip(QString::fromUtf8(m.hint));
        // Its caption, if any, is short: the name is the option's own.
        box->setAccessibleName(m_sounds->action(m.option)->text());
        // A click on a box must not take the keyboard from the typing window; the pair buttons
        // below follow the same rule.
        box->setFocusPolicy(Qt::NoFocus);
        box->setChecked(m_sounds->isOn(m.option));
        if (panel && panel->layout())
            panel->layout()->addWidget(box);
        else
            box->hide();
        m_mirrors[i] = box;
        const WordSounds::Option o = m.option;
        // Uses clicked and not toggled: clicked comes from the user alone, so the setChecked()
        // calls here and in refreshMirrors() do not switch the option again.
        QObject::connect(box, &QCheckBox::clicked, window, [this, box, o](bool on) {
            m_sounds->setOption(o, on);
            // The box shows what the option really is after the call, whatever setOption() made of
            // the request.
            box->setChecked(m_sounds->isOn(o));
            // On the typing page the pupil goes on typing at once. m_inputs is set in connect(),
            // so a click needs that to have run.
            if (m_context->pages && m_context->pages->currentPage() == Page::Execution)
                m_inputs->inputWindow()->setFocus();
            // Switching on speech before typing says the word at once instead of waiting for the
            // next one. The second test asks for the state after the click: switching BeforeTyping
            // off while ShortBefore is on still speaks, switching both off does not.
            if ((o == WordSounds::BeforeTyping || o == WordSounds::ShortBefore)
                && (m_sounds->isOn(WordSounds::BeforeTyping) || m_sounds->isOn(WordSounds::ShortBefore)))
                speakCurrentWord();
        });
    }

    // The voice pair in use; a right click opens the voice settings.
    const char *hints[2]
        = { "1 пара голосов (настр. - клик пр. кн.)", "2 пара голосов (настр. - клик пр. кн.)" };
    for (int i = 0; i < 2; ++i) {
        auto *button = new QToolButton(panel ? panel : window);
        button->setObjectName(QStringLiteral("ToolButtonSAPI%1").arg(i + 1));
        button->setText(QString::number(i + 1));
        button->setToolTip(QString::fromUtf8(hints[i]));
        button->setAccessibleName(QStringLiteral("%1 пара голосов").arg(i + 1));
        button->setFocusPolicy(Qt::NoFocus);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        if (panel && panel->layout())
            panel->layout()->addWidget(button);
        QObject::connect(button, &QToolButton::clicked, m_voices, &SpeechVoices::switchPair);
        QObject::connect(button, &QWidget::customContextMenuRequested, window, [this] { openVoiceDialog(); });
        m_pairButtons[i] = button;
    }
    // Both buttons exist at this point, which updatePairButtons() relies on; the direct call sets
    // the first state, as no signal has come yet.
    QObject::connect(m_voices, &SpeechVoices::activePairChanged, window, [this] { updatePairButtons(); });
    updatePairButtons();
}

// Shows the button of the pair in use and hides the other, so the two seem to be one button whose
// digit changes. With pair 0 active the button "1" is visible, and a click on it switches to pair
// 1 and brings up "2".
void SpeechModule::updatePairButtons()
{
    // buildMirrors() gives the buttons the main window as parent when there is no strip, so the
    // parent tells the two cases apart.
    const bool hasPanel = m_pairButtons[0]->parentWidget() != m_context->window;
    for (int i = 0; i < 2; ++i)
        m_pairButtons[i]->setVisible(hasPanel && m_voices->activePair() == i);
}

// Slot of the mirror timer. It only copies the options to the boxes; setChecked() does not emit
// clicked, so nothing is written back.
void SpeechModule::refreshMirrors()
{
    for (int i = 0; i < 5; ++i)
        m_mirrors[i]->setChecked(m_sounds->isOn(mirrors[i].option));
}

// Adds to the input window a second item for the options listed in twins, then the F3 command and
// the sound error command. It needs m_inputs, which connect() sets just before.
void SpeechModule::buildPopupTwins()
{
    QWidget *input = m_inputs->inputWindow();
    auto *separator = new QAction(input);
    separator->setSeparator(true);
    input->addAction(separator);
    for (const Twin &t : twins) {
        QAction *main = m_sounds->action(t.option);
        auto *twin = new QAction(main->text(), input);
        twin->setObjectName(QLatin1String(t.name));
        twin->setCheckable(true);
        twin->setChecked(main->isChecked());
        twin->setVisible(main->isVisible());
        // The main action drives the twin through toggled, and the twin drives the option through
        // triggered. setChecked() does not emit triggered, so the two connections cannot chase
        // each other.
        QObject::connect(main, &QAction::toggled, twin, &QAction::setChecked);
        const WordSounds::Option o = t.option;
        QObject::connect(twin, &QAction::triggered, m_sounds, [this, o] { m_sounds->toggleOption(o); });
        input->addAction(twin);
        if (t.option == WordSounds::SkippedWords) {
            // "и тогда озвучить их": the same option once more, as it stands beside bracket skipping.
            auto *also = new QAction(QStringLiteral("   и тогда озвучить их"), input);
            also->setObjectName(QStringLiteral("N248"));
            also->setCheckable(true);
            also->setChecked(main->isChecked());
            QObject::connect(main, &QAction::toggled, also, &QAction::setChecked);
            QObject::connect(also, &QAction::triggered, m_sounds,
                [this] { m_sounds->toggleOption(WordSounds::SkippedWords); });
            input->addAction(also);
        }
    }
    // F3 in the typing windows speaks; elsewhere it is the key of the page "Выполнение", which gives
    // it up here.
    auto *f3 = new QAction(QStringLiteral("! Нажатие [F3] озвучит слово при выполнении"), input);
    f3->setObjectName(speech::ids::SpeakCurrentWord);
    f3->setShortcut(Qt::Key_F3);
    // The key works when a widget holding the action has the focus itself, which is why the action
    // is added to both the input and the hint window.
    f3->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(f3, &QAction::triggered, m_sounds, [this] { speakCurrentWord(); });
    input->addAction(f3);
    m_inputs->hintWindow()->addAction(f3);
    // The presets say the first word at once through it.
    m_context->actions->adopt(nullptr, f3);
    if (QAction *toErrors = m_context->actions->action(QStringLiteral("N201"))) {
        // The key then acts while the focus is in a widget that holds the action or in one of its
        // children.
        toErrors->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        input->addAction(toErrors);
    }
}

// The word a double click selects is the program's word: a hyphenated one when it has a recording
// or a card.
void SpeechModule::selectClickedWord(QTextEdit *edit) const
{
    // Tells whether a word is known as a whole. Recordings are asked first, so a word that has one
    // does not wait for the dictionary.
    const auto known = [this](const QString &word) {
        if (!m_sounds->recordingOf(word).isEmpty())
            return true;
        Dictionary *dictionary = m_context->find<Dictionary>();
        if (!dictionary)
            return false;
        // Blocks until loading is over; the disabled state and the index are read after that. The
        // index is searched in lower case, so "Time" is looked up as "time".
        dictionary->waitUntilLoaded();
        return !dictionary->isDisabled() && dictionary->index().find(word.toLower()).has_value();
    };
    edit->setTextCursor(clickedWordSelection(edit->textCursor(), known));
}

// Needs m_inputs and m_description, so connect() calls it after setting both. The windows share
// one watcher and one handler, which tells them apart by the edit it receives.
void SpeechModule::watchDoubleClicks()
{
    auto onDoubleClick = [this](QTextEdit *edit, Qt::KeyboardModifiers modifiers) {
        // Comes before the text is read, as it may widen or narrow the selection the click has
        // made.
        selectClickedWord(edit);
        const QString word = edit->textCursor().selectedText().trimmed();
        if (word.isEmpty())
            return;
        // In the description window a double click speaks whatever the option and the modifier
        // keys say; the tests below concern the typing windows.
        if (edit == m_description) {
            m_sounds->speakWord(word, {});
            return;
        }
        // With Ctrl the double click belongs to the outside dictionary.
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return;
        // The second value is true here and for F3, where the user asks for the word, and false
        // where the session announces it by itself.
        if (m_sounds->isOn(WordSounds::OnDoubleClick))
            m_sounds->speakWord(word, { false, true });
    };
    auto *watcher = new TextWindowWatcher(m_context->window, onDoubleClick);
    for (QTextEdit *typing : { m_inputs->inputWindow(), m_inputs->hintWindow() })
        watcher->watch(typing);
    watcher->watch(m_description);
    m_filter = watcher;
}

// Text selected in the text edit that has the keyboard focus, on one line and trimmed. Empty when
// the focus is elsewhere or nothing is selected.
QString SpeechModule::focusedSelection() const
{
    auto *edit = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    if (!edit)
        return {};
    // The selection's paragraph breaks come as U+2029.
    return edit->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char(' ')).trimmed();
}

void SpeechModule::speakCurrentWord()
{
    if (!m_session || !m_context->pages || m_context->pages->currentPage() != Page::Execution)
        return;
    // If something is to be said before typing, the word of interest is the one still to be typed;
    // otherwise it is the one just finished. With only AfterRight on, F3 therefore repeats the
    // last typed word.
    if (m_sounds->isOn(WordSounds::BeforeTyping) || m_sounds->isOn(WordSounds::ShortBefore))
        m_sounds->speakWord(m_session->currentWord, { true, true });
    else
        m_sounds->speakWord(m_session->lastTypedWord, { false, true });
}

// Switches the pair, speaks and switches back, so the pair in use is the same afterwards. Outside
// the typing page speakCurrentWord() says nothing and the two switches cancel out.
void SpeechModule::speakCurrentWordWithOtherPair()
{
    m_voices->switchPair();
    speakCurrentWord();
    m_voices->switchPair();
}

void SpeechModule::openVoiceDialog()
{
    // Created at the first request and kept for the next ones. The pointer is guarded, so if the
    // dialog is deleted with its window the test sees null. The Esc handling is registered once
    // per dialog, using m_keys from connect().
    if (!m_dialog) {
        m_dialog = new VoiceSettingsDialog(m_voices, m_context->window);
        m_keys->closeOnEscape(m_dialog);
    }
    m_dialog->exec();
}

// Second stage, after build(). The windows are fetched before the twins and the double clicks that
// use them. Without a session the method ends there: menus and double clicks work, but no typing
// event is spoken.
void SpeechModule::connect(AppContext &context)
{
    m_session = context.find<TypingSession>();
    m_inputs = &context.get<InputWindows>();
    m_description = context.get<DescriptionWindow>().descriptionWindow();
    m_keys = &context.get<GlobalKeyRegistry>();
    buildPopupTwins();
    watchDoubleClicks();
    if (!m_session)
        return;
    WordSounds *sounds = m_sounds;
    // The word to type next is announced only while something is to be said before typing.
    QObject::connect(
        m_session, &TypingSession::speakWordRequested, sounds, [sounds](const QString &word, bool before) {
            // A request with before false passes without looking at the options; the test holds
            // back the announcement of the next word alone.
            if (!before || sounds->isOn(WordSounds::BeforeTyping) || sounds->isOn(WordSounds::ShortBefore))
                sounds->speakWord(word, { before, false });
        });
    QObject::connect(m_session, &TypingSession::wordFinished, sounds, [sounds](const QString &word) {
        // This signal follows AfterAny; the one for a correctly typed word, below, follows
        // AfterRight and ShortAfter.
        if (sounds->isOn(WordSounds::AfterAny))
            sounds->speakWord(word, {});
    });
    QObject::connect(m_session, &TypingSession::wordTypedRight, sounds, [sounds](const QString &word) {
        if (sounds->isOn(WordSounds::AfterRight) || sounds->isOn(WordSounds::ShortAfter))
            sounds->speakWord(word, {});
    });
    QObject::connect(&m_session->display(), &HintDisplay::skippedWordsToSpeak, sounds,
        [sounds](const QString &text) { sounds->speakWords(text, {}); });
    // First transfer of the option to the display: switches made while m_session was null went no
    // further than WordSounds. Later ones go through onOptionSwitched().
    HintDisplay::Options d = m_session->display().options();
    d.speakSkipped = m_sounds->isOn(WordSounds::SkippedWords);
    m_session->display().setOptions(d);
}

void SpeechModule::firstShown()
{
    // An idle window needs neither the device nor the engine: they open at the first key or click,
    // unless a word is to be said as soon as the window is up.
    if (m_sounds->isOn(WordSounds::BeforeTyping) || m_sounds->isOn(WordSounds::ShortBefore))
        startInBackground();
}

void SpeechModule::firstInput()
{
    startInBackground();
}

// May be called from several places: the first showing, the first input and a queued saying. The
// first call does the work and the others return at once.
void SpeechModule::startInBackground()
{
    // The device and the engine's data load off the user-interface thread; a sound asked for
    // before they are ready waits for them.
    if (m_enginePoll)
        return;
    if (AudioOutput *audio = m_context->services.audio)
        audio->openInBackground();
    m_engine->startInBackground();
    m_enginePoll = new QTimer(m_context->window);
    m_enginePoll->setInterval(20);
    QObject::connect(m_enginePoll, &QTimer::timeout, m_context->window, [this] { pollEngine(); });
    m_enginePoll->start();
}

// Asks every 20 ms whether the engine has loaded. On success it stops itself, fills the list of
// voices and, if words are spoken before typing, says the one now waiting to be typed.
void SpeechModule::pollEngine()
{
    if (!SpeechEngine::ready())
        return;
    m_enginePoll->stop();
    m_voices->listVoices();
    if (m_session && (m_sounds->isOn(WordSounds::BeforeTyping) || m_sounds->isOn(WordSounds::ShortBefore))
        && !m_session->currentWord.isEmpty())
        m_sounds->speakWord(m_session->currentWord, { true, false });
}

// Declares three blocks: skipped words, the speaking options and folders, and the voices. The
// getters and setters hold plain pointers to objects made in build(), so build() must have run and
// those objects must outlive the table's use of them.
void SpeechModule::declareSettings(SettingsTable &table)
{
    WordSounds *sounds = m_sounds;
    SpeechVoices *voices = m_voices;
    QTimer *mirrorTimer = m_mirrorTimer;
    // Returns the getter and setter of one option as a pair, which the callers unpack into get and
    // set.
    auto option = [sounds](WordSounds::Option o) {
        return std::make_pair(
            [sounds, o] { return sounds->isOn(o); }, [sounds, o](bool on) { sounds->setOption(o, on); });
    };

    SettingsBlock skipped(QStringLiteral("speech.skippedWords"));
    skipped.after({ QStringLiteral("exercises.brackets") });
    {
        auto [get, set] = option(WordSounds::SkippedWords);
        // Despite the "No" in the key, the value goes to the option as it is, without being
        // inverted here.
        skipped.flag(QStringLiteral("UPR"), QStringLiteral("NoWORDskSound"), false, get, set);
    }
    table.add(std::move(skipped));

    SettingsBlock sound(QStringLiteral("speech.sound"));
    sound.after({ QStringLiteral("speech.skippedWords") });
    const std::pair<const char *, WordSounds::Option> keys[] = {
        { "SoundWord1", WordSounds::BeforeTyping },
        { "SoundWord1P", WordSounds::ShortBefore },
        { "SoundWord2", WordSounds::AfterRight },
        { "SoundWord2P", WordSounds::ShortAfter },
        { "SoundWord3", WordSounds::AfterAny },
        { "SoundWordTransl", WordSounds::ShortTranslation },
        { "SoundWordClick2", WordSounds::OnDoubleClick },
    };
    for (const auto &[key, o] : keys) {
        auto [get, set] = option(o);
        // The default is true for the double click and false for the other options in the list.
        sound.textFlag(Sound, QLatin1String(key), o == WordSounds::OnDoubleClick, get, set);
    }
    for (int n : { 2, 3 }) {
        // What is kept is the caption of the menu item, with the caption of an unset folder as
        // default.
        sound.text(
            Sound, QStringLiteral("SoundWordFolder%1").arg(n), WordSounds::unsetFolderCaption(n),
            [sounds, n] { return sounds->folderCaption(n); },
            [sounds, n](const QString &caption) { sounds->setFolderCaption(n, caption); });
    }
    // Loading ends with one delayed refresh, so the boxes show the loaded options.
    sound.onLoad([mirrorTimer](const SettingsReader &, const SettingsFiles &) { mirrorTimer->start(); });
    table.add(std::move(sound));

    SettingsBlock sapi(QStringLiteral("speech.voices"));
    sapi.after({ QStringLiteral("session.windowTexts") });
    using L = SpeechVoices::Language;
    const struct
    {
        // The suffix marks the second pair: "En" with pair 0 gives the key EnSAPI, with pair 1
        // EnSAPI2.
        const char *suffix;
        int pair;
    } pairs[] = { { "", 0 }, { "2", 1 } };
    const struct
    {
        const char *prefix;
        L language;
    } languages[] = { { "En", SpeechVoices::English }, { "Ru", SpeechVoices::Russian } };
    // Here the pair is the outer loop, giving EnSAPI, RuSAPI, EnSAPI2, RuSAPI2. For rate and
    // volume the language is outer: EnRate, EnRate2, RuRate, RuRate2.
    for (const auto &p : pairs) {
        for (const auto &l : languages) {
            // Copied into locals because the lambdas outlive this function, while the arrays
            // walked by the loop do not.
            const int pair = p.pair;
            const L language = l.language;
            sapi.text(
                Sapi, QStringLiteral("%1SAPI%2").arg(QLatin1String(l.prefix), QLatin1String(p.suffix)),
                NoRecord,
                [voices, pair, language] {
                    const QString id = voices->voice(pair, language).id;
                    return id.isEmpty() ? NoRecord : id;
                },
                [voices, pair, language](const QString &id) {
                    if (id != NoRecord)
                        voices->setVoiceId(pair, language, id);
                });
        }
    }
    for (const auto &l : languages) {
        for (const auto &p : pairs) {
            const int pair = p.pair;
            const L language = l.language;
            // The engine's limits go with the key, the same ones the sliders of the voice dialog
            // use.
            sapi.integer(
                Sapi, QStringLiteral("%1Rate%2").arg(QLatin1String(l.prefix), QLatin1String(p.suffix)), 0,
                [voices, pair, language] { return voices->voice(pair, language).rate; },
                [voices, pair, language](int v) { voices->setRate(pair, language, v); },
                SpeechEngine::MinRate, SpeechEngine::MaxRate);
        }
    }
    for (const auto &l : languages) {
        for (const auto &p : pairs) {
            const int pair = p.pair;
            const L language = l.language;
            sapi.integer(
                Sapi, QStringLiteral("%1Volume%2").arg(QLatin1String(l.prefix), QLatin1String(p.suffix)), 100,
                [voices, pair, language] { return voices->voice(pair, language).volume; },
                [voices, pair, language](int v) { voices->setVolume(pair, language, v); },
                SpeechEngine::MinVolume, SpeechEngine::MaxVolume);
        }
    }
    for (const auto &l : languages) {
        const L language = l.language;
        sapi.flag(
            Sapi, QStringLiteral("%1LaterSAPI").arg(QLatin1String(l.prefix)), false,
            [voices, language] { return voices->engineIfNoRecording(language); },
            [voices, language](bool on) { voices->setEngineIfNoRecording(language, on); });
    }
    for (const auto &l : languages) {
        const L language = l.language;
        sapi.flag(
            Sapi, QStringLiteral("%1OnlySAPI").arg(QLatin1String(l.prefix)), false,
            [voices, language] { return voices->engineOnly(language); },
            [voices, language](bool on) { voices->setEngineOnly(language, on); });
    }
    for (const auto &l : languages) {
        const L language = l.language;
        // The defaults differ so that one language is chosen from the start: an undecided word
        // counts as English.
        sapi.flag(
            Sapi, QStringLiteral("%1Word").arg(QLatin1String(l.prefix)), language == SpeechVoices::English,
            [voices, language] { return voices->undecidedIs(language); },
            [voices, language](bool on) { voices->setUndecidedIs(language, on); });
    }
    for (const auto &l : languages) {
        const L language = l.language;
        sapi.text(
            Sapi, QStringLiteral("Edit%1Test").arg(QLatin1String(l.prefix)),
            language == SpeechVoices::English ? QStringLiteral("time") : QStringLiteral("время"),
            [voices, language] { return voices->testWord(language); },
            [voices, language](const QString &w) { voices->setTestWord(language, w); });
    }
    sapi.flag(
        Sapi, QStringLiteral("ReplSMP"), false, [voices] { return voices->replacePunctuation(); },
        [voices](bool on) { voices->setReplacePunctuation(on); });
    // The replacement table: a missing file keeps the table as it is.
    sapi.onLoad([voices](const SettingsReader &, const SettingsFiles &files) {
        const textfiles::Lines lines = textfiles::readLines(files.inDataFolder(TableFile));
        if (lines.status == textfiles::ReadStatus::Ok)
            voices->setReplacementTable(lines.lines);
    });
    // Writes the table next to the settings and passes on the result and the error text of the
    // write.
    sapi.onSave([voices](SettingsFiles &files, QString *error) {
        return textfiles::writeLines(files.inDataFolder(TableFile), voices->replacementTable(), error);
    });
    table.add(std::move(sapi));
}
