/*
 * Ties the translation drill to the rest of the program: the grid beside the input window, menus
 * and keys, settings, and the find dialogs. build comes first, because connect and declareSettings
 * use the drill it makes. A highlighted word fills the drill, the drill's signals repaint the
 * grid, and clicks, digits and Ctrl commands end in choose, whose signals come back here for
 * speech and translation. The drill decides whether the grid is shown; the grid and its commands
 * follow through applyShown. The grid is made on demand, so m_grid may be null.
 */
#include "drill/widgets/DrillModule.h"

#include "appearance/Appearance.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ShortDictionary.h"
#include "drill/DrillIds.h"
#include "drill/TranslationDrill.h"
#include "drill/widgets/ChoiceGrid.h"
#include "drill/widgets/FindDialogs.h"
#include "frame/AppContext.h"
#include "frame/Pages.h"
#include "frame/WordServices.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/GlobalKeyRegistry.h"
#include "frame/widgets/Shell.h"
#include "frame/widgets/TextWindows.h"
#include "frame/widgets/TranslationViews.h"
#include "session/ExerciseRunner.h"
#include "session/TypingSession.h"
#include "session/TypingTimer.h"
#include "settings/SettingsTable.h"
#include "speech/SpeechIds.h"
#include "speech/WordSounds.h"
#include "stats/WordLists.h"
#include "translation/TranslationPanel.h"
#include "translation/WordText.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QTextEdit>

#include <utility>

namespace {

const QString SelPer = QStringLiteral("SELPER");

// Plain digits typed into the input window pick a position while the grid is shown.
bool pickByDigit(TranslationDrill *drill, const QKeyEvent *key)
{
    if (!drill->choiceShown() || !drill->isOn(TranslationDrill::DigitsPick))
        return false;
    // isDigit also accepts digits of other scripts, so the comparison with '9' keeps this to 0..9,
    // where subtracting '0' gives the position: '7' picks 7. Ctrl and Alt are left out because
    // Ctrl with a digit has its own command.
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isDigit() || text.at(0).unicode() > '9'
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    drill->choose(text.at(0).unicode() - '0');
    return true;
}

const char *const positionNames[TranslationDrill::Positions]
    = { "N01", "N145", "N212", "N311", "N410", "N510", "N610", "N710", "N810", "N910" };

} // namespace

void DrillModule::build(AppContext &context)
{
    m_context = &context;
    // Taken here, not in connect(): the drill's items come first in the input window's pop-up menu,
    // before those of the features that connect to it later.
    m_inputs = &context.get<InputWindows>();
    // Owned by the window, its QObject parent. Dictionary and lists may be null: the drill then
    // fills no rows or records no results.
    m_drill
        = new TranslationDrill(context.find<ShortDictionary>(), context.find<WordLists>(), context.window);
    // The drill keeps the address and reads the words at each fill, so the panel must live as long
    // as the drill is used.
    if (TranslationPanel *panel = context.find<TranslationPanel>())
        m_drill->setTranslatedWords(&panel->words());
    m_drill->setTimer(context.find<TypingTimer>());
    context.publish(m_drill);
    context.publish<TranslationDrillState>(m_drill);

    // installGrid comes first: it sets m_input, which owns the actions made next, and the splitter
    // that applyShown lays out.
    installGrid();
    buildActions();

    if (TypingTimer *timer = context.find<TypingTimer>()) {
        QObject::connect(
            m_drill, &TranslationDrill::shownChanged, timer, [timer](bool on) { timer->setDrillShown(on); });
        QObject::connect(
            m_drill, &TranslationDrill::optionChanged, timer, [timer](TranslationDrill::Option o, bool on) {
                if (o == TranslationDrill::ErrorsAsSlowest)
                    timer->setTranslationErrorsAsSlowest(on);
            });
        // optionChanged reports changes only, so the starting value is handed over once here.
        timer->setTranslationErrorsAsSlowest(m_drill->isOn(TranslationDrill::ErrorsAsSlowest));
    }
    QObject::connect(m_drill, &TranslationDrill::shownChanged, m_drill, [this] { applyShown(); });
    QObject::connect(m_drill, &TranslationDrill::sideChanged, m_drill, [this] { applySide(); });
    QObject::connect(m_drill, &TranslationDrill::rightPicked, m_drill,
        [this](const QString &word, const QString &) { onRightPicked(word); });
    QObject::connect(m_drill, &TranslationDrill::rowWordRequested, m_drill,
        [this](const QString &word) { onRowWord(word, m_clicking); });
}

