/*
 * Runs a line exercise from its start to the line it was left at. LineExercise holds the list and
 * the index; the runner holds the current file, the number of the running exercise and the hint
 * window. A step that changes the line first chooses it, then shows it as the hint text, then
 * restarts the session, so that the session starts on the new text. The list may be empty while an
 * exercise runs, so going to a line and replacing one read it again from the current file.
 */
#include "lines/LineExerciseFlow.h"

#include "exercises/ExerciseCatalogue.h"
#include "exercises/ExerciseSelection.h"
#include "exercises/ExerciseText.h"
#include "exercises/TextPreparation.h"
#include "lines/LineExercise.h"
#include "lines/LineFile.h"
#include "platform/Prompts.h"
#include "platform/TextFiles.h"
#include "session/ExerciseRunner.h"
#include "session/TypingSession.h"

#include <QFileInfo>

namespace {

const QString Attention = QStringLiteral("Внимание!");

// A window's text as lines: its paragraph and line breaks end lines as CR LF does.
QStringList linesOfWindow(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
    return textfiles::splitLines(text);
}

} // namespace

// The parts are plain pointers used without null checks, so they must be set and outlive this
// object. chooseLine alone may stay unset, which counts as a closed dialog.
LineExerciseFlow::LineExerciseFlow(const Parts &parts, QObject *parent)
    : QObject(parent)
    , m_p(parts)
{ }

bool LineExerciseFlow::canGoToLine(int exercise)
{
    return isLineExercise(exercise);
}

bool LineExerciseFlow::canReplaceLine(int exercise)
{
    return exercise == 99 || exercise == 100;
}

QString LineExerciseFlow::phraseFile() const
{
    return m_p.folder.path(u"Sys/phrases.up");
}

void LineExerciseFlow::loadError()
{
    m_p.prompts->error(QStringLiteral("Внимание!!!"), QStringLiteral("Ошибка загрузки файла"));
}

// Tidies the line for display alone; the list keeps it as it was read.
void LineExerciseFlow::showLine(const QString &line)
{
    m_p.runner->setHintText(normaliseLine(line));
}

void LineExerciseFlow::start(int number, const QString &description)
{
    LineExercise *lines = m_p.lines;
    ExerciseRunner *runner = m_p.runner;
    bool loaded = false;
    QString file;
    if (number == 98) {
        runner->clearForLines(true);
        file = m_p.folder.path(QStringLiteral("Sys/") + cutPhraseFileName(description));
        runner->setCurrentFile(file);
        loaded = lines->load(file);
        if (loaded)
            showLine(lines->anyRandomLine());
        else
            loadError();
        m_p.session->restart({ .announce = true });
    } else {
        // The dialog opens where the last file was chosen; after a start, in the folder of the exercise's
        // last file; the first time in Txt.
        const QString last = lines->lastFile(number);
        QString folder = lines->dialogFolder();
        if (folder.isEmpty())
            folder = last.isEmpty() ? m_p.folder.path(u"Txt") : QFileInfo(last).absolutePath();
        // The folder is shared by 99 and 100, but the last file is not. If 100 last used
        // /a/two.txt and 99 then chose a file in /b, the dialog for 100 starts at /b/two.txt.
        const QString start
            = last.isEmpty() ? folder : folder + QLatin1Char('/') + QFileInfo(last).fileName();
        const std::optional<QString> chosen
            = m_p.prompts->openFileName(QStringLiteral("Выберите текстовый файл (формат ANSI)"), start,
                QStringLiteral("Файлы TXT (формат ANSI) | *.txt"));
        // Cancel: the exercise that ran goes on being the running one, the hint window stays empty.
        if (!chosen)
            return;
        file = *chosen;
        lines->setDialogFolder(QFileInfo(file).absolutePath());
        // A name that does not exist is not kept as the last file, though its folder is already
        // kept for the next dialog.
        if (QFileInfo::exists(file))
            lines->setLastFile(number, file);
        runner->clearForLines(false);
        loaded = lines->load(file);
        runner->setCurrentFile(file);
        if (loaded)
            showLine(number == 99 ? lines->randomLine() : lines->firstLine());
        m_p.session->restart({ .shuffle = true, .announce = m_p.session->options().autoShuffle });
        if (!loaded)
            loadError();
    }
    // Reached after a failed load too; a cancelled dialog is the one way out before it.
    runner->lineExerciseStarted(number);
    if (number == 100 && loaded)
        offerRememberedLine(file);
}

void LineExerciseFlow::offerRememberedLine(const QString &file)
{
    LineExercise *lines = m_p.lines;
    const QString value = lines->rememberedValue(file);
    if (value.trimmed().isEmpty())
        return;
    if (!m_p.prompts->question(Attention,
            QStringLiteral("Перейти на ранее запомненную строку?\nПотом можно нажав Ctrl+G перейти на любую "
                           "другую строку.")))
        return;
    // The value is checked against the lines just loaded, as the file may have become shorter
    // since: 12 fits a list of 20 lines but gives nothing for one of 10.
    if (const std::optional<int> index = LineExercise::rememberedIndex(value, int(lines->lines().size()))) {
        lines->setIndex(*index);
        showLine(lines->currentLine());
    } else {
        m_p.runner->setHintText(QString());
    }
    m_p.session->restart({ .fromFirstWord = true, .shuffle = true, .announce = true });
}

