#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QTextEdit;
struct FontGroup;

// "Гимнастика для пальцев": the prepared description of finger exercises.
class GymnasticsWindow : public QDialog
{
    Q_OBJECT
public:
    static QString statusText();

    explicit GymnasticsWindow(const QString &videoLink, QWidget *parent = nullptr);

    QCheckBox *showAtStartBox() const { return m_showAtStart; }
    QTextEdit *textArea() const { return m_text; }
    QLabel *videoLink() const { return m_link; }
    QFrame *topStrip() const { return m_strip; }

    // Loads the exercise text in the look of the exercise description window: its font for every
    // character (colours and styles stay), its background; the caret at the start.
    void loadText(const QString &path, const FontGroup &look);

Q_SIGNALS:
    void videoRequested();

private:
    QFrame *m_strip;
    QLabel *m_link;
    QCheckBox *m_showAtStart;
    QTextEdit *m_text;
};
