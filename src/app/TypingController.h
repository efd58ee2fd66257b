#pragma once

#include "app/AppServices.h"
#include "exercises/ExerciseCatalogue.h"
#include "stats/WordLists.h"

#include <QColor>
#include <QObject>

class ExecutionPage;
class TextOptions;
class ExercisePage;
class MainWindow;
class TypingSession;
class TypingTimer;
class SlowWordSettings;
class WordSpeedWindow;

// Runs exercises on the typing session: starting one from the catalogue,
// finishing it into the statistics, clearing the input, and the error sound.
class TypingController : public QObject
{
    Q_OBJECT
public:
    TypingController(const AppServices &services, MainWindow *window);

    void attach(ExercisePage *exercisePage, ExecutionPage *executionPage);

    ExerciseCatalogue &catalogue() { return m_catalogue; }
    TypingSession *session() const { return m_session; }
    TypingTimer *timer() const { return m_timer; }
    WordLists &wordLists() { return m_lists; }
    TextOptions *textOptions() const { return m_options; }
    void setDarkScheme(bool dark);
    bool darkScheme() const { return m_dark; }

    // VYP: the exercise in progress, 0 when none.
    int runningExercise() const { return m_running; }
    void setRunningExercise(int n);

    // Hidden-text mode: the hint text in its background colour.
    void setHidden(bool hidden);
    bool hidden() const;
    // The hint window's background (hidden text takes this colour).
    QColor hintBackground() const;
    // Highlight colour of the current scheme (ColorSelWord1 light, ColorSelWord2 dark).
    QColor highlightColour() const { return m_dark ? m_highlightDark : m_highlightLight; }
    void setHighlightColours(const QColor &light, const QColor &dark);
    QColor highlightLight() const { return m_highlightLight; }
    QColor highlightDark() const { return m_highlightDark; }
    bool noUnderline() const;
    // FONTCOLOR2: the hint text colour kept while the text is hidden.
    QColor savedTextColour() const { return m_savedTextColour; }
    void setSavedTextColour(const QColor &c) { m_savedTextColour = c; }
    void setNoUnderline(bool on);
    // Checks the highlight colour against the hint text and background; asks for a new one if needed.
    void checkHighlightColour();
    void chooseHighlightColour();
    void rehighlight();

    void startExercise();
    void finishExercise();
    void clearInput();

    // TFormStatWV: the word speeds of the session and the repeat settings of the slow words.
    // The repeat settings of the word speed window (the window itself is made when first opened).
    SlowWordSettings *slowWordSettings() const { return m_slowWordSettings; }
    WordSpeedWindow *wordSpeedWindow();
    // Opens that window with the session word speeds (F6).
    void showWordSpeedWindow();
    // Offers the slow words of the session for retyping, each `count` times.
    void offerSlowWords(int count);
    // Speech is held back while the program rewrites the typing windows.
    bool soundSuppressed = false;

    // The error sound file (SOUNDFILE); empty means Sys/Error.wav of the program folder.
    QString errorSoundFile() const;
    // The file chosen for the error sound, empty for the standard one.
    QString chosenErrorSoundFile() const { return m_errorSound; }
    void setErrorSoundFile(const QString &path);
    void chooseErrorSound();
    void playErrorSound();
    void stopErrorSound();


Q_SIGNALS:
    void runningExerciseChanged(int n);
    void statusTextRequested(const QString &text);
    // A finished exercise's figures go to the statistics table.
    void exerciseFinished(int exercise);
    void exerciseTextPlaced(int exercise);
    // Exercises 98–100 feed the hint window line by line from a file.
    void lineExerciseRequested(int exercise, const QString &description);
    // F1 in the word speed window.
    void wordSpeedHelpRequested();

private:
    void wireWindows();
    void wireOptions();
    void syncOptions();
    void onWordOrderSwitched(bool on);
    void focusInputOnExecutionPage();

    AppServices m_services;
    MainWindow *m_window;
    ExerciseCatalogue m_catalogue;
    WordLists m_lists;
    TypingTimer *m_timer = nullptr;
    TextOptions *m_options = nullptr;
    bool m_dark = false;
    QColor m_highlightLight = QColor(0, 0, 255);
    QColor m_highlightDark = QColor(128, 128, 255);
    QColor m_savedTextColour = Qt::black;
    TypingSession *m_session = nullptr;
    ExercisePage *m_exercisePage = nullptr;
    ExecutionPage *m_executionPage = nullptr;
    SlowWordSettings *m_slowWordSettings = nullptr;
    WordSpeedWindow *m_wordSpeedWindow = nullptr;
    int m_running = 0;
    QString m_errorSound;
    int m_errorPlayer = -1;
};