void DrillModule::connect(AppContext &context)
{
    m_session = &context.get<TypingSession>();
    m_keys = &context.get<GlobalKeyRegistry>();
    m_description = context.get<DescriptionWindow>().descriptionWindow();
    m_views = &context.get<TranslationViews>();
    if (auto *runner = context.find<ExerciseRunner>()) {
        // Exercise 98 closes an open grid, 99 and 100 leave it. Going through toggleGrid also
        // stores the grid's width.
        QObject::connect(runner, &ExerciseRunner::exerciseShown, m_drill, [this](int number) {
            if (TranslationDrill::closesFor(number) && m_drill->choiceShown())
                toggleGrid();
        });
    }
    // F12 wherever the focus is, unless the keyboard picture keeps the key for its own command.
    m_keys->addCommand(Qt::Key_F12, [] { return true; }, [this] { m_toggle->trigger(); });
    // The typing and description windows find with their selection already in the search field.
    for (QTextEdit *edit : { m_inputs->inputWindow(), m_inputs->hintWindow(), m_description }) {
        if (!edit)
            continue;
        auto *find = new QAction(QStringLiteral("Найти..."), edit);
        find->setObjectName(QStringLiteral("NFind"));
        find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
        // The key works only in the window that has the focus, so the same Ctrl+F can be given to
        // several windows without a clash.
        find->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(find, &QAction::triggered, edit, [this, edit] {
            // Qt separates the paragraphs of a selection with U+2029; the part before the first
            // one is kept, so a selection over two paragraphs offers the text of the first.
            const QString selected = edit->textCursor().selectedText();
            openFindText(edit, selected.section(QChar::ParagraphSeparator, 0, 0));
        });
        edit->addAction(find);
    }
    // The translation panel's list and windows, once the panel is made.
    m_views->whenViewsMade([this] { attachFindCommands(); });
    // A chosen scheme recolours the grid; a grid not made yet keeps the scheme's colours as its
    // stored look, or the look stored before would paint over them when it is made.
    if (Appearance *appearance = context.find<Appearance>()) {
        QObject::connect(appearance, &Appearance::schemeChosen, m_drill, [this, appearance] {
            // Once the grid exists its look is no longer kept in m_gridLook, and with no stored
            // look there is nothing to correct. The stored font stays as it is.
            if (m_grid || !m_gridLook)
                return;
            const Appearance::Look look = appearance->look(QStringLiteral("choiceGrid"));
            m_gridLook->background = look.background;
            m_gridLook->text = look.text;
        });
    }
    QObject::connect(m_session, &TypingSession::currentWordHighlighted, m_drill,
        [this](const QString &word, int start) { onWordHighlighted(word, start); });
    QObject::connect(m_session, &TypingSession::drillRowsCleared, m_drill, [this] {
        // Forgotten so that the same word at the same start is filled again; onWordHighlighted
        // would otherwise take it for a redraw and leave the rows empty.
        m_filledWord.clear();
        m_filledStart = -1;
        m_drill->clearRows();
    });
}

void DrillModule::openFindRows()
{
    if (!m_findRows) {
        // Made at first use and then reused. The callback looks the dictionary up at each search
        // and does nothing when the dictionary or the prompts are missing.
        m_findRows = new FindRowsDialog(
            &m_rowsHistory,
            [this](const QString &text, findtext::RowMatch match) {
                ShortDictionary *dictionary = m_context->find<ShortDictionary>();
                if (!dictionary || !m_context->services.prompts)
                    return;
                // Each set must be matched by a restore, as Qt stacks override cursors; a return
                // between the two would leave the wait cursor on.
                QApplication::setOverrideCursor(Qt::WaitCursor);
                const int row = findtext::searchRows([dictionary](int i) { return dictionary->line(i); },
                    int(dictionary->lineCount()), int(dictionary->selectedRow()), text, match,
                    *m_context->services.prompts);
                QApplication::restoreOverrideCursor();
                if (row >= 0)
                    dictionary->selectRow(row);
                refreshFindNext();
            },
            m_context->window);
        m_keys->closeOnEscape(m_findRows);
    }
    m_findRows->show();
}

