#pragma once

#include "frame/widgets/WordSpeedChartPlace.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class SlowWordSettings;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// TFormStatWV: the word speeds of the current exercise and the slow words offered
// for retyping, with the repeat settings that choose them. Its charts come from another
// feature, which sees it as a WordSpeedChartPlace.
class WordSpeedWindow : public QDialog, public WordSpeedChartPlace
{
    Q_OBJECT

public:
    // The controls show and change `settings`, which outlives the window.
    explicit WordSpeedWindow(SlowWordSettings *settings, QWidget *parent = nullptr);

    bool repeatTyping() const;
    void setRepeatTyping(bool on);
    int threshold() const;
    void setThreshold(int speed);
    QString copiesText() const;
    void setCopies(int copies);
    int repeatCount() const;

    // Fills the word list with the session word speeds and returns the slow words.
    QStringList fillWordList(const QStringList &sessionWordSpeeds);
    QStringList wordList() const;
    QStringList slowWords() const;

    // Refills the lists and shows the window modal to its parent window: the main window
    // waits, the help window (a window of its own) stays usable.
    void openFor(const QStringList &sessionWordSpeeds);

    QListWidget *wordListBox() const { return m_words; }
    QListWidget *slowWordsBox() const { return m_slow; }
    // Where the two word speed charts go.
    QWidget *chartArea() const override { return m_chartArea; }
    std::optional<QString> chosenWordLine() const override;
    void onOpened(QObject *receiver, std::function<void()> handler) override;
    void onWordChosen(QObject *receiver, std::function<void()> handler) override;

    static QString helpPage() { return QStringLiteral("tstatw.html"); }

Q_SIGNALS:
    void repeatTypingChanged(bool on);
    // The word list was refilled for showing the window.
    void opened();
    // F1 while the window is open: its help page, to be shown whatever page the help
    // window shows now.
    void helpRequested(const QString &page);

private:
    void rebuildSlowWords();
    void showSettings();
    void onCopiesEdited(const QString &text);
    static void selectText(QListWidget *list, const QString &text);

    SlowWordSettings *m_settings;
    QWidget *m_chartArea;
    QListWidget *m_words;
    QCheckBox *m_repeat;
    QSpinBox *m_threshold;
    QLineEdit *m_copies;
    QListWidget *m_slow;
    QPushButton *m_close;
};