void LineExerciseFlow::nextLine()
{
    ExerciseRunner *runner = m_p.runner;
    const int number = runner->runningExercise();
    if (!isLineExercise(number))
        return;
    Q_EMIT busyChanged(true);
    const std::optional<LineExercise::Next> next
        = m_p.lines->next(number, runner->currentFile(), phraseFile());
    // Ended before the error message, so the program does not look busy while it waits for the
    // pupil.
    Q_EMIT busyChanged(false);
    if (!next) {
        loadError();
        return;
    }
    // With no current file next() may fall back to the phrase file; keeping its answer makes later
    // calls use the same file.
    if (next->file != runner->currentFile())
        runner->setCurrentFile(next->file);
    showLine(next->line);
    m_p.session->restart({ .fromFirstWord = true, .shuffle = true, .announce = true });
}

void LineExerciseFlow::goToLine()
{
    LineExercise *lines = m_p.lines;
    if (!isLineExercise(m_p.runner->runningExercise()))
        return;
    const QString file = m_p.runner->currentFile();
    // A restart keeps the index and the file but not the list, so the lines for the dialog may
    // have to be read first.
    if (lines->lines().isEmpty())
        lines->load(file);
    if (!QFileInfo(file).isFile()) {
        m_p.prompts->error(QStringLiteral("Ошибка!"), QStringLiteral("Файл не найден"));
        return;
    }
    QString caption = QStringLiteral("Перейти на строку");
    if (!file.isEmpty())
        caption += QStringLiteral(" - ") + QFileInfo(file).fileName();
    const std::optional<int> chosen
        = chooseLine ? chooseLine(caption, lines->lines(), lines->index()) : std::nullopt;
    if (!chosen)
        return;
    lines->setIndex(*chosen);
    showLine(lines->currentLine());
    m_p.session->restart({ .fromFirstWord = true, .announce = true });
}

void LineExerciseFlow::openFile100()
{
    // 0 means that no exercise is running. A refusal leaves the page and the selection untouched.
    if (m_p.runner->runningExercise() != 0) {
        if (!m_p.prompts->question(Attention, QStringLiteral("Завершить упражнение и потом открыть файл?")))
            return;
        m_p.runner->finishExercise();
    }
    Q_EMIT exercisePageRequested();
    // The selection counts from 0, so index 99 is exercise 100.
    m_p.selection->setIndex(99);
    // Exercise 100 reads nothing of its description: the pupil chooses the file.
    m_p.selection->requestStart(99, QString());
}

void LineExerciseFlow::replaceCurrentLine()
{
    const int number = m_p.runner->runningExercise();
    if (!canReplaceLine(number))
        return;
    LineExercise *lines = m_p.lines;
    const QString file = m_p.runner->currentFile();
    // Without its lines the index would lie outside the list and nothing would be replaced.
    if (lines->lines().isEmpty() && QFileInfo::exists(file))
        lines->load(file);
    // With lines A, B, C, index 1 and X and Y typed, the list becomes A, X, Y, C and X is shown.
    // Blank input gives nothing and ends here.
    const std::optional<QString> first = lines->replaceCurrentLine(m_p.runner->inputText());
    if (!first)
        return;
    m_p.runner->setHintText(*first);
    m_p.session->restart({ .fromFirstWord = true, .announce = true, .unlessEdited = true });
    if (file.isEmpty())
        return;
    QString error;
    // The whole list is written, not just the changed line. It already holds the new text, and a
    // failed write is reported without taking that back.
    if (!linefile::write(file, lines->lines(), &error)) {
        m_p.prompts->error(Attention, error);
        return;
    }
    Q_EMIT statusTextRequested(QStringLiteral("СТРОКА ЗАМЕНЕНА!"));
}

// The title doubles as the name of the file filter. A cancelled dialog gives nothing, and both
// callers then write nothing.
std::optional<QString> LineExerciseFlow::chooseFileFor(const QString &verb, const WindowText &window) const
{
    const QString title = verb
        + (window.hint ? QStringLiteral(" текст из окна подсказки в текстовый файл (формат ANSI)")
                       : QStringLiteral(" текст из окна ввода в текстовый файл (формат ANSI)"));
    return m_p.prompts->saveFileName(title, m_p.folder.path(u"Txt"), title + QStringLiteral(" | *.txt"));
}

void LineExerciseFlow::saveWindowText(const WindowText &window)
{
    const std::optional<QString> path = chooseFileFor(QStringLiteral("Сохранить"), window);
    if (!path)
        return;
    if (QFileInfo::exists(*path)
        && !m_p.prompts->question(Attention, QStringLiteral("Такой файл существует. Заменить?")))
        return;
    QString error;
    if (!linefile::write(*path, linesOfWindow(window.text), &error))
        m_p.prompts->error(Attention, error);
}

void LineExerciseFlow::appendWindowText(const WindowText &window)
{
    const std::optional<QString> path = chooseFileFor(QStringLiteral("Добавить"), window);
    if (!path)
        return;
    const linefile::Lines old = linefile::read(*path);
    // Writing replaces the whole file, so going on without the old lines would lose them.
    if (old.status == textfiles::ReadStatus::Unreadable) {
        m_p.prompts->error(Attention, old.error);
        return;
    }
    QString error;
    if (!linefile::write(*path, old.lines + linesOfWindow(window.text), &error))
        m_p.prompts->error(Attention, error);
}

// Takes the index as it stands, so it must be called before another file or line changes it.
// Without a file there is no name to keep the line under.
void LineExerciseFlow::finishing(int exercise, const QString &file)
{
    // The line reached in a file of exercise 100 is offered when that file is chosen again.
    if (exercise == 100 && !file.isEmpty())
        m_p.lines->remember(file, m_p.lines->index());
}