void DrillModule::refreshFindNext()
{
    // The caption names the search text; nothing to repeat while it is empty.
    const QString text = m_findRows ? m_findRows->lastText() : QString();
    // Found by object name at each call, so the name must match the one set in attachFindCommands;
    // before that has run there is no such action and nothing happens.
    const auto actions = m_context->window->findChildren<QAction *>(QStringLiteral("NFindStrNext"));
    for (QAction *next : actions) {
        next->setEnabled(!text.isEmpty());
        next->setText(findtext::findNextCaption(text));
    }
}

void DrillModule::findRowsNext()
{
    if (m_findRows)
        m_findRows->findNext();
}

void DrillModule::openFindText(QTextEdit *target, const QString &initialText)
{
    // One dialog serves all the text windows, so the target has to be set at each opening, before
    // it is shown.
    if (!m_findText) {
        m_findText = new FindTextDialog(&m_textHistory, m_context->services.prompts, m_context->window);
        m_keys->closeOnEscape(m_findText);
    }
    m_findText->setTarget(target);
    m_findText->setInitialText(initialText);
    m_findText->show();
}

void DrillModule::findTextNext()
{
    if (m_findText)
        m_findText->findNext();
}

void DrillModule::attachFindCommands()
{
    // May run more than once: the search for an existing NFindStr or NFind child keeps a widget
    // from getting its commands twice.
    if (QWidget *list = m_views->dictionaryList();
        list && !list->findChild<QAction *>(QStringLiteral("NFindStr"))) {
        auto *find = new QAction(QStringLiteral("Найти..."), list);
        find->setObjectName(QStringLiteral("NFindStr"));
        find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
        find->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(find, &QAction::triggered, list, [this] { openFindRows(); });
        auto *next = new QAction(QStringLiteral("Найти далее"), list);
        next->setObjectName(QStringLiteral("NFindStrNext"));
        next->setShortcut(Qt::Key_F3);
        next->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(next, &QAction::triggered, list, [this] { findRowsNext(); });
        list->addActions({ find, next });
        // Comes after both actions exist: it finds the new one by name and disables it until there
        // is a search text.
        refreshFindNext();
    }
    const QList<QTextEdit *> edits = m_views->textViews();
    for (QTextEdit *edit : edits) {
        if (edit->findChild<QAction *>(QStringLiteral("NFind")))
            continue;
        auto *find = new QAction(QStringLiteral("Найти..."), edit);
        find->setObjectName(QStringLiteral("NFind"));
        find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
        find->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(find, &QAction::triggered, edit, [this, edit] { openFindText(edit); });
        auto *next = new QAction(QStringLiteral("Найти далее"), edit);
        next->setObjectName(QStringLiteral("NFindNext"));
        next->setShortcut(Qt::Key_F3);
        next->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(next, &QAction::triggered, edit, [this] { findTextNext(); });
        edit->addAction(find);
        edit->addAction(next);
    }
}

void DrillModule::installGrid()
{
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("Splitter5"));
    // Neither the grid nor the input window can be dragged down to nothing.
    m_splitter->setChildrenCollapsible(false);
    // The stored width follows the user's drag; while the grid is hidden its own width is not what
    // the user chose, so the stored one stays.
    QObject::connect(m_splitter, &QSplitter::splitterMoved, m_splitter, [this] {
        if (m_grid && m_grid->isVisible())
            m_drill->setWidth(m_grid->width());
    });

    m_input = m_inputs->inputWindow();
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelEd0"));
    auto *box = new QHBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_splitter);
    // The input window enters the splitter only when this succeeds; applySide and ensureGrid test
    // for that with indexOf.
    if (m_inputs->moveInputInto(panel)) {
        m_splitter->addWidget(m_input);
        // The handler is told which window got the key, and digits pick a position in the input
        // window alone.
        m_inputs->addKeyHandler(InputWindows::KeyPriority::Drill, [this](QTextEdit *window, QKeyEvent *key) {
            return window == m_input && pickByDigit(m_drill, key);
        });
    } else {
        // No typing page: the grid still exists for the drill's commands.
        panel->setParent(m_context->window);
        panel->hide();
    }
}

