#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class ExerciseCatalogue;
class KeyboardLayout;
class Prompts;
class QTextDocument;
class SlowWordSettings;
class TextOptions;
class TypingSession;
class TypingTimer;
class WordLists;
struct ResultRow;

// What the runner needs done to the two typing windows themselves (not only to their documents):
// emptying a window the way the window does it, and emptying the input as the pupil would.
class TypingWindows
{
public:
    virtual ~TypingWindows() = default;
    virtual void clearInput() = 0;
    virtual void clearHint() = 0;
    // Select all and delete: the session sees the input emptied and resets itself.
    virtual void removeInputText() = 0;
};

// Runs exercises on the typing session: starts one from its description, finishes it into a result
// row, empties the input, offers the slow words for retyping. Keeps the exercise in progress (VYP)
// and the file of the line exercises (filenameUPR).
class ExerciseRunner : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        TypingSession *session = nullptr;
        QTextDocument *hint = nullptr;
        QTextDocument *input = nullptr;
        TypingTimer *timer = nullptr;
        TextOptions *options = nullptr;
        WordLists *lists = nullptr;
        SlowWordSettings *slowWords = nullptr;
        TypingWindows *windows = nullptr;
        Prompts *prompts = nullptr;
        KeyboardLayout *keyboard = nullptr; // may be null (no keyboard service)
    };

    ExerciseRunner(const Parts &parts, QObject *parent = nullptr);

    // VYP: the exercise in progress, 0 when none (free mode: the hint window is editable).
    int runningExercise() const { return m_running; }
    void setRunningExercise(int n);
    // filenameUPR: the file whose lines the line exercises type; its name goes into the title.
    QString currentFile() const { return m_currentFile; }
    void setCurrentFile(const QString &path);

    // The entry chosen on the exercise page (its index) with its description's plain text.
    void startExercise(int index, const QString &description);
    // An exercise whose text the program made rather than a description (a drill of its own),
    // started as exercises 1–97 start; number is what it runs and is recorded as.
    void startTextExercise(int number, const QString &text);
    void finishExercise();
    void clearInput();
    // Offers the slow words of the session for retyping, each `count` times; true when they are
    // being retyped.
    bool offerSlowWords(int count);
    // The slow words of the session; the word speed window, when open, lists them as it finds them.
    std::function<QStringList(const QStringList &wordSpeeds)> slowWordSource;
    // Keeps speech quiet (true) and lets it speak again (false) while the slow words replace the text.
    std::function<void(bool quiet)> quietSpeech;

    // The figures of the exercise just finished, as the statistics table keeps them.
    ResultRow resultRow(int exercise) const;

    // For the line exercises, whose lines another feature reads from their files.
    TypingSession *session() const { return m_p.session; }
    // A new file: the session's error words (and with wordSpeeds its word speeds) are forgotten and
    // both windows emptied, which resets the session.
    void clearForLines(bool wordSpeeds);
    // The hint window holds just this text, put in by the program (not an edit by the pupil).
    void setHintText(const QString &text);
    // The hint window's whole text.
    QString hintText() const;
    QString inputText() const;
    // The file of a line exercise is loaded: the exercise runs and its page shows it, the status line
    // naming the file.
    void lineExerciseStarted(int number);
    // The saved session is back: an exercise in progress is typed on in the language of its text, as
    // it was started.
    void sessionRestored();

Q_SIGNALS:
    void runningExerciseChanged(int n);
    void currentFileChanged(const QString &path);
    void statusTextRequested(const QString &text);
    void executionPageRequested();
    // A started exercise has its text in place and its page shown; its first word comes next.
    void exerciseShown(int number);
    // The input window should have the focus when its page is shown.
    void inputFocusRequested();
    // An exercise was recorded and nothing is to be retyped: its figures should have the focus.
    void resultFocusRequested();
    void exerciseFinished(const ResultRow &row);
    // An exercise is about to be finished; the file is still the one in use.
    void finishing(int exercise, const QString &file);
    // Exercises 98–100 feed the hint window line by line from a file.
    void lineExerciseRequested(int exercise, const QString &description);

private:
    Parts m_p;
    int m_running = 0;
    QString m_currentFile;
};
