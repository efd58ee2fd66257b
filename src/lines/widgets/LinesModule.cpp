#include "lines/widgets/LinesModule.h"

#include "exercises/ExerciseCatalogue.h"
#include "exercises/ExerciseSelection.h"
#include "exercises/ExerciseText.h"
#include "exercises/TextOptions.h"
#include "exercises/TextPreparation.h"
#include "frame/AppContext.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Shell.h"
#include "lines/LineExercise.h"
#include "lines/LineFile.h"
#include "lines/widgets/GoToLineDialog.h"
#include "platform/PathForms.h"
#include "platform/Prompts.h"
#include "session/ExerciseRunner.h"
#include "session/TypingSession.h"
#include "settings/SettingsTable.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QTextEdit>

namespace {

const QString Upr = QStringLiteral("UPR");
const QString Attention = QStringLiteral("Внимание!");

// The program's own change of many lines keeps the hourglass while it lasts.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// A window's text as lines: its paragraph and line breaks end lines as CR LF does.
QStringList linesOfWindow(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
    return textfiles::splitLines(text);
}

} // namespace

void LinesModule::build(AppContext &context)
{
    m_context = &context;
    m_lines = new LineExercise(context.window);
    context.publish(m_lines);

    ActionRegistry *actions = context.actions;
    QMenu *file = actions->menu(MenuId::File);
    QWidget *window = context.window;
    m_goTo = actions->add(file, QStringLiteral("ActionGotoStr"), QStringLiteral("Перейти на строку..."),
        QStringLiteral("Ctrl+G"));
    m_goTo->setEnabled(false);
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
    if (QAction *exit = actions->action(QStringLiteral("N14"))) {
        for (QAction *a : { m_goTo, open, save, append, m_replace }) {
            file->removeAction(a);
            file->insertAction(exit, a);
        }
        file->insertSeparator(exit);
    }
}

void LinesModule::connect(AppContext &context)
{
    m_runner = &context.get<ExerciseRunner>();
    m_session = &context.get<TypingSession>();
    m_options = &context.get<TextOptions>();
    QObject::connect(m_runner, &ExerciseRunner::lineExerciseRequested, m_lines,
        [this](int number, const QString &description) { startLineExercise(number, description); });
    QObject::connect(m_session, &TypingSession::nextLineRequested, m_lines, [this] { loadNextLine(); });
    QObject::connect(m_runner, &ExerciseRunner::runningExerciseChanged, m_lines, [this](int n) {
        m_goTo->setEnabled(isLineExercise(n));
        m_replace->setEnabled(n == 99 || n == 100);
    });
    // The line reached in a file of exercise 100 is offered when that file is chosen again.
    QObject::connect(
        m_runner, &ExerciseRunner::finishing, m_lines, [this](int exercise, const QString &file) {
            if (exercise == 100 && !file.isEmpty())
                m_lines->remember(file, m_lines->index());
        });
}

QString LinesModule::phraseFile() const
{
    return m_context->services.folder.path(u"Sys/phrases.up");
}

void LinesModule::loadError()
{
    m_context->services.prompts->error(
        QStringLiteral("Внимание!!!"), QStringLiteral("Ошибка загрузки файла"));
}

void LinesModule::showLine(const QString &line)
{
    m_runner->setHintText(normaliseLine(line));
}

void LinesModule::restartOnLine(bool shuffle)
{
    m_session->resetPosition();
    m_session->buildWordList();
    if (shuffle && m_session->options().autoShuffle)
        m_session->shuffleWords();
    if (m_session->options().wordOrder)
        m_session->highlightNextWord(true, true);
}

