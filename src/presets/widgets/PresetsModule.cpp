#include "presets/widgets/PresetsModule.h"

#include "appearance/Appearance.h"
#include "frame/AppContext.h"
#include "frame/WordServices.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Shell.h"
#include "presets/QuickPresets.h"
#include "session/HintStyle.h"
#include "session/TypingSession.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

namespace {

// The options of the presets by the names of their commands, in the order they are applied; the
// word-order option is its check box, the choice mode and the translation panel are read apart.
constexpr const char *optionNames[presets::OptionCount] = {
    "N55", "N188", "N67", "N65", "N66", "N193", "N194", "N152", "N141", "ActionTranslate", "N157",
};

QString schemeInformation()
{
    return QStringLiteral("! Цвета тем будут по окну ввода текста");
}

} // namespace

QAction *PresetsModule::find(const QString &name) const
{
    if (QAction *a = m_context->actions ? m_context->actions->action(name) : nullptr)
        return a;
    return m_context->window ? m_context->window->findChild<QAction *>(name) : nullptr;
}

void PresetsModule::build(AppContext &context)
{
    m_context = &context;
    if (!context.actions)
        return;
    QMenu *menu = context.actions->menu(MenuId::Presets);
    const QList<presets::Preset> &table = presets::table();
    for (int i = 0; i < table.size(); ++i) {
        if (table[i].separatorBefore)
            menu->addSeparator();
        QAction *a = context.actions->add(menu, QStringLiteral("NPreset%1").arg(i + 1), table[i].caption);
        QObject::connect(a, &QAction::triggered, a, [this, i] { applyPreset(i); });
    }
    context.actions->add(menu, QStringLiteral("NPresetHint"), presets::hintCaption());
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
    m_schemeGroup = new QActionGroup(schemes);
    m_schemeGroup->setExclusive(true);
    m_schemeGroup->addAction(m_light);
    m_schemeGroup->addAction(m_dark);
    schemes->addSeparator();
    actions->add(schemes, QStringLiteral("NSchemeInfo"), schemeInformation());
    QObject::connect(m_light, &QAction::triggered, m_light, [this] { chooseScheme(false); });
    QObject::connect(m_dark, &QAction::triggered, m_dark, [this] { chooseScheme(true); });

    // The same commands in the context menus of the typing windows and the description window.
    QWidget *window = m_context->window;
    for (const char *name : { "JvRichEdit0", "JvRichEdit1" }) {
        auto *edit = window->findChild<QTextEdit *>(QLatin1String(name));
        if (!edit || edit->contextMenuPolicy() != Qt::ActionsContextMenu)
            continue;
        auto *separator = new QAction(edit);
        separator->setSeparator(true);
        edit->addActions({ separator, schemes->menuAction() });
    }
    if (auto *description = window->findChild<QTextEdit *>(QStringLiteral("JvRichEditUp1"));
        description && description->contextMenuPolicy() == Qt::DefaultContextMenu) {
        description->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(description, &QWidget::customContextMenuRequested, description,
            [this, description](const QPoint &at) {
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
    if (!m_light)
        return;
    // The flag loaded at start shows in the marks.
    Appearance *appearance = &context.get<Appearance>();
    QObject::connect(appearance, &Appearance::darkChanged, m_light, [this] { showSchemeMarks(); });
    showSchemeMarks();
}

void PresetsModule::showSchemeMarks()
{
    const bool dark = m_context->get<Appearance>().dark();
    m_dark->setChecked(dark);
    m_light->setChecked(!dark);
}

void PresetsModule::applyPreset(int index)
{
    const presets::Preset &preset = presets::table().at(index);
    std::array<presets::OptionPort, presets::OptionCount> ports;
    for (int i = 0; i < presets::OptionCount; ++i) {
        QAction *a = find(QLatin1String(optionNames[i]));
        if (!a)
            continue;
        ports[i] = { [a] { return a->isChecked(); }, [a] { a->trigger(); } };
    }
    // Word order is set through its check box, whose handler does the rest.
    if (auto *box = m_context->window->findChild<QAbstractButton *>(QStringLiteral("CheckBox2"));
        box && box->isEnabled() && ports[presets::WordOrder].flip) {
        QAction *a = find(QLatin1String(optionNames[presets::WordOrder]));
        ports[presets::WordOrder] = { [a] { return a->isChecked(); }, [box] { box->click(); } };
    }
    // The choice mode's command follows its grid: shown means on.
    if (ports[presets::Choice].flip) {
        AppContext *context = m_context;
        ports[presets::Choice].isOn = [context] {
            const TranslationDrillState *drill = context->find<TranslationDrillState>();
            return drill && drill->choiceShown();
        };
    }
    // The translation panel counts as shown while the lower panel shows it at its minimum or more.
    if (ports[presets::TranslationPanel].flip) {
        LowerPanelHost *host = m_context->lowerPanel;
        ports[presets::TranslationPanel].isOn = [host] {
            const QWidget *content = host ? host->lowerPanelContent() : nullptr;
            return content && content->objectName() == u"PanelPerevod"
                && host->lowerPanelHeight() >= LowerPanelHost::MinimumHeight;
        };
    }
    presets::applyPreset(preset, ports);

    // The first word is heard at once instead of after the next one.
    const QAction *before = find(QLatin1String(optionNames[presets::SpeakBefore]));
    const QAction *shortBefore = find(QLatin1String(optionNames[presets::ShortBefore]));
    if ((before && before->isChecked()) || (shortBefore && shortBefore->isChecked())) {
        if (QAction *speak = find(QStringLiteral("F31")))
            speak->trigger();
    }
    if (m_context->status)
        m_context->status->setStatusText(presets::statusText(preset.caption));
}

void PresetsModule::chooseScheme(bool dark)
{
    // The hint text shows again first.
    if (QAction *hidden = find(QLatin1String(optionNames[presets::HiddenText])); hidden && hidden->isChecked())
        hidden->trigger();
    Appearance &appearance = m_context->get<Appearance>();
    appearance.chooseScheme(dark);
    showSchemeMarks();

    // The characters already in the typing windows take the scheme's text colours; carets and
    // selections stay where they are.
    if (auto *session = m_context->find<TypingSession>())
        session->display().paintWholeText(appearance.font(Appearance::Window::Hint).text);
    if (auto *input = m_context->window->findChild<QTextEdit *>(QStringLiteral("JvRichEdit0"))) {
        QTextCursor all(input->document());
        all.select(QTextCursor::Document);
        QTextCharFormat f;
        f.setForeground(appearance.font(Appearance::Window::Input).text);
        all.mergeCharFormat(f);
    }
    if (auto *style = m_context->find<HintStyle>()) {
        const QAction *wordOrder = find(QLatin1String(optionNames[presets::WordOrder]));
        if (wordOrder && wordOrder->isChecked())
            style->rehighlight();
    }
}
