/*
 * Filters key events for the whole application: each one for a widget first goes through the
 * closing rules, which let it pass on, and then F1, F11 and F12 are checked for ownership and
 * consumed. A key may arrive twice, as a ShortcutOverride and as a KeyPress; an owned key is
 * claimed on the first and run on the second. Windows, panels and actions are found by object name
 * at the moment of use, so those names must match the ones set elsewhere.
 */
#include "globalkeys/widgets/GlobalKeyFilter.h"

#include "frame/AppContext.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Shell.h"
#include "globalkeys/GlobalKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Some windows carry the name without the leading "T".
bool namedAs(const QWidget *w, const QString &name)
{
    const QString own = w->objectName();
    // For example, "TFormStat" also matches a window named "FormStat", but not "TFormStatWV".
    return own == name || (name.startsWith(QLatin1Char('T')) && own == QStringView(name).mid(1));
}

QChar typedChar(const QKeyEvent *key)
{
    // Esc is taken from the key code, whatever text the event carries. Other keys count only if
    // they produce exactly one UTF-16 unit; the rest give a null character, which closeOnKey
    // ignores.
    if (key->key() == Qt::Key_Escape)
        return globalkeys::Escape;
    const QString text = key->text();
    return text.size() == 1 ? text.front() : QChar();
}

} // namespace

GlobalKeyFilter::GlobalKeyFilter(AppContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    qApp->installEventFilter(this);
}

GlobalKeyFilter::~GlobalKeyFilter()
{
    qApp->removeEventFilter(this);
}

QWidget *GlobalKeyFilter::shownWindow(const QString &name) const
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->isVisible() && namedAs(w, name))
            return w;
    }
    return nullptr;
}

QTextEdit *GlobalKeyFilter::input()
{
    // Searched for until found, then cached. The QPointer becomes null if the widget is destroyed,
    // which starts the search again.
    if (!m_input && m_context.window)
        m_input = m_context.window->findChild<QTextEdit *>(QStringLiteral("JvRichEdit0"));
    return m_input;
}

QWidget *GlobalKeyFilter::lowerPanelContent(int minimumHeight) const
{
    LowerPanelHost *host = m_context.lowerPanel;
    // Callers pass their own threshold, and a panel lower than that counts as having no content.
    if (!host || host->lowerPanelHeight() < minimumHeight)
        return nullptr;
    return host->lowerPanelContent();
}

bool GlobalKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Key events also pass through non-widget objects such as the native window; skipping those
    // makes the cast to QWidget below valid.
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
        return false;
    if (shownWindow(QStringLiteral("TFormStatWV")))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Runs before the modifier and ownership tests, so the closing rules also see characters typed
    // with Shift.
    closeOnKey(static_cast<QWidget *>(watched), key, type == QEvent::KeyPress);
    // Only the bare key is ours: Shift+F1 goes on to the focused widget.
    if (key->modifiers() != Qt::NoModifier || !ownsKey(key->key()))
        return false;
    // Accepting the override keeps a shortcut of the same key from running; the key press follows.
    if (type == QEvent::ShortcutOverride)
        event->accept();
    else
        runKey(key->key());
    return true;
}

