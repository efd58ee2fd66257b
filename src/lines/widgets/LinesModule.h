#pragma once

#include <QStringList>

#include <optional>

#include "frame/widgets/Module.h"

#include <QString>
#include <QStringList>

class AppContext;
class ExerciseRunner;
class LineExercise;
class QAction;
class GoToLineDialog;
class TextOptions;
class TypingSession;

// The line exercises 98–100: a phrase or a text file of the pupil shown in the hint window one line
// at a time, the go-to-line dialog, and the commands that write the typing windows' texts to files.
class LinesModule : public Module
{
public:
    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;

    // The commands of the menu "1. Файл".
    void goToLine();
    void openFile100();
    void saveWindowText();
    void appendWindowText();
    void replaceCurrentLine();

private:
    void startLineExercise(int number, const QString &description);
    void loadNextLine();
    void showLine(const QString &line);
    // lastRightWord, rightWordsEnd and repeatDone start again on the new line.
    void restartOnLine(bool shuffle);
    void offerRememberedLine(const QString &file);
    void loadError();
    QString phraseFile() const;
    // The typing window with the focus: its text and which one it is.
    bool focusedWindowText(QString *text, bool *hint) const;
    // The file the focused typing window's text goes to ("Сохранить" / "Добавить"), with that text as lines.
    std::optional<QString> chooseFileForWindowText(const QString &verb, QStringList *lines) const;

    AppContext *m_context = nullptr;
    LineExercise *m_lines = nullptr;
    ExerciseRunner *m_runner = nullptr;
    TypingSession *m_session = nullptr;
    TextOptions *m_options = nullptr;
    QAction *m_goTo = nullptr;
    QAction *m_replace = nullptr;
    GoToLineDialog *m_dialog = nullptr;
};
