/*
 * Handles the application's keys in one event filter, before the focused widget gets them.
 * eventFilter() first gives way to a shown key owner, then lets closeOnKey() close or hide windows
 * without taking the key, and last asks commandFor() for a command that does take it. One press
 * can arrive twice, as a ShortcutOverride and then as a KeyPress, so each step chooses which of
 * the two it acts on.
 */
#include "globalkeys/widgets/GlobalKeyFilter.h"

#include "frame/AppContext.h"
#include "frame/widgets/Shell.h"
#include "frame/widgets/TextWindows.h"
#include "frame/widgets/TranslationViews.h"
#include "globalkeys/GlobalKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Some windows carry the name without the leading "T".
bool namedAs(const QWidget *w, const QString &name)
{
    const QString own = w->objectName();
    // Asked for "TForm2", it accepts a window named "TForm2" or "Form2".
    return own == name || (name.startsWith(QLatin1Char('T')) && own == QStringView(name).mid(1));
}

QChar typedChar(const QKeyEvent *key)
{
    if (key->key() == Qt::Key_Escape)
        return globalkeys::Escape;
    const QString text = key->text();
    // Arrows and other keys without text give a null character, which closeOnKey() ignores, so
    // they leave m_lastTyped as it was.
    return text.size() == 1 ? text.front() : QChar();
}

bool shown(const QPointer<QWidget> &window)
{
    // The QPointer turns null when its window is destroyed, so registrations need no removal.
    return window && window->isVisible();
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

void GlobalKeyFilter::closeOnEscape(QWidget *window)
{
    m_escapeWindows.append(window);
}

void GlobalKeyFilter::hideOnTyping(QWidget *window, std::function<bool()> hideOnBlank)
{
    m_floating.append({ window, std::move(hideOnBlank) });
}

void GlobalKeyFilter::stepAsideWhileShown(QWidget *window)
{
    m_keyOwners.append(window);
}

void GlobalKeyFilter::addCommand(int key, std::function<bool()> applies, std::function<void()> run)
{
    m_commands.append({ key, std::move(applies), std::move(run) });
}

void GlobalKeyFilter::leaveKeyWhile(int key, std::function<bool()> holds)
{
    m_claims.append({ key, std::move(holds) });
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

QTextEdit *GlobalKeyFilter::input() const
{
    const InputWindows *inputs = m_context.find<InputWindows>();
    return inputs ? inputs->inputWindow() : nullptr;
}

bool GlobalKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Qt also delivers a key to the native window object; the widget test keeps that delivery from
    // being handled as well.
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
        return false;
    // This comes before everything else: while an owner is shown, Esc, F1 and m_lastTyped are left
    // untouched too.
    for (const QPointer<QWidget> &owner : std::as_const(m_keyOwners)) {
        if (shown(owner))
            return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    closeOnKey(static_cast<QWidget *>(watched), key, type == QEvent::KeyPress);
    // Only commands need a bare key, so Shift+F1 passes on; closeOnKey() has already run, since
    // capitals are typed with Shift.
    if (key->modifiers() != Qt::NoModifier)
        return false;
    const std::function<void()> run = commandFor(key->key());
    if (!run)
        return false;
    // Accepting the override keeps a shortcut of the same key from running; the key press follows.
    if (type == QEvent::ShortcutOverride)
        event->accept();
    else
        run();
    return true;
}

void GlobalKeyFilter::closeOnKey(QWidget *receiver, const QKeyEvent *key, bool keyDown)
{
    const QChar typed = typedChar(key);
    if (typed.isNull())
        return;
    if (typed == globalkeys::Escape) {
        for (const QPointer<QWidget> &window : std::as_const(m_escapeWindows)) {
            if (shown(window))
                window->close();
        }
    }
    QTextEdit *typing = input();
    for (const Floating &floating : std::as_const(m_floating)) {
        // Esc acts on the override already, as a shortcut on Esc could keep the key press from
        // coming; other characters wait for the press.
        if (!shown(floating.window) || !(keyDown || typed == globalkeys::Escape))
            continue;
        const auto oneBlankLine = [typing] {
            const QTextDocument *d = typing ? typing->document() : nullptr;
            // A missing input window counts as blank. The block count is tested first, so a text
            // of several paragraphs is never read.
            return !d || (d->blockCount() <= 1 && globalkeys::isOneBlankLine(d->firstBlock().text()));
        };
        const bool hideOnBlank = floating.hideOnBlank && floating.hideOnBlank();
        // m_lastTyped still holds the previous character here, because it is updated after the
        // loop: for "a" typed after a blank, the rule sees the blank.
        if (globalkeys::closesFloatingWindow(typed, hideOnBlank, m_lastTyped, oneBlankLine))
            floating.window->hide();
    }
    // The key reaches the input window first, then its parents: counted once.
    if (keyDown && typing && receiver == typing && typing->hasFocus())
        m_lastTyped = typed;
}

QString GlobalKeyFilter::helpPage() const
{
    globalkeys::Screen s;
    s.mainVisible = m_context.window && m_context.window->isVisible();
    if (m_context.pages)
        s.page = m_context.pages->currentPage();
    if (const StatsTabs *tabs = m_context.find<StatsTabs>())
        s.statsTab = tabs->currentTabCaption();
    const TranslationViews *translation = m_context.find<TranslationViews>();
    s.translationPanelShown = translation && translation->panelOnScreen();
    // The names keep the order of helpWindows(), not the order in which the windows are stacked.
    for (const QString &name : globalkeys::helpWindows()) {
        if (shownWindow(name))
            s.shownWindows.append(name);
    }
    return globalkeys::helpPage(s);
}

std::function<void()> GlobalKeyFilter::commandFor(int key) const
{
    if (key == Qt::Key_F1) {
        if (!m_context.help)
            return {};
        // The page is worked out when the command runs, on the key press, not when the override
        // asks for it.
        return [this] { m_context.help->showHelpPage(helpPage()); };
    }
    // A claim that holds beats every command on its key: the empty result makes eventFilter() let
    // the key through to its shortcut. Among commands, the first registered that applies wins.
    for (const Claim &claim : m_claims) {
        if (claim.key == key && claim.holds())
            return {};
    }
    for (const Command &command : m_commands) {
        if (command.key == key && command.applies())
            return command.run;
    }
    return {};
}