// The grid, made when it is first needed: a table of eleven rows costs a few milliseconds and a
// couple of hundred kilobytes that a pupil who never opens the drill should not pay at start.
ChoiceGrid *DrillModule::ensureGrid()
{
    if (m_grid)
        return m_grid;
    m_grid = new ChoiceGrid(m_drill);
    m_grid->setProperty("schemeRole", QStringLiteral("choiceGrid"));
    // A splitter shows what is added to it unless the widget was hidden explicitly, so this comes
    // before insertWidget, which also becomes the point where the grid gets its parent. applyShown
    // decides when it appears.
    m_grid->hide();
    QObject::connect(m_grid, &ChoiceGrid::positionClicked, m_grid, [this](int p) { onClicked(p); });
    if (Appearance *appearance = m_context->find<Appearance>()) {
        m_grid->setDarkScheme(appearance->dark());
        QObject::connect(appearance, &Appearance::darkChanged, m_grid, &ChoiceGrid::setDarkScheme);
    }
    m_grid->setMinimumWidth(20);
    // False when the input window could not be moved; the grid is then alone in the splitter and
    // goes to index 0.
    const bool besideInput = m_input && m_splitter->indexOf(m_input) >= 0;
    m_splitter->insertWidget(besideInput && m_drill->side() == TranslationDrill::Right ? 1 : 0, m_grid);
    if (besideInput) {
        // When the window is resized the input window takes the difference and the grid keeps its
        // width.
        m_splitter->setStretchFactor(m_splitter->indexOf(m_input), 1);
        m_splitter->setStretchFactor(m_splitter->indexOf(m_grid), 0);
    }

    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *left = new QAction(QStringLiteral("Таблица с &левой стороны"), m_grid);
    left->setObjectName(QStringLiteral("N149"));
    QObject::connect(
        left, &QAction::triggered, m_drill, [this] { m_drill->setSide(TranslationDrill::Left); });
    auto *right = new QAction(QStringLiteral("Таблица с &правой стороны"), m_grid);
    right->setObjectName(QStringLiteral("N150"));
    QObject::connect(
        right, &QAction::triggered, m_drill, [this] { m_drill->setSide(TranslationDrill::Right); });
    auto *font = new QAction(QStringLiteral("&Шрифт текста"), m_grid);
    font->setObjectName(QStringLiteral("N137"));
    QObject::connect(font, &QAction::triggered, m_grid, [this] {
        if (!m_grid->hasFocus())
            return;
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, m_grid->font(), m_grid);
        if (!ok)
            return;
        m_grid->setFont(f);
        // Row heights do not follow setFont, and refresh gives each cell its own copy of the font,
        // so both have to run.
        m_grid->measureRows();
        m_grid->refresh();
    });
    auto *colour = new QAction(QStringLiteral("&Цвет фона..."), m_grid);
    QObject::connect(colour, &QAction::triggered, m_grid, [this] {
        const QColor c = QColorDialog::getColor(m_grid->palette().color(QPalette::Base), m_grid);
        if (!c.isValid())
            return;
        QPalette p = m_grid->palette();
        p.setColor(QPalette::Base, c);
        // The palette change reaches ChoiceGrid::changeEvent, which refreshes the cells.
        m_grid->setPalette(p);
    });
    m_grid->addActions({ left, right, font, colour });

    // The scheme's colours come with the polish; the stored look goes over them.
    m_grid->ensurePolished();
    // m_gridLook is emptied as it is applied. m_grid is already set, so applyGridLook paints the
    // grid and does not store the look again.
    if (m_gridLook)
        applyGridLook(*std::exchange(m_gridLook, std::nullopt));
    m_grid->refresh();
    return m_grid;
}

void DrillModule::applyGridLook(const FontGroup &look)
{
    // Kept for ensureGrid, so loading the settings does not make the grid.
    if (!m_grid) {
        m_gridLook = look;
        return;
    }
    m_grid->setFont(look.font);
    QPalette p = m_grid->palette();
    if (look.text.isValid())
        p.setColor(QPalette::Text, look.text);
    if (look.background.isValid())
        p.setColor(QPalette::Base, look.background);
    m_grid->setPalette(p);
    m_grid->measureRows();
    m_grid->refresh();
}

