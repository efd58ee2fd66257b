#include "students/widgets/InputBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

InputBox::InputBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormMyInputBox"));
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("LabelInput"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("EditInput"));
    m_label->setBuddy(m_edit);
    m_edit->setAccessibleName(QStringLiteral("Ответ"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

void InputBox::prepare(const QString &caption, const QString &label, bool masked)
{
    setWindowTitle(caption);
    m_label->setText(label);
    // What is asked is what a screen reader calls the field.
    m_edit->setAccessibleName(label.trimmed().isEmpty() ? QStringLiteral("Ответ") : label.trimmed());
    m_edit->clear();
    m_edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    m_edit->setStyleSheet(masked ? QStringLiteral("lineedit-password-character: 42") : QString());
    m_edit->setFocus();
}

QString InputBox::answer() const
{
    return result() == QDialog::Accepted ? m_edit->text() : QString();
}

QString InputBox::ask(QWidget *parent, const QString &caption, const QString &label, bool masked)
{
    InputBox box(parent);
    box.prepare(caption, label, masked);
    box.exec();
    return box.answer();
}
