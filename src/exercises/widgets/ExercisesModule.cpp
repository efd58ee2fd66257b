/*
 * Assembles the exercise part of the program. build creates the catalogue, the selection, the text
 * options and the page, publishes them except for the page, and ties page and selection together
 * in both directions. connect then reaches for objects that other modules provide, and
 * declareSettings describes how the choice, the options and the description font are stored. Both
 * use pointers set in build, so build has to run first.
 */
#include "exercises/widgets/ExercisesModule.h"

#include "appearance/Appearance.h"
#include "exercises/ExerciseCatalogue.h"
#include "exercises/ExerciseSelection.h"
#include "exercises/TextOptions.h"
#include "exercises/widgets/ExercisePage.h"
#include "exercises/widgets/ParagraphOptions.h"
#include "frame/AppContext.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Shell.h"
#include "platform/Shell.h"
#include "session/SessionIds.h"
#include "settings/SettingsTable.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QTextBrowser>

namespace {

// Shared by the rows of several settings blocks below, so a key must be unique across those blocks
// and not just within its own.
const QString Upr = QStringLiteral("UPR");
const QString UprFont = QStringLiteral("UPR_FONT");

void applyDescriptionFont(QTextBrowser *description, const FontGroup &group)
{
    description->setFont(group.font);
    // Changes a copy of the current palette, so the other roles stay, among them the link colour
    // that ExercisePage reads for addresses. The page also takes the family and size for a newly
    // read description from the font set here.
    QPalette p = description->palette();
    p.setColor(QPalette::Base, group.background);
    p.setColor(QPalette::Text, group.text);
    description->setPalette(p);
}

} // namespace

// Defined here and not in the header, because the unique_ptr needs the complete ExerciseCatalogue
// to delete it and the header only declares that class.
ExercisesModule::ExercisesModule() = default;
ExercisesModule::~ExercisesModule() = default;

QTextEdit *ExercisesModule::descriptionWindow() const
{
    // Valid only after build, as m_page is null until then.
    return m_page->descriptionWindow();
}

void ExercisesModule::build(AppContext &context)
{
    // Kept for declareSettings, which gets no context of its own.
    m_context = &context;
    m_catalogue = std::make_unique<ExerciseCatalogue>(context.services.folder);
    // The captions must be there before the page is made, as its constructor fills the list from
    // them.
    m_catalogue->loadCaptions();
    context.publish(m_catalogue.get());
    // The selection and the options belong to the window as its children, while the catalogue
    // belongs to this module. The page holds a plain pointer to the catalogue.
    m_selection = new ExerciseSelection(context.window);
    context.publish(m_selection);
    m_options = new TextOptions(context.window);
    context.publish(m_options);

    m_page = new ExercisePage(m_catalogue.get());
    context.pages->addPage(Page::Exercise, m_page,
        { QStringLiteral("Упражнения"), QStringLiteral("ToolButton6"), QStringLiteral("N10"), QStringLiteral("F2") });
    // The explicit type publishes the module as its interface, so users of the description window
    // need not know this class. It follows the creation of the page because descriptionWindow goes
    // through m_page.
    context.publish<DescriptionWindow>(this);
    m_paragraphOptions = new ParagraphOptions(*m_options, *context.services.prompts, m_page);
    m_page->setParagraphOptions(m_paragraphOptions);

    ExercisePage *page = m_page;
    ExerciseSelection *selection = m_selection;
    // descriptionText reads a description that is still due, so a start works even if the page was
    // never shown. With nothing chosen the index sent is -1.
    QObject::connect(page, &ExercisePage::startRequested, selection,
        [page, selection] { selection->requestStart(page->selectedIndex(), page->descriptionText()); });
    // The page connected its own handler in its constructor, so the description is already marked
    // as due when the selection hears of the change. If the user picks entry 4, the selection is
    // set to 4, and an answering indexChanged(4) finds the page already there and stops.
    QObject::connect(page->list(), &QComboBox::currentIndexChanged, selection, [page, selection] {
        if (selection->index() != page->selectedIndex())
            selection->setIndex(page->selectedIndex());
    });
    QObject::connect(selection, &ExerciseSelection::indexChanged, page, [page](int index) {
        // A negative index is passed on even when the page already has none, so that the
        // description is refreshed. No echo follows, because setSelectedIndex blocks the list's
        // signal in that case.
        if (page->selectedIndex() != index || index < 0)
            page->setSelectedIndex(index);
    });
    QObject::connect(selection, &ExerciseSelection::runningChanged, page, &ExercisePage::setRunning);
    // The context is captured by reference here and in the lambdas below, so it must outlive the
    // objects that hold these connections.
    QObject::connect(page, &ExercisePage::linkActivated, page,
        [&context](const QUrl &url) { context.services.shell->openLink(url.toString()); });
    QObject::connect(page, &ExercisePage::executionPageRequested, page,
        [&context] { context.pages->showPage(Page::Execution); });
    context.pages->onPageShown([page, selection](Page shown) {
        if (shown == Page::Exercise)
            page->setRunning(selection->running());
    });
    // Has to follow the connections, through which the selection reaches the page. Filling the
    // list has made its first entry current, although nothing is chosen yet.
    selection->setIndex(-1);

    // "3. Вид" → "Текст упражнения" with the repetition sub-menu.
    ActionRegistry *actions = context.actions;
    QMenu *view = actions->menu(MenuId::View);
    QMenu *textMenu = actions->addMenu(view, QStringLiteral("NText"), QStringLiteral("Текст упражнения"));
    for (QAction *a : { m_options->wordOrderAction(), m_options->caseAction(), m_options->punctuationAction(),
             m_options->bracketSkippingAction(), m_options->autoShuffleAction(), m_options->shuffleAction(),
             m_options->wholeParagraphAction(), m_options->autoAdvanceAction() })
        actions->adopt(textMenu, a);
    QMenu *repeat = actions->addMenu(textMenu, QStringLiteral("NRepeat"), TextOptions::repetitionMenuTitle());
    for (QAction *a : m_options->repeatGroup()->actions())
        actions->adopt(repeat, a);
    // The step to the next count is a command and not one of the exclusive counts, so it is added
    // apart from the group.
    actions->adopt(repeat, m_options->repeatNextAction());
    QObject::connect(m_options, &TextOptions::statusText, context.window,
        [&context](const QString &text) { context.status->setStatusText(text); });
}

