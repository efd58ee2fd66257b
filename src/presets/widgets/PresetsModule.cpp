/*
 * Fills the presets menu from a table and adds the light and dark scheme commands, then carries
 * out either choice by working other features' actions and looks. build() must run before
 * connect(): it creates the actions, while connect() fetches the option owners that applyPreset()
 * and chooseScheme() use once a command is triggered. A preset travels as an index into
 * presets::table(), is turned into ports for the options, and presets::applyPreset() works on
 * those ports. A scheme choice goes to Appearance, whose state is then read back for the check
 * marks and for recolouring the text already in the windows.
 */
#include "presets/widgets/PresetsModule.h"

#include "appearance/Appearance.h"
#include "drill/DrillIds.h"
#include "eyesfree/EyesFreeIds.h"
#include "exercises/TextOptions.h"
#include "frame/AppContext.h"
#include "frame/WordServices.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Shell.h"
#include "frame/widgets/TextWindows.h"
#include "frame/widgets/TranslationViews.h"
#include "presets/QuickPresets.h"
#include "session/HintStyle.h"
#include "session/SessionIds.h"
#include "session/TypingSession.h"
#include "speech/SpeechIds.h"
#include "speech/WordSounds.h"
#include "translation/TranslationIds.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

namespace {

// One text for both places that show it, the scheme submenu and the description window's context
// menu.
QString schemeInformation()
{
    return QStringLiteral("! Цвета тем будут по окну ввода текста");
}

// An option as its own command switches it: its state, and its command run.
presets::OptionPort portOf(QAction *action)
{
    // A missing command gives a port with both functions empty; applyPreset() tests flip before
    // replacing isOn, so such a port stays wholly empty.
    if (!action)
        return {};
    // trigger() emits triggered as a click does, so handlers connected to that signal run;
    // setChecked() would not emit it. The lambdas hold the bare pointer, so the action must
    // outlive the port.
    return { [action] { return action->isChecked(); }, [action] { action->trigger(); } };
}

} // namespace

// Works only after build() has stored the context, and needs its action registry to be present.
// Callers take a null result as a command that is not there and do without it.
QAction *PresetsModule::command(QLatin1String id) const
{
    return m_context->actions->action(id);
}

void PresetsModule::build(AppContext &context)
{
    m_context = &context;
    m_inputs = &context.get<InputWindows>();
    m_description = context.get<DescriptionWindow>().descriptionWindow();
    // Without a registry no action is made and m_light stays null, which connect() takes as the
    // sign to leave the scheme marks alone.
    if (!context.actions)
        return;
    QMenu *menu = context.actions->menu(MenuId::Presets);
    const QList<presets::Preset> &table = presets::table();
    for (int i = 0; i < table.size(); ++i) {
        if (table[i].separatorBefore)
            menu->addSeparator();
        // Ids count from 1 while the table counts from 0: the entry at i = 0 becomes NPreset1, yet
        // its handler calls applyPreset(0). Reordering the table therefore changes which preset an
        // id stands for.
        QAction *a = context.actions->add(menu, QStringLiteral("NPreset%1").arg(i + 1), table[i].caption);
        QObject::connect(a, &QAction::triggered, a, [this, i] { applyPreset(i); });
    }
    context.actions->add(menu, QStringLiteral("NPresetHint"), presets::hintCaption());
    // The eyes-free mode goes with any preset: it stands beside them and no preset switches it.
    if (QAction *eyesFree = command(eyesfree::ids::Mode)) {
        menu->addSeparator();
        context.actions->adopt(menu, eyesFree);
    }
    buildSchemeMenus();
}

void PresetsModule::buildSchemeMenus()
{
    ActionRegistry *actions = m_context->actions;
    QMenu *view = actions->menu(MenuId::View);
    QMenu *schemes = actions->addMenu(view, QStringLiteral("NColorScheme"), QStringLiteral("&Цветовая схема "));
    m_light = actions->add(schemes, QStringLiteral("NSchemeLight"), QStringLiteral("&Светлая"),
        QStringLiteral("Alt+F7"), true);
    m_dark = actions->add(schemes, QStringLiteral("NSchemeDark"), QStringLiteral("&Темная"),
        QStringLiteral("Alt+F8"), true);
    // The exclusive group unchecks one scheme when the other is checked. Triggering the checked
    // one leaves it checked but still emits triggered, so choosing the scheme in use runs
    // chooseScheme() again.
    m_schemeGroup = new QActionGroup(schemes);
    m_schemeGroup->setExclusive(true);
    m_schemeGroup->addAction(m_light);
    m_schemeGroup->addAction(m_dark);
    schemes->addSeparator();
    actions->add(schemes, QStringLiteral("NSchemeInfo"), schemeInformation());
    QObject::connect(m_light, &QAction::triggered, m_light, [this] { chooseScheme(false); });
    QObject::connect(m_dark, &QAction::triggered, m_dark, [this] { chooseScheme(true); });

    // The same commands in the context menus of the typing windows and the description window.
    for (QTextEdit *edit : { m_inputs->inputWindow(), m_inputs->hintWindow() }) {
        // A widget's own actions appear in its context menu only under Qt::ActionsContextMenu, so
        // a window with another policy is passed over.
        if (edit->contextMenuPolicy() != Qt::ActionsContextMenu)
            continue;
        auto *separator = new QAction(edit);
        separator->setSeparator(true);
        edit->addActions({ separator, schemes->menuAction() });
    }
    // The description window may be null, and a context menu policy other than the default is left
    // as it is.
    if (QTextEdit *description = m_description;
        description && description->contextMenuPolicy() == Qt::DefaultContextMenu) {
        description->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(description, &QWidget::customContextMenuRequested, description,
            [this, description](const QPoint &at) {
                // The menu is made afresh for each request and belongs to the caller. popup()
                // returns at once, so WA_DeleteOnClose has to free it; m_light and m_dark survive
                // because the menu does not own them.
                QMenu *menu = description->createStandardContextMenu(at);
                menu->addSeparator();
                menu->addActions({ m_light, m_dark });
                menu->addAction(schemeInformation());
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(description->viewport()->mapToGlobal(at));
            });
    }
}

