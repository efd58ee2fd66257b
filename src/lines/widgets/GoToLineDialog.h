#pragma once

#include <QDialog>
#include <QStringList>

class Prompts;
class QCheckBox;
class QLineEdit;
class QListWidget;

// "Перейти на строку": the lines of the file in use, chosen by number, by a click or by a search.
// Accepted only with a line that has text; selectedIndex() is then the line to go to.
class GoToLineDialog : public QDialog
{
    Q_OBJECT
public:
    GoToLineDialog(Prompts *prompts, QWidget *parent = nullptr);

    void setLines(const QStringList &lines, int selected);
    int selectedIndex() const { return m_selected; }

    // "ОК": closes the dialog unless the selected line is empty.
    void pressOk();
    // "Найти": from the line after (or, upward, before) the selected one.
    void find();
    // Ctrl+F: the trimmed selection of the box into the search field, or just the focus there.
    void takeSearchText();

private:
    void select(int index, bool updateNumber);
    void numberEdited(const QString &text);

    Prompts *m_prompts;
    QStringList m_lines;
    int m_selected = 0;
    QLineEdit *m_number;
    QListWidget *m_list;
    QLineEdit *m_line;
    QLineEdit *m_search;
    QCheckBox *m_up;
    QCheckBox *m_case;
};
