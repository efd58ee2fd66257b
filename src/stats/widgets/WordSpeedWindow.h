#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class SlowWordSettings;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class WordSpeedWindow;

// Puts the charts into a word speed window as the window is made. The window looks for one among
// the children of its parent, so that it need not know who draws its charts.
class WordSpeedChartFiller : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void fill(WordSpeedWindow &window) = 0;
};

// TFormStatWV: the word speeds of the current exercise and the slow words offered
// for retyping, with the repeat settings that choose them.
class WordSpeedWindow : public QDialog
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
    QWidget *chartArea() const { return m_chartArea; }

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