void ExercisesModule::connect(AppContext &context)
{
    // "Показывать текст по окончанию ввода слов…" belongs to the hint window's options.
    const QAction *showAtEnd = context.actions->action(session::ids::ShowAtLineEnd);
    // qFatal ends the program at once with the name of the action, instead of a null pointer being
    // used later when the option is asked for.
    if (!showAtEnd)
        qFatal(
            "ExercisesModule: the typing session's action %s is missing", session::ids::ShowAtLineEnd.data());
    // Hands over a question and not a value, so the answer is the state of the action at the
    // moment it is needed.
    m_paragraphOptions->setShowAtLineEnd([showAtEnd] { return showAtEnd->isChecked(); });

    Appearance &appearance = context.get<Appearance>();
    QTextBrowser *description = m_page->descriptionWindow();
    // fontChanged reports only later changes, so the present font is applied once by hand.
    applyDescriptionFont(description, appearance.font(Appearance::Window::Description));
    QObject::connect(&appearance, &Appearance::fontChanged, description,
        [description, &appearance](Appearance::Window w) {
            if (w == Appearance::Window::Description)
                applyDescriptionFont(description, appearance.font(w));
        });
}

void ExercisesModule::declareSettings(SettingsTable &table)
{
    ExerciseSelection *selection = m_selection;
    TextOptions *o = m_options;
    // VYBR holds the zero-based index: 0 is exercise 1, 97 is exercise 98 and -1 means no choice.
    table.add(SettingsBlock(QStringLiteral("exercises.selection")).after({ QStringLiteral("shell.window") })
                  .integer(Upr, QStringLiteral("VYBR"), 1, [selection] { return selection->index(); },
                      [selection](int index) { selection->setIndex(index); })
                  .onFirstRun([selection](const SettingsFiles &) { selection->setIndex(-1); }));

    // Both functions capture the action pointer by value, so they stay valid in the table after
    // this method returns. Writing through setChecked makes a loaded value travel the same way as
    // a click, with the signals of TextOptions.
    auto action = [](QAction *a) {
        return std::make_pair([a] { return a->isChecked(); }, [a](bool on) { a->setChecked(on); });
    };
    auto flagRow = [&action](SettingsBlock &b, const QString &key, bool defaultValue, QAction *a) {
        auto [get, set] = action(a);
        b.flag(Upr, key, defaultValue, get, set);
    };

    SettingsBlock paragraphs(QStringLiteral("exercises.paragraphs"));
    paragraphs.after({ QStringLiteral("stats.rows") });
    flagRow(paragraphs, QStringLiteral("UTTER_CRASH"), false, o->wholeParagraphAction());
    flagRow(paragraphs, QStringLiteral("AUTO_UTTER_CRASH"), false, o->autoAdvanceAction());
    flagRow(paragraphs, QStringLiteral("IWORD"), false, o->wordOrderAction());
    // Auto-shuffle is not stored; loading the word order switches it off.
    paragraphs.onLoad([o](const SettingsReader &, const SettingsFiles &) { o->autoShuffleAction()->setChecked(false); });
    // The block is moved into the table, so its rows and handlers have to be complete by now.
    table.add(std::move(paragraphs));

    SettingsBlock brackets(QStringLiteral("exercises.brackets"));
    brackets.after({ QStringLiteral("exercises.paragraphs") });
    flagRow(brackets, QStringLiteral("NoWORDsk"), false, o->bracketSkippingAction());
    table.add(std::move(brackets));

    SettingsBlock judging(QStringLiteral("exercises.judging"));
    judging.after({ QStringLiteral("session.errorSound") });
    flagRow(judging, QStringLiteral("RWORD"), false, o->caseAction());
    // The one flag here that is on by default.
    flagRow(judging, QStringLiteral("USMP"), true, o->punctuationAction());
    table.add(std::move(judging));

    Appearance *appearance = &m_context->get<Appearance>();
    // Loading writes to Appearance and not to the browser, which follows through the fontChanged
    // handler made in connect.
    table.add(SettingsBlock(QStringLiteral("exercises.descriptionFont")).after({ QStringLiteral("session.hintFont") })
                  .fontGroup(UprFont, Appearance::defaults(Appearance::Window::Description), false,
                      [appearance] { return appearance->font(Appearance::Window::Description); },
                      [appearance](const FontGroup &g) { appearance->setFont(Appearance::Window::Description, g); }));
}
