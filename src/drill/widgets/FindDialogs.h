#pragma once

#include "drill/FindText.h"

#include <QDialog>
#include <QPointer>
#include <QTextEdit>
#include <functional>

class Prompts;
class QCheckBox;
class QComboBox;
class QMenu;
class QRadioButton;

// TFormFindStr: finds a row of the short dictionary list. The caller runs the row search and
// selects the row found.
class FindRowsDialog : public QDialog
{
    Q_OBJECT
public:
    using Search = std::function<void(const QString &text, findtext::RowMatch match)>;

    FindRowsDialog(findtext::History *history, Search search, QWidget *parent = nullptr);

    QComboBox *textField() const { return m_text; }
    findtext::RowMatch match() const;
    bool closesAfterSearch() const;
    // "Поиск".
    void search();
    // "Найти далее": the last search again; nothing while its text is empty.
    void findNext();
    QString lastText() const { return m_last; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    findtext::History *m_history;
    Search m_search;
    QComboBox *m_text;
    QRadioButton *m_contains;
    QRadioButton *m_startsWith;
    QCheckBox *m_close;
    QString m_last;
};

// TFormFind: finds a text in a translation, symbols or abbreviations window.
class FindTextDialog : public QDialog
{
    Q_OBJECT
public:
    FindTextDialog(findtext::History *history, Prompts *prompts, QWidget *parent = nullptr);

    void setTarget(QTextEdit *target) { m_target = target; }
    // Shown with this text in the search field instead of an empty one (the typing windows offer their
    // selection).
    void setInitialText(const QString &text) { m_initial = text; }
    QComboBox *textField() const { return m_text; }
    QCheckBox *wholeWordBox() const { return m_wholeWord; }
    QCheckBox *matchCaseBox() const { return m_matchCase; }
    void search();
    void findNext();
    QString lastText() const { return m_last; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool run(const QString &text);

    findtext::History *m_history;
    Prompts *m_prompts;
    QPointer<QTextEdit> m_target;
    QComboBox *m_text;
    QCheckBox *m_wholeWord;
    QCheckBox *m_matchCase;
    QString m_last;
    QString m_initial;
};
