/*
 * Ties the line exercises to the main window: menu commands, the line dialog and the stored
 * settings. build() makes the exercise state and the actions, and connect() then creates the flow
 * and joins it to the runner and the session, so build() has to come first. The commands pass
 * their work to m_flow and can't be used before connect() has run. declareSettings() needs the
 * state and the context kept by build().
 */
#include "lines/widgets/LinesModule.h"

#include "exercises/ExerciseSelection.h"
#include "frame/AppContext.h"
#include "frame/ShellIds.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Shell.h"
#include "frame/widgets/TextWindows.h"
#include "lines/LineExercise.h"
#include "lines/widgets/GoToLineDialog.h"
#include "platform/PathForms.h"
#include "session/ExerciseRunner.h"
#include "session/TypingSession.h"
#include "settings/SettingsTable.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QTextEdit>

namespace {

const QString Upr = QStringLiteral("UPR");

} // namespace

void LinesModule::build(AppContext &context)
{
    // Only the address is kept, and later handlers read through it, so the context must outlive
    // their use.
    m_context = &context;
    m_lines = new LineExercise(context.window);
    context.publish(m_lines);

    ActionRegistry *actions = context.actions;
    QMenu *file = actions->menu(MenuId::File);
    QWidget *window = context.window;
    m_goTo = actions->add(file, QStringLiteral("ActionGotoStr"), QStringLiteral("Перейти на строку..."),
        QStringLiteral("Ctrl+G"));
    // Off until an exercise that allows it is running; the handler of runningExerciseChanged in
    // connect() switches this action and m_replace.
    m_goTo->setEnabled(false);
    // QObject:: is spelled out because the class has a connect() of its own, which would hide it.
    // The window is the context object: when it is destroyed, the connection that holds this goes
    // too.
    QObject::connect(m_goTo, &QAction::triggered, window, [this] { goToLine(); });
    QAction *open = actions->add(file, QStringLiteral("NOpenFile100"),
        QStringLiteral("&Открыть файл (упр. 100)"), QStringLiteral("Ctrl+O"));
    QObject::connect(open, &QAction::triggered, window, [this] { openFile100(); });
    QAction *save = actions->add(file, QStringLiteral("NSaveWindowText"),
        QStringLiteral("Сохранить текст из активного окна в файл"), QStringLiteral("Ctrl+S"));
    QObject::connect(save, &QAction::triggered, window, [this] { saveWindowText(); });
    QAction *append = actions->add(file, QStringLiteral("NAppendWindowText"),
        QStringLiteral("Добавить текст из активного окна в файл"), QStringLiteral("Shift+Ctrl+S"));
    QObject::connect(append, &QAction::triggered, window, [this] { appendWindowText(); });
    m_replace = actions->add(file, QStringLiteral("NReplaceCurrentLine"),
        QStringLiteral("Заменить текущую строку в файле на уже введенную (для упр. 99 и 10&0)"),
        QStringLiteral("Shift+Alt+S"));
    m_replace->setEnabled(false);
    QObject::connect(m_replace, &QAction::triggered, window, [this] { replaceCurrentLine(); });
    // "&Выход" stays the last item of the menu.
    if (QAction *exit = actions->action(shell::ids::Exit)) {
        // The actions were added behind "&Выход". Each is taken out and put back just before it,
        // which keeps the order of this list, and the separator then lands between m_replace and
        // the exit. Without an exit action they stay where they were added.
        for (QAction *a : { m_goTo, open, save, append, m_replace }) {
            file->removeAction(a);
            file->insertAction(exit, a);
        }
        file->insertSeparator(exit);
    }
}

