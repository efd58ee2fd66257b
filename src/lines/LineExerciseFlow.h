#pragma once

#include "platform/ProgramFolder.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ExerciseRunner;
class ExerciseSelection;
class LineExercise;
class Prompts;
class TypingSession;

// The line exercises 98–100 as the pupil goes through them: the start (the phrase file of 98, the
// file the pupil chooses for 99 and 100), the next line after each one typed, a line chosen in the
// go-to-line dialog, the line exercise 100 was left at, the current line replaced by the typed text,
// and a typing window's text written into a file. Every question and message goes through Prompts;
// the module only turns commands into these calls.
class LineExerciseFlow : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        LineExercise *lines = nullptr;
        ExerciseRunner *runner = nullptr;
        TypingSession *session = nullptr;
        ExerciseSelection *selection = nullptr;
        Prompts *prompts = nullptr;
        ProgramFolder folder;
    };

    // A typing window's text, and whether it is the hint window's (else the input window's).
    struct WindowText
    {
        QString text;
        bool hint = false;
    };

    explicit LineExerciseFlow(const Parts &parts, QObject *parent = nullptr);

    // The go-to-line dialog: shown with this caption over the lines, the current one selected; the
    // index chosen, nothing when it was closed.
    std::function<std::optional<int>(const QString &caption, const QStringList &lines, int index)> chooseLine;

    // "Перейти на строку..." serves every line exercise; "Заменить текущую строку..." 99 and 100.
    static bool canGoToLine(int exercise);
    static bool canReplaceLine(int exercise);

    // The runner was asked to start exercise 98, 99 or 100 with this description.
    void start(int number, const QString &description);
    // The line shown was typed.
    void nextLine();
    void goToLine();
    // "Открыть файл (упр. 100)".
    void openFile100();
    // The typed text replaces the current line, in the list and in the file.
    void replaceCurrentLine();
    // "Сохранить" / "Добавить текст из активного окна в файл".
    void saveWindowText(const WindowText &window);
    void appendWindowText(const WindowText &window);
    // An exercise is about to be finished with this file: 100 keeps the line it reached.
    void finishing(int exercise, const QString &file);

Q_SIGNALS:
    void statusTextRequested(const QString &text);
    void exercisePageRequested();
    // Reading a file for the next line begins (true) and ends (false).
    void busyChanged(bool busy);

private:
    void showLine(const QString &line);
    void offerRememberedLine(const QString &file);
    void loadError();
    QString phraseFile() const;
    // The file the window's text goes to, asked for with `verb` ("Сохранить" / "Добавить").
    std::optional<QString> chooseFileFor(const QString &verb, const WindowText &window) const;

    Parts m_p;
};
