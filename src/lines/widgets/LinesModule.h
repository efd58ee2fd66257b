#pragma once

#include "frame/widgets/Module.h"
#include "lines/LineExerciseFlow.h"

#include <optional>

class AppContext;
class GoToLineDialog;
class InputWindows;
class LineExercise;
class QAction;

// The line exercises 98–100: a phrase or a text file of the pupil shown in the hint window one line
// at a time, the go-to-line dialog, and the commands that write the typing windows' texts to files.
// The rules are LineExerciseFlow's; this module makes the commands and the dialog and wires them.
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
    // The text of the typing window with the focus; nothing when neither has it.
    std::optional<LineExerciseFlow::WindowText> focusedWindowText() const;
    std::optional<int> chooseLine(const QString &caption, const QStringList &lines, int index);

    AppContext *m_context = nullptr;
    LineExercise *m_lines = nullptr;
    LineExerciseFlow *m_flow = nullptr;
    InputWindows *m_windows = nullptr;
    QAction *m_goTo = nullptr;
    QAction *m_replace = nullptr;
    GoToLineDialog *m_dialog = nullptr;
};
