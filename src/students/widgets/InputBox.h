#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// TFormMyInputBox: a caption, one label and one edit; OK gives the edit's text, Cancel or Esc an
// empty text.
class InputBox : public QDialog
{
    Q_OBJECT
public:
    explicit InputBox(QWidget *parent = nullptr);

    static QString ask(QWidget *parent, const QString &caption, const QString &label, bool masked);

    QLineEdit *edit() const { return m_edit; }
    void prepare(const QString &caption, const QString &label, bool masked);
    QString answer() const;

private:
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
};