void DrillModule::buildActions()
{
    QWidget *owner = m_input;
    StatusLine *status = m_context->status;

    auto *separator = new QAction(owner);
    separator->setSeparator(true);
    owner->addAction(separator);

    m_toggle = new QAction(QStringLiteral("Выбрать правильный перевод  [F12]"), owner);
    m_toggle->setObjectName(drill::ids::ChooseTranslation);
    m_toggle->setCheckable(true);
    // triggered comes from the user or from trigger(), not from setChecked, so applyShown can set
    // the check mark without calling toggleGrid again.
    QObject::connect(m_toggle, &QAction::triggered, m_drill, [this] { toggleGrid(); });
    owner->addAction(m_toggle);
    // The presets switch the drill through it.
    m_context->actions->adopt(nullptr, m_toggle);

    auto *positions = new QMenu(QStringLiteral("&Позиция правильного перевода"), owner);
    positions->menuAction()->setObjectName(QStringLiteral("N144"));
    for (int p = 0; p < TranslationDrill::Positions; ++p) {
        auto *a = new QAction(QString::number(p), owner);
        a->setObjectName(QLatin1String(positionNames[p]));
        // Ctrl+0 to Ctrl+9 work whichever window of the program is active; applyShown disables
        // them while the grid is hidden.
        a->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(p)));
        a->setShortcutContext(Qt::ApplicationShortcut);
        QObject::connect(a, &QAction::triggered, m_drill, [this, p] { m_drill->choose(p); });
        positions->addAction(a);
        m_positionActions.append(a);
    }
    auto *dontKnow = new QAction(QStringLiteral("Не знаю"), owner);
    dontKnow->setObjectName(QStringLiteral("N147"));
    dontKnow->setShortcut(QKeySequence(QStringLiteral("Ctrl+-")));
    dontKnow->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(dontKnow, &QAction::triggered, m_drill, [this] { m_drill->dontKnow(); });
    positions->addAction(dontKnow);
    m_positionActions.append(dontKnow);
    owner->addAction(positions->menuAction());

    auto *settings = new QMenu(QStringLiteral("&Настройки для перевода"), owner);
    struct OptionItem
    {
        TranslationDrill::Option option;
        const char *name;
        const char *caption;
        const char *shortcut;
    };
    const OptionItem items[] = {
        { TranslationDrill::DigitsPick, "N091", "Выбрать позицию перевода цифрами 0..9", "Shift+F9" },
        { TranslationDrill::FromTranslatedWords, "N184",
            "Варианты перевода брать из списка переведенных слов", "Shift+F10" },
        { TranslationDrill::ErrorsAsSlowest, "N02",
            "Ошибки перевода считать набранными с минимальной скоростью", "" },
        { TranslationDrill::SpeakOnPick, drill::ids::SpeakOnPick.data(), "Озвучить при выборе позиции перевода",
            "Ctrl+F12" },
    };
    for (const OptionItem &item : items) {
        auto *a = new QAction(QString::fromUtf8(item.caption), owner);
        a->setObjectName(QLatin1String(item.name));
        a->setCheckable(true);
        a->setChecked(m_drill->isOn(item.option));
        if (*item.shortcut) {
            a->setShortcut(QKeySequence(QLatin1String(item.shortcut)));
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        // Copied, because item lives only for the loop while the lambdas below run much later.
        const TranslationDrill::Option o = item.option;
        // A user's click is announced; a change coming from the settings reaches the check mark
        // through optionChanged and stays silent, as setChecked emits no triggered.
        QObject::connect(a, &QAction::triggered, m_drill, [this, o, a, status](bool on) {
            m_drill->setOn(o, on);
            if (status)
                status->announceOption(a->text(), on);
        });
        QObject::connect(
            m_drill, &TranslationDrill::optionChanged, a, [a, o](TranslationDrill::Option changed, bool on) {
                if (changed == o)
                    a->setChecked(on);
            });
        // Indexed by option, not by loop order, so toggleGrid can reach the speaking command.
        m_optionActions[item.option] = a;
        if (item.option != TranslationDrill::SpeakOnPick)
            settings->addAction(a);
    }
    owner->addAction(settings->menuAction());

    // "Озвучить при выборе позиции перевода" stands in the main sound menu, its twin in this menu.
    QAction *speak = m_optionActions[TranslationDrill::SpeakOnPick];
    QMenu *sound = m_context->actions->menu(speech::ids::SoundMenu);
    if (sound)
        m_context->actions->adopt(sound, speak);
    else
        owner->addAction(speak);
    m_speakTwin = new QAction(speak->text(), owner);
    m_speakTwin->setObjectName(QStringLiteral("N153"));
    m_speakTwin->setCheckable(true);
    m_speakTwin->setChecked(speak->isChecked());
    // The two stay equal: a click on the twin triggers speak, which does the work, and speak's
    // toggled sets the twin. After its own click the twin is already in the right state, so that
    // setChecked changes nothing and no loop starts.
    QObject::connect(speak, &QAction::toggled, m_speakTwin, &QAction::setChecked);
    QObject::connect(m_speakTwin, &QAction::triggered, speak, [speak] { speak->trigger(); });
    owner->addAction(m_speakTwin);

    auto *toErrors = new QAction(QStringLiteral("Выделенное в ошибки перевода"), owner);
    toErrors->setObjectName(QStringLiteral("N151"));
    toErrors->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+-")));
    toErrors->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(toErrors, &QAction::triggered, m_drill, [this] { selectionToErrors(); });
    owner->addAction(toErrors);

    // Puts the commands into the starting state: the drill is hidden, so the position commands go
    // off and no grid is made.
    applyShown();
}