void LinesModule::startLineExercise(int number, const QString &description)
{
    Prompts *prompts = m_context->services.prompts;
    bool loaded = false;
    QString file;
    if (number == 98) {
        m_runner->clearForLines(true);
        file = m_context->services.folder.path(QStringLiteral("Sys/") + cutPhraseFileName(description));
        m_runner->setCurrentFile(file);
        loaded = m_lines->load(file);
        if (loaded)
            showLine(m_lines->anyRandomLine());
        else
            loadError();
        m_session->buildWordList();
        if (m_session->options().wordOrder)
            m_session->highlightNextWord(true, true);
    } else {
        // The dialog opens where the last file was chosen; after a start, in the folder of the exercise's
        // last file; the first time in Txt.
        const QString last = m_lines->lastFile(number);
        QString folder = m_lines->dialogFolder();
        if (folder.isEmpty())
            folder
                = last.isEmpty() ? m_context->services.folder.path(u"Txt") : QFileInfo(last).absolutePath();
        const QString start
            = last.isEmpty() ? folder : folder + QLatin1Char('/') + QFileInfo(last).fileName();
        const std::optional<QString> chosen
            = prompts->openFileName(QStringLiteral("Выберите текстовый файл (формат ANSI)"), start,
                QStringLiteral("Файлы TXT (формат ANSI) | *.txt"));
        // Cancel: the exercise that ran goes on being the running one, the hint window stays empty.
        if (!chosen)
            return;
        file = *chosen;
        m_lines->setDialogFolder(QFileInfo(file).absolutePath());
        if (QFileInfo::exists(file))
            m_lines->setLastFile(number, file);
        m_runner->clearForLines(false);
        loaded = m_lines->load(file);
        m_runner->setCurrentFile(file);
        if (loaded)
            showLine(number == 99 ? m_lines->randomLine() : m_lines->firstLine());
        const bool autoShuffle = m_session->options().autoShuffle;
        if (autoShuffle)
            m_session->shuffleWords();
        m_session->buildWordList();
        if (m_session->options().wordOrder)
            m_session->highlightNextWord(autoShuffle, true);
        if (!loaded)
            loadError();
    }
    m_runner->lineExerciseStarted(number);
    if (number == 100 && loaded)
        offerRememberedLine(file);
}

void LinesModule::offerRememberedLine(const QString &file)
{
    const QString value = m_lines->rememberedValue(file);
    if (value.trimmed().isEmpty())
        return;
    if (!m_context->services.prompts->question(Attention,
            QStringLiteral("Перейти на ранее запомненную строку?\nПотом можно нажав Ctrl+G перейти на любую "
                           "другую строку.")))
        return;
    if (const std::optional<int> index = LineExercise::rememberedIndex(value, int(m_lines->lines().size()))) {
        m_lines->setIndex(*index);
        showLine(m_lines->currentLine());
    } else {
        m_runner->setHintText(QString());
    }
    restartOnLine(true);
}

void LinesModule::loadNextLine()
{
    const int number = m_runner->runningExercise();
    if (!isLineExercise(number))
        return;
    std::optional<LineExercise::Next> next;
    {
        const BusyCursor busy;
        next = m_lines->next(number, m_runner->currentFile(), phraseFile());
    }
    if (!next) {
        loadError();
        return;
    }
    if (next->file != m_runner->currentFile())
        m_runner->setCurrentFile(next->file);
    showLine(next->line);
    restartOnLine(true);
}

void LinesModule::goToLine()
{
    if (!isLineExercise(m_runner->runningExercise()))
        return;
    const QString file = m_runner->currentFile();
    if (m_lines->lines().isEmpty())
        m_lines->load(file);
    if (!QFileInfo(file).isFile()) {
        m_context->services.prompts->error(QStringLiteral("Ошибка!"), QStringLiteral("Файл не найден"));
        return;
    }
    if (!m_dialog)
        m_dialog = new GoToLineDialog(m_context->services.prompts, m_context->window);
    QString caption = QStringLiteral("Перейти на строку");
    if (!file.isEmpty())
        caption += QStringLiteral(" - ") + QFileInfo(file).fileName();
    m_dialog->setWindowTitle(caption);
    m_dialog->setLines(m_lines->lines(), m_lines->index());
    if (m_dialog->exec() != QDialog::Accepted)
        return;
    m_lines->setIndex(m_dialog->selectedIndex());
    showLine(m_lines->currentLine());
    restartOnLine(false);
}

void LinesModule::openFile100()
{
    Prompts *prompts = m_context->services.prompts;
    if (m_runner->runningExercise() != 0) {
        if (!prompts->question(Attention, QStringLiteral("Завершить упражнение и потом открыть файл?")))
            return;
        m_runner->finishExercise();
    }
    ExerciseSelection &selection = m_context->get<ExerciseSelection>();
    m_context->pages->showPage(Page::Exercise);
    selection.setIndex(99);
    // Exercise 100 reads nothing of its description: the pupil chooses the file.
    selection.requestStart(99, QString());
}