void GlobalKeyFilter::closeOnKey(QWidget *receiver, const QKeyEvent *key, bool keyDown)
{
    const QChar typed = typedChar(key);
    if (typed.isNull())
        return;
    if (typed == globalkeys::Escape) {
        if (QWidget *gymnastics = shownWindow(QStringLiteral("TFormGimPal")))
            gymnastics->close();
    }
    QTextEdit *typing = input();
    // Esc already acts at the override stage, where a shortcut could still take it; other
    // characters wait for the real key press.
    if (QWidget *floating = shownWindow(QStringLiteral("TFormPanelPer"));
        floating && (keyDown || typed == globalkeys::Escape)) {
        auto *option = floating->findChild<QCheckBox *>(QStringLiteral("CheckBoxPPerHideP"));
        // Looks at the block count and the first block only, so a long text is never copied whole.
        // A missing input window counts as blank.
        const auto oneBlankLine = [typing] {
            const QTextDocument *d = typing ? typing->document() : nullptr;
            return !d || (d->blockCount() <= 1 && globalkeys::isOneBlankLine(d->firstBlock().text()));
        };
        // Must come before m_lastTyped is updated below, since the rule compares this character
        // with the previous one. A missing check box counts as switched off.
        if (globalkeys::closesFloatingWindow(typed, option && option->isChecked(), m_lastTyped, oneBlankLine))
            floating->hide();
    }
    // The key reaches the input window first, then its parents: counted once.
    if (keyDown && typing && receiver == typing && typing->hasFocus())
        m_lastTyped = typed;
    if (typed == globalkeys::Escape) {
        // If the override has already closed these windows, the key press that follows finds none
        // of them visible.
        for (const char *name : { "TFormFindStr", "TFormFind", "TFormSAPI" }) {
            if (QWidget *w = shownWindow(QLatin1String(name)))
                w->close();
        }
    }
}

QString GlobalKeyFilter::helpPage() const
{
    // Without a page navigator the page stays at the Screen default, Page::Exercise.
    globalkeys::Screen s;
    s.mainVisible = m_context.window && m_context.window->isVisible();
    if (m_context.pages)
        s.page = m_context.pages->currentPage();
    if (auto *tabs = m_context.window ? m_context.window->findChild<QTabWidget *>(QStringLiteral("PageControl2")) : nullptr)
        s.statsTab = tabs->tabText(tabs->currentIndex());
    const QWidget *content = lowerPanelContent(LowerPanelHost::MinimumHeight);
    s.translationPanelShown = content && content->objectName() == u"PanelPerevod";
    for (const QString &name : globalkeys::helpWindows()) {
        if (shownWindow(name))
            s.shownWindows.append(name);
    }
    return globalkeys::helpPage(s);
}

bool GlobalKeyFilter::ownsKey(int key) const
{
    switch (key) {
    case Qt::Key_F1:
        return m_context.help != nullptr;
    case Qt::Key_F11: {
        // The threshold here is 2, not MinimumHeight: at a height of 10, F11 still works on the
        // translation panel, while helpPage() treats the panel as hidden.
        const QWidget *content = lowerPanelContent(2);
        return content && content->objectName() == u"PanelPerevod"
            && content->findChild<QAction *>(QStringLiteral("NCompactView"));
    }
    case Qt::Key_F12: {
        const QWidget *content = lowerPanelContent(LowerPanelHost::MinimumHeight);
        if (content && content->objectName() == u"PanelKeyboard")
            return false;
        ActionRegistry *actions = m_context.actions;
        QAction *choose = actions ? actions->action(QStringLiteral("ActionRSL")) : nullptr;
        QAction *choice = m_context.window ? m_context.window->findChild<QAction *>(QStringLiteral("N141")) : nullptr;
        // An enabled ActionRSL makes this false, so F12 passes on to the rest of the program; the
        // key is taken only when that action is absent or disabled.
        return choice && (!choose || !choose->isEnabled());
    }
    default:
        return false;
    }
}

// Call only after ownsKey() has returned true for the same key: the help and window pointers used
// here were checked there.
void GlobalKeyFilter::runKey(int key)
{
    switch (key) {
    case Qt::Key_F1:
        m_context.help->showHelpPage(helpPage());
        break;
    case Qt::Key_F11:
        if (QWidget *content = lowerPanelContent(2))
            if (auto *view = content->findChild<QAction *>(QStringLiteral("NCompactView")))
                view->trigger();
        break;
    case Qt::Key_F12:
        if (auto *choice = m_context.window->findChild<QAction *>(QStringLiteral("N141")))
            choice->trigger();
        break;
    default:
        break;
    }
}
