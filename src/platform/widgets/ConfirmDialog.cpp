/*
 * Asks a yes/no question in a modal window and gives the answer as a Prompts::Confirm. ask()
 * builds a dialog for one question, fills in its texts, runs it and reads m_answer. Each showing
 * starts from No and only yesClicked() changes that, so closing the window in another way answers
 * No.
 */
#include "platform/widgets/ConfirmDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmDialog::ConfirmDialog(QWidget *parent)
    : QDialog(parent)
    , m_line1(new QLabel(this))
    , m_line2(new QLabel(this))
    , m_yesButton(new QPushButton(QStringLiteral("ДА"), this))
    , m_noButton(new QPushButton(QStringLiteral("&НЕТ"), this))
    , m_noShowBox(new QCheckBox(QStringLiteral("Не показывать это окно в следующий раз"), this))
{
    setObjectName(QStringLiteral("TFormDel"));
    setWindowTitle(QStringLiteral("Внимание!!!"));
    setModal(true);
    m_line1->setObjectName(QStringLiteral("Label1"));
    m_line2->setObjectName(QStringLiteral("Label2"));
    m_yesButton->setObjectName(QStringLiteral("ButtonYes"));
    m_noButton->setObjectName(QStringLiteral("ButtonNo"));
    m_noShowBox->setObjectName(QStringLiteral("CheckBoxNoShow"));
    for (QLabel *label : { m_line1, m_line2 }) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        // Plain text keeps characters such as < and & in a line from being read as markup.
        label->setTextFormat(Qt::PlainText);
    }
    m_yesButton->setDefault(true);
    m_yesButton->setAutoDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_yesButton);
    buttons->addWidget(m_noButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_line1);
    layout->addWidget(m_line2);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addWidget(m_noShowBox);
    // Ties the window to its size hint: it shrinks when the check box is hidden, grows with longer
    // lines, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_yesButton, &QPushButton::clicked, this, &ConfirmDialog::yesClicked);
    // Esc reaches reject() as well, so both ways out answer No.
    connect(m_noButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ConfirmDialog::setLines(const QString &line1, const QString &line2)
{
    m_line1->setText(line1);
    m_line2->setText(line2);
}

void ConfirmDialog::setCheckBoxShown(bool shown)
{
    // A hidden box is also cleared, so an old tick does not come back when it is shown again.
    m_noShowBox->setVisible(shown);
    if (!shown)
        m_noShowBox->setChecked(false);
}

void ConfirmDialog::showEvent(QShowEvent *event)
{
    // A dialog shown a second time must not keep the answer of the first.
    m_answer = Prompts::Confirm::No;
    QDialog::showEvent(event);
    m_yesButton->setFocus(Qt::ActiveWindowFocusReason);
}

void ConfirmDialog::yesClicked()
{
    // isVisibleTo() asks whether the box itself was hidden, whatever the state of the window. The
    // answer is set before accept(), so whoever is told of the closing already reads the right
    // one.
    m_answer = m_noShowBox->isVisibleTo(this) && m_noShowBox->isChecked() ? Prompts::Confirm::YesToAll
                                                                          : Prompts::Confirm::Yes;
    accept();
}

Prompts::Confirm ConfirmDialog::ask(
    QWidget *parent, const QString &caption, const QString &line1, const QString &line2, bool showCheckBox)
{
    ConfirmDialog dialog(parent);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    dialog.setLines(line1, line2);
    dialog.setCheckBoxShown(showCheckBox);
    // The result of exec() is not used: it cannot tell Yes from YesToAll.
    dialog.exec();
    return dialog.answer();
}