bool LinesModule::focusedWindowText(QString *text, bool *hint) const
{
    auto *edit = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    if (!edit)
        return false;
    const QString name = edit->objectName();
    if (name != QStringLiteral("JvRichEdit1") && name != QStringLiteral("JvRichEdit0"))
        return false;
    *hint = name == QStringLiteral("JvRichEdit1");
    *text = edit->toPlainText();
    return true;
}

std::optional<QString> LinesModule::chooseFileForWindowText(const QString &verb, QStringList *lines) const
{
    QString text;
    bool hint = false;
    if (!focusedWindowText(&text, &hint))
        return std::nullopt;
    const QString title = verb
        + (hint ? QStringLiteral(" текст из окна подсказки в текстовый файл (формат ANSI)")
                : QStringLiteral(" текст из окна ввода в текстовый файл (формат ANSI)"));
    const std::optional<QString> path = m_context->services.prompts->saveFileName(
        title, m_context->services.folder.path(u"Txt"), title + QStringLiteral(" | *.txt"));
    if (path)
        *lines = linesOfWindow(text);
    return path;
}

void LinesModule::saveWindowText()
{
    QStringList lines;
    const std::optional<QString> path = chooseFileForWindowText(QStringLiteral("Сохранить"), &lines);
    if (!path)
        return;
    Prompts *prompts = m_context->services.prompts;
    if (QFileInfo::exists(*path)
        && !prompts->question(Attention, QStringLiteral("Такой файл существует. Заменить?")))
        return;
    QString error;
    if (!linefile::write(*path, lines, &error))
        prompts->error(Attention, error);
}

void LinesModule::appendWindowText()
{
    QStringList lines;
    const std::optional<QString> path = chooseFileForWindowText(QStringLiteral("Добавить"), &lines);
    if (!path)
        return;
    Prompts *prompts = m_context->services.prompts;
    const linefile::Lines old = linefile::read(*path);
    if (old.status == textfiles::ReadStatus::Unreadable) {
        prompts->error(Attention, old.error);
        return;
    }
    QString error;
    if (!linefile::write(*path, old.lines + lines, &error))
        prompts->error(Attention, error);
}

void LinesModule::replaceCurrentLine()
{
    const int number = m_runner->runningExercise();
    if (number != 99 && number != 100)
        return;
    const QString file = m_runner->currentFile();
    if (m_lines->lines().isEmpty() && QFileInfo::exists(file))
        m_lines->load(file);
    const std::optional<QString> first = m_lines->replaceCurrentLine(m_runner->inputText());
    if (!first)
        return;
    m_runner->setHintText(*first);
    m_session->resetPosition();
    m_session->buildWordList();
    if (m_session->options().wordOrder && !m_session->hintBeingEdited())
        m_session->highlightNextWord(true, true);
    if (file.isEmpty())
        return;
    QString error;
    if (!linefile::write(file, m_lines->lines(), &error)) {
        m_context->services.prompts->error(Attention, error);
        return;
    }
    m_context->status->setStatusText(QStringLiteral("СТРОКА ЗАМЕНЕНА!"));
}

void LinesModule::declareSettings(SettingsTable &table)
{
    LineExercise *lines = m_lines;
    const ProgramFolder folder = m_context->services.folder;
    SettingsBlock files(QStringLiteral("lines.files"));
    files.after({ QStringLiteral("session.exercise") });
    for (int exercise : { 99, 100 }) {
        files.text(
            Upr, QStringLiteral("VYP%1").arg(exercise), QString(),
            [lines, folder, exercise] { return shortenPathA(lines->lastFile(exercise), folder); },
            [lines, folder, exercise](
                const QString &stored) { lines->setLastFile(exercise, expandPathA(stored, folder)); });
    }
    files.integer(
        Upr, QStringLiteral("pozfilename"), 0, [lines] { return lines->index(); },
        [lines](int index) { lines->setIndex(index); }, 0, INT_MAX);
    table.add(std::move(files));

    table.add(SettingsBlock(QStringLiteral("lines.remembered")).after({ QStringLiteral("stats.columns") })
                  .listFile(
                      QStringLiteral("FilePoz.rh"), [lines] { return lines->remembered(); },
                      [lines](const QStringList &entries) { lines->setRemembered(entries); })
                  .onFirstRun([lines](const SettingsFiles &) { lines->setRemembered({}); }));
}
