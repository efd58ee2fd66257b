#pragma once

#include "platform/ProgramFolder.h"
#include "students/StudentList.h"

#include <QDialog>
#include <functional>

class KeyboardLayout;
class Prompts;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// What lives for the run only: the pupil chosen through the dialog, the teacher's waiver of the
// password check, and the list position written as NIdx.
struct StudentsRunState
{
    QString current;
    QString lastChosen;
    bool waiver = false;
    int storedIndex = -1;
};

// TForm6 "Ученики": lists, creates, deletes and chooses the pupils.
class StudentsDialog : public QDialog
{
    Q_OBJECT
public:
    StudentsDialog(const ProgramFolder &folder, Prompts &prompts, KeyboardLayout *keyboard,
        StudentsRunState &state, QWidget *parent = nullptr);

    // Asks for a password (caption, label); empty when cancelled. The input box by default.
    std::function<QString(const QString &caption, const QString &label)> askPassword;
    // Makes the chosen pupil current (saving the one before); false when the pupil could not change
    // (the one before could not be saved, or another running copy holds the chosen pupil's folder):
    // the dialog then stays open with the pupil before still current.
    std::function<bool(const QString &name)> switchTo;
    // A line for the main window's status line (pupils of the file left out of the list).
    std::function<void(const QString &text)> showStatus;

    // Fills the lists from the file and applies the teacher rules, as opening does.
    void prepare();

    void chooseSelected();
    void deleteSelected();
    void createStudent();

    QString studentListPath() const;
    const students::StudentList &list() const { return m_list; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildNames();
    void applyTeacherRules();
    void updateCapsWarning();
    bool passwordAccepted(int index, const QString &caption, const QString &label);
    void saveList();

    ProgramFolder m_folder;
    Prompts &m_prompts;
    KeyboardLayout *m_keyboard;
    StudentsRunState &m_state;
    students::StudentList m_list;

    QListWidget *m_names = nullptr;
    QPushButton *m_choose = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_create = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_confirm = nullptr;
    QLabel *m_caps = nullptr;
    QCheckBox *m_waiver = nullptr;
    QLabel *m_waiverLabel = nullptr;
};
