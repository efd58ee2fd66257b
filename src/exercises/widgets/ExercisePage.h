#pragma once

#include <QUrl>
#include <QWidget>

class ExerciseCatalogue;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTextBrowser;

// The page "Упражнение": the exercise list, its description and the start button.
class ExercisePage : public QWidget
{
    Q_OBJECT
public:
    ExercisePage(ExerciseCatalogue *catalogue, QWidget *parent = nullptr);

    // Refills the list from the catalogue's captions.
    void reloadCaptions();
    int selectedIndex() const;
    void setSelectedIndex(int index);
    // Shows the description of the selected entry (the list's change handler). While the page is
    // not on screen the description is read when the page is shown or its text is asked for.
    void selectExercise();
    // The description's plain text with line breaks as CR LF.
    QString descriptionText() const;
    void setRunning(bool running);
    // The two paragraph options, visible for entries 98–100 only.
    void setParagraphOptions(QWidget *w);
    QTextBrowser *descriptionWindow() const { return m_description; }
    QComboBox *list() const { return m_list; }

Q_SIGNALS:
    void startRequested();
    // A link of the description clicked: a web address, or a file (a name in the link is
    // the file beside the description), for the shell to open.
    void linkActivated(const QUrl &url);
    void executionPageRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onAnchorClicked(const QUrl &url);
    void loadDescription() const;

    ExerciseCatalogue *m_catalogue;
    QComboBox *m_list;
    QSpinBox *m_upDown;
    QTextBrowser *m_description;
    mutable bool m_descriptionDue = false;
    QPushButton *m_start;
    QWidget *m_paragraphOptions = nullptr;
    QWidget *m_paragraphSlot;
};