void LinesModule::connect(AppContext &context)
{
    ExerciseRunner *runner = &context.get<ExerciseRunner>();
    TypingSession *session = &context.get<TypingSession>();
    m_windows = &context.get<InputWindows>();
    LineExerciseFlow::Parts parts;
    parts.lines = m_lines;
    parts.runner = runner;
    parts.session = session;
    parts.selection = &context.get<ExerciseSelection>();
    parts.prompts = context.services.prompts;
    parts.folder = context.services.folder;
    m_flow = new LineExerciseFlow(parts, m_lines);
    // The flow asks for a line through this callback and so needs to know nothing of the dialog.
    m_flow->chooseLine = [this](const QString &caption, const QStringList &lines, int index) {
        return chooseLine(caption, lines, index);
    };

    QObject::connect(runner, &ExerciseRunner::lineExerciseRequested, m_flow, &LineExerciseFlow::start);
    QObject::connect(session, &TypingSession::nextLineRequested, m_flow, &LineExerciseFlow::nextLine);
    // Both commands follow the number of the running exercise, by the flow's own rules, so the
    // menu can't disagree with them.
    QObject::connect(runner, &ExerciseRunner::runningExerciseChanged, m_lines, [this](int n) {
        m_goTo->setEnabled(LineExerciseFlow::canGoToLine(n));
        m_replace->setEnabled(LineExerciseFlow::canReplaceLine(n));
    });
    QObject::connect(runner, &ExerciseRunner::finishing, m_flow, &LineExerciseFlow::finishing);
    // The status object is looked up when the signal arrives, not when it is connected.
    QObject::connect(m_flow, &LineExerciseFlow::statusTextRequested, m_flow,
        [this](const QString &text) { m_context->status->setStatusText(text); });
    QObject::connect(m_flow, &LineExerciseFlow::exercisePageRequested, m_flow,
        [this] { m_context->pages->showPage(Page::Exercise); });
    // The program's own reading of many lines keeps the hourglass while it lasts.
    QObject::connect(m_flow, &LineExerciseFlow::busyChanged, m_flow, [](bool busy) {
        // Override cursors form a stack, so each true needs exactly one false after it: two of the
        // first and one of the second would leave the hourglass on.
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

// The dialog is made at the first call and then kept, so its search text and search options last
// from one call to the next, while the title, the lines and the selection are set anew each time.
// The result is a zero-based index into the given lines.
std::optional<int> LinesModule::chooseLine(const QString &caption, const QStringList &lines, int index)
{
    if (!m_dialog)
        m_dialog = new GoToLineDialog(m_context->services.prompts, m_context->window);
    m_dialog->setWindowTitle(caption);
    m_dialog->setLines(lines, index);
    // Cancelling gives no value at all, which the caller can tell apart from index 0, the first
    // line.
    if (m_dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return m_dialog->selectedIndex();
}

void LinesModule::goToLine()
{
    m_flow->goToLine();
}

void LinesModule::openFile100()
{
    m_flow->openFile100();
}

// The flag beside the text is true for the hint window and false for the input window. The text is
// a copy taken now, so later typing doesn't change what is written.
std::optional<LineExerciseFlow::WindowText> LinesModule::focusedWindowText() const
{
    const QWidget *focused = QApplication::focusWidget();
    // No widget has the focus when, for instance, another program is active.
    if (!focused)
        return std::nullopt;
    if (focused == m_windows->hintWindow())
        return LineExerciseFlow::WindowText { m_windows->hintWindow()->toPlainText(), true };
    if (focused == m_windows->inputWindow())
        return LineExerciseFlow::WindowText { m_windows->inputWindow()->toPlainText(), false };
    return std::nullopt;
}

void LinesModule::saveWindowText()
{
    // With the focus outside both typing windows the command does nothing and shows no message;
    // appendWindowText() behaves the same way.
    if (const std::optional<LineExerciseFlow::WindowText> window = focusedWindowText())
        m_flow->saveWindowText(*window);
}

void LinesModule::appendWindowText()
{
    if (const std::optional<LineExerciseFlow::WindowText> window = focusedWindowText())
        m_flow->appendWindowText(*window);
}

void LinesModule::replaceCurrentLine()
{
    m_flow->replaceCurrentLine();
}

// The accessors run later than this method, so they capture the state pointer and their own copy
// of the folder rather than anything local by reference.
void LinesModule::declareSettings(SettingsTable &table)
{
    LineExercise *lines = m_lines;
    const ProgramFolder folder = m_context->services.folder;
    SettingsBlock files(QStringLiteral("lines.files"));
    files.after({ QStringLiteral("session.exercise") });
    // Gives the keys VYP99 and VYP100. The number is captured by value, so each pair of accessors
    // keeps its own exercise. Paths are shortened against the program folder when stored and
    // expanded against the same folder when read; the two calls must stay a pair.
    for (int exercise : { 99, 100 }) {
        files.text(
            Upr, QStringLiteral("VYP%1").arg(exercise), QString(),
            [lines, folder, exercise] { return shortenPathA(lines->lastFile(exercise), folder); },
            [lines, folder, exercise](
                const QString &stored) { lines->setLastFile(exercise, expandPathA(stored, folder)); });
    }
    // The range starts at 0 because this is a zero-based index; it sets no limit by the length of
    // the file.
    files.integer(
        Upr, QStringLiteral("pozfilename"), 0, [lines] { return lines->index(); },
        [lines](int index) { lines->setIndex(index); }, 0, INT_MAX);
    table.add(std::move(files));

    // On a first run the remembered list is explicitly emptied.
    table.add(SettingsBlock(QStringLiteral("lines.remembered")).after({ QStringLiteral("stats.columns") })
                  .listFile(
                      QStringLiteral("FilePoz.rh"), [lines] { return lines->remembered(); },
                      [lines](const QStringList &entries) { lines->setRemembered(entries); })
                  .onFirstRun([lines](const SettingsFiles &) { lines->setRemembered({}); }));
}
