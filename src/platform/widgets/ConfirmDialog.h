#pragma once

#include "platform/Prompts.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The small yes/no dialog TFormDel: two text lines, "ДА" (default) and "&НЕТ"
// (Esc), and an optional check box that turns "ДА" into "yes to all".
class ConfirmDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConfirmDialog(QWidget *parent = nullptr);

    void setLines(const QString &line1, const QString &line2);
    void setCheckBoxShown(bool shown);
    // The answer after the dialog closed; No until "ДА" was chosen.
    Prompts::Confirm answer() const { return m_answer; }

    // Shows the dialog modally and returns the answer.
    static Prompts::Confirm ask(QWidget *parent, const QString &caption, const QString &line1,
        const QString &line2, bool showCheckBox);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void yesClicked();

    QLabel *m_line1;
    QLabel *m_line2;
    QPushButton *m_yesButton;
    QPushButton *m_noButton;
    QCheckBox *m_noShowBox;
    Prompts::Confirm m_answer = Prompts::Confirm::No;
};