void DrillModule::applyShown()
{
    const bool shown = m_drill->choiceShown();
    if (m_toggle)
        m_toggle->setChecked(shown);
    for (QAction *a : std::as_const(m_positionActions))
        a->setEnabled(shown);
    // A grid that was never made needs no hiding; ensureGrid here would make it at start.
    if (!shown && !m_grid)
        return;
    ensureGrid()->setVisible(shown);
    if (shown) {
        applySide();
        const int total = m_splitter->width();
        const int width = qMax(20, m_drill->width());
        // A splitter 800 wide and a stored width of 247 give 247 and 553, swapped when the grid is
        // on the right. In a splitter 200 wide the input window still asks for 35, and QSplitter
        // shares out the real space in proportion.
        QList<int> sizes = { width, qMax(35, total - width) };
        if (m_splitter->indexOf(m_grid) != 0)
            std::swap(sizes[0], sizes[1]);
        m_splitter->setSizes(sizes);
    }
}

void DrillModule::applySide()
{
    // There is nothing to arrange until both grid and input window are in the splitter; ensureGrid
    // picks the side itself when it makes the grid.
    if (!m_grid || !m_splitter || !m_input || m_splitter->indexOf(m_input) < 0)
        return;
    const int at = m_drill->side() == TranslationDrill::Right ? 1 : 0;
    // insertWidget moves a widget that is already in the splitter. Stretch factors go by index, so
    // they are set after the move.
    if (m_splitter->indexOf(m_grid) != at)
        m_splitter->insertWidget(at, m_grid);
    m_splitter->setStretchFactor(m_splitter->indexOf(m_input), 1);
    m_splitter->setStretchFactor(m_splitter->indexOf(m_grid), 0);
}

void DrillModule::toggleGrid()
{
    if (!m_drill->choiceShown()) {
        WordSounds *sounds = m_context->find<WordSounds>();
        // Without WordSounds the speaking before typing counts as already on, so the call through
        // sounds below is reached only when it exists.
        const TranslationDrill::OpeningNeeds needs
            = m_drill->openingNeeds(!sounds || sounds->isOn(WordSounds::BeforeTyping));
        if (needs.speakBeforeTyping)
            sounds->setOption(WordSounds::BeforeTyping, true);
        // Through its command, so that the status line announces it.
        if (needs.speakOnPick)
            m_optionActions[TranslationDrill::SpeakOnPick]->trigger();
        // The grid is still hidden here, so this makes showEvent measure the rows when open brings
        // it up.
        ensureGrid()->measureRows();
        m_drill->open(m_session->currentWord, m_session->options().hidden);
    } else {
        // The width has to be read now, as a hidden grid gives -1.
        m_drill->close(gridWidthOnScreen());
    }
    m_input->update();
}

