#pragma once

#include "frame/widgets/Module.h"
#include "students/widgets/StudentsDialog.h"

#include <QObject>
#include <QPointer>

class AppContext;
class InputWindows;
class StatsTable;
class StudentHost;

// The pupils: the menu item "Ученики...", the dialog, and choosing a pupil, which saves the current
// pupil's data and loads the chosen one's.
class StudentsModule : public QObject, public Module
{
    Q_OBJECT
public:
    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;
    void firstShown() override;

    // Opens the dialog (modal); the dialog is made the first time.
    void openDialog();
    StudentsDialog *dialog();
    const StudentsRunState &state() const { return m_state; }

private:
    bool switchTo(const QString &name);

    AppContext *m_context = nullptr;
    StudentHost *m_host = nullptr;
    StatsTable *m_table = nullptr;
    InputWindows *m_windows = nullptr;
    StudentsRunState m_state;
    QPointer<StudentsDialog> m_dialog;
    bool m_startUpIndexRead = false;
};