void PresetsModule::connect(AppContext &context)
{
    m_textOptions = &context.get<TextOptions>();
    m_sounds = &context.get<WordSounds>();
    m_drill = &context.get<TranslationDrillState>();
    m_translationViews = &context.get<TranslationViews>();
    if (!m_light)
        return;
    // The flag loaded at start shows in the marks.
    Appearance *appearance = &context.get<Appearance>();
    QObject::connect(appearance, &Appearance::darkChanged, m_light, [this] { showSchemeMarks(); });
    showSchemeMarks();
}

void PresetsModule::showSchemeMarks()
{
    // setChecked() emits no triggered signal, so correcting the marks does not start another
    // chooseScheme().
    const bool dark = m_context->get<Appearance>().dark();
    m_dark->setChecked(dark);
    m_light->setChecked(!dark);
}

void PresetsModule::applyPreset(int index)
{
    const presets::Preset &preset = presets::table().at(index);
    std::array<presets::OptionPort, presets::OptionCount> ports;
    // Word order is switched on as its check box does it.
    QAction *wordOrder = m_textOptions->wordOrderAction();
    ports[presets::WordOrder] = { [wordOrder] { return wordOrder->isChecked(); },
        [wordOrder] { wordOrder->setChecked(true); } };
    ports[presets::HiddenText] = portOf(command(session::ids::HideHintText));
    ports[presets::ShortTranslation] = portOf(m_sounds->action(WordSounds::ShortTranslation));
    ports[presets::SpeakBefore] = portOf(m_sounds->action(WordSounds::BeforeTyping));
    ports[presets::SpeakAfter] = portOf(m_sounds->action(WordSounds::AfterRight));
    ports[presets::ShortBefore] = portOf(m_sounds->action(WordSounds::ShortBefore));
    ports[presets::ShortAfter] = portOf(m_sounds->action(WordSounds::ShortAfter));
    ports[presets::SpeakOnPick] = portOf(command(drill::ids::SpeakOnPick));
    // The choice mode's command follows its grid: shown means on.
    ports[presets::Choice] = portOf(command(drill::ids::ChooseTranslation));
    // An absent command keeps its empty port. Otherwise only isOn is replaced and flip still
    // triggers the command, so what counts is the grid on screen, not the action's mark.
    if (ports[presets::Choice].flip) {
        const TranslationDrillState *drill = m_drill;
        ports[presets::Choice].isOn = [drill] { return drill->choiceShown(); };
    }
    // The translation panel counts as shown while the lower panel shows it at its minimum or more.
    ports[presets::TranslationPanel] = portOf(command(translation::ids::Translate));
    if (ports[presets::TranslationPanel].flip) {
        const TranslationViews *views = m_translationViews;
        ports[presets::TranslationPanel].isOn = [views] { return views->panelOnScreen(); };
    }
    ports[presets::Picture] = portOf(command(translation::ids::ShowPicture));
    presets::applyPreset(preset, ports);

    // The first word is heard at once instead of after the next one.
    if (m_sounds->isOn(WordSounds::BeforeTyping) || m_sounds->isOn(WordSounds::ShortBefore)) {
        if (QAction *speak = command(speech::ids::SpeakCurrentWord))
            speak->trigger();
    }
    if (m_context->status)
        m_context->status->setStatusText(presets::statusText(preset.caption));
}

void PresetsModule::chooseScheme(bool dark)
{
    // The hint text shows again first.
    if (QAction *hidden = command(session::ids::HideHintText); hidden && hidden->isChecked())
        hidden->trigger();
    Appearance &appearance = m_context->get<Appearance>();
    appearance.chooseScheme(dark);
    // Set here as well as on darkChanged, so the marks are right even when no such signal comes.
    showSchemeMarks();

    // The characters already in the typing windows take the scheme's text colours; carets and
    // selections stay where they are.
    if (auto *session = m_context->find<TypingSession>())
        session->display().paintWholeText(appearance.font(Appearance::Window::Hint).text);
    {
        QTextCursor all(m_inputs->inputWindow()->document());
        // A separate cursor does the selecting, so the window's own one is not used.
        // mergeCharFormat() changes just the foreground set in f and keeps the characters' other
        // properties.
        all.select(QTextCursor::Document);
        QTextCharFormat f;
        f.setForeground(appearance.font(Appearance::Window::Input).text);
        all.mergeCharFormat(f);
    }
    if (auto *style = m_context->find<HintStyle>()) {
        if (m_textOptions->wordOrder())
            style->rehighlight();
    }
}