int DrillModule::gridWidthOnScreen() const
{
    // isVisible is also false while the page around the grid is hidden; -1 then makes the callers
    // keep to the stored width.
    return m_grid && m_grid->isVisible() ? m_grid->width() : -1;
}

void DrillModule::onWordHighlighted(const QString &word, int start)
{
    // A hidden grid costs no dictionary search; toggleGrid fills it for the current word when it
    // opens.
    if (!m_drill->choiceShown()) {
        m_drill->clearRows();
        return;
    }
    // The heading follows the hidden-text mode even when the highlight is only redrawn for it.
    m_drill->setHiddenText(m_session->options().hidden);
    // A redraw of the same highlight (colour scheme, font, hidden text) keeps the rows and the answer.
    if (word == m_filledWord && start == m_filledStart)
        return;
    // Word and place together identify the highlight: "the" at 0 and "the" at 15 are two
    // questions, each with new rows.
    m_filledWord = word;
    m_filledStart = start;
    m_drill->fillFor(word);
}

void DrillModule::onClicked(int position)
{
    // onRowWord is called from inside choose and is passed this flag, so it has to be set around
    // the call.
    m_clicking = true;
    m_drill->choose(position);
    m_clicking = false;
    // The click also selected the row, and the selection colours would hide the red or yellow of
    // the answer.
    m_grid->clearSelection();
    m_grid->refresh();
    // Typing can go on at once after a click, provided the input window is on the current page.
    if (m_input && m_input->isVisible() && m_context->pages
        && m_context->pages->currentPage() == Page::Execution)
        m_input->setFocus();
}

void DrillModule::onRightPicked(const QString &word)
{
    if (m_drill->isOn(TranslationDrill::SpeakOnPick)) {
        if (WordSpeaker *speaker = m_context->find<WordSpeaker>())
            speaker->speakWord(word, { false, false });
    }
    TranslationPanel *panel = m_context->find<TranslationPanel>();
    // A lower panel under 20 high counts as closed: at 12 the short-translation line is used even
    // though the panel is shown.
    const bool panelOnScreen = panel && panel->isShown() && m_context->lowerPanel
        && m_context->lowerPanel->lowerPanelHeight() >= 20;
    if (!panelOnScreen) {
        // The short-translation line shows the selected row of the short dictionary.
        if (auto *dictionary = m_context->find<ShortDictionary>())
            dictionary->findShortTranslation(word, false);
    }
    // The picture window follows the answer.
    if (panel)
        panel->showPictureOfSelectedRow();
}

void DrillModule::onRowWord(const QString &word, bool clicked)
{
    TranslationPanel *panel = m_context->find<TranslationPanel>();
    if (!panel)
        return;
    // A phrase is looked up word by word: "look  after" gives "look" and "after", the double space
    // adding no empty part.
    const QStringList parts
        = wordtext::stripSoundPunctuation(word).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        panel->dictionary().showTranslation(part, true);
    // A mouse pick is spoken by the panel's option alone, a pick by key also by the drill's. The
    // whole phrase is said once, after the lookups.
    const bool speak = panel->isOn(TranslationPanel::SpeakAfterTranslation)
        || (!clicked && m_drill->isOn(TranslationDrill::SpeakOnPick));
    // Said as the panel says a word it has just translated: option 5 does not show its card again.
    if (speak)
        panel->speakWord(word, true);
}

void DrillModule::selectionToErrors()
{
    // Only the windows that show words to learn: the typing windows, the description, the translation
    // windows and the abbreviations.
    auto *edit = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    if (!edit)
        return;
    const bool listed = edit == m_inputs->inputWindow() || edit == m_inputs->hintWindow()
        || edit == m_description || m_views->wordViews().contains(edit);
    if (!listed)
        return;
    const QString text = edit->textCursor().selectedText().trimmed();
    // Weighed like a wrong answer, as one text. The word speeds are passed along too when the grid
    // is shown and ErrorsAsSlowest is on.
    if (!text.isEmpty())
        m_drill->recordResult(text, false);
}

void DrillModule::declareSettings(SettingsTable &table)
{
    TranslationDrill *drill = m_drill;
    table.add(SettingsBlock(QStringLiteral("drill.keys")).after({ QStringLiteral("translation.panel") })
                  .integer(
                      SelPer, QStringLiteral("SelPerWidth"), TranslationDrill::DefaultWidth,
                      [this] {
                          // The width on screen wins, since the splitter can change it without a
                          // drag.
                          const int onScreen = gridWidthOnScreen();
                          return onScreen >= 0 ? onScreen : m_drill->width();
                      },
                      [drill](int w) { drill->setWidth(w); })
                  .flag(
                      SelPer, QStringLiteral("SelPerSHOW"), false, [drill] { return drill->choiceShown(); },
                      [this](bool on) {
                          if (on)
                              ensureGrid()->measureRows();
                          m_drill->setShown(on);
                      })
                  .flag(
                      SelPer, QStringLiteral("SelPer09"), true,
                      [drill] { return drill->isOn(TranslationDrill::DigitsPick); },
                      [drill](bool on) { drill->setOn(TranslationDrill::DigitsPick, on); })
                  .flag(
                      SelPer, QStringLiteral("SelVarPer"), true,
                      [drill] { return drill->isOn(TranslationDrill::FromTranslatedWords); },
                      [drill](bool on) { drill->setOn(TranslationDrill::FromTranslatedWords, on); })
                  .flag(
                      SelPer, QStringLiteral("NoPerV0"), true,
                      [drill] { return drill->isOn(TranslationDrill::ErrorsAsSlowest); },
                      [drill](bool on) { drill->setOn(TranslationDrill::ErrorsAsSlowest, on); }));
    table.add(SettingsBlock(QStringLiteral("drill.side")).after({ QStringLiteral("session.underline") })
                  .integer(
                      SelPer, QStringLiteral("SelPerAlign"), TranslationDrill::Left,
                      [drill] { return int(drill->side()); },
                      [drill](int side) {
                          // Only 4 gives the right side; 3 and any other number in the settings
                          // give the left.
                          drill->setSide(side == TranslationDrill::Right ? TranslationDrill::Right
                                                                         : TranslationDrill::Left);
                      }));
    table.add(SettingsBlock(QStringLiteral("drill.sound")).after({ QStringLiteral("speech.sound") })
                  .flag(
                      QStringLiteral("SOUND"), QStringLiteral("SoundTranslSel"), false,
                      [drill] { return drill->isOn(TranslationDrill::SpeakOnPick); },
                      [drill](bool on) { drill->setOn(TranslationDrill::SpeakOnPick, on); }));
    // The histories live in the module, so they are saved and loaded even when no find dialog has
    // been made.
    table.add(SettingsBlock(QStringLiteral("drill.findHistories")).after({ QStringLiteral("speech.voices") })
                  .listFile(
                      QStringLiteral("FormFind.rh"), [this] { return m_textHistory.entries(); },
                      [this](const QStringList &l) { m_textHistory.setEntries(l); })
                  .listFile(
                      QStringLiteral("FormFindStr.rh"), [this] { return m_rowsHistory.entries(); },
                      [this](const QStringList &l) { m_rowsHistory.setEntries(l); }));
    const FontGroupDefaults defaults { QStringLiteral("MS Sans Serif"), -12, 9, -2147483640,
        QStringLiteral("COLOR"), -2147483643 };
    table.add(SettingsBlock(QStringLiteral("drill.font")).after({ QStringLiteral("gymnastics.show") })
                  .fontGroup(
                      SelPer, defaults, true,
                      [this] {
                          // The stored look is handed back as it is, so a grid never opened is not
                          // made just for saving.
                          if (!m_grid && m_gridLook)
                              return *m_gridLook;
                          FontGroup g;
                          // With neither grid nor stored look, the grid is made here to learn its
                          // font and colours.
                          g.font = ensureGrid()->font();
                          g.text = m_grid->palette().color(QPalette::Text);
                          g.background = m_grid->palette().color(QPalette::Base);
                          return g;
                      },
                      [this](const FontGroup &g) { applyGridLook(g); }));
}
