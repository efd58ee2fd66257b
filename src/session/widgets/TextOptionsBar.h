#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class Prompts;
class TextOptions;

// The text options of the information panel: check boxes with clickable labels and the
// repetition box, each bound to its action of TextOptions and coloured by its state.
class TextOptionsBar : public QWidget
{
    Q_OBJECT
public:
    TextOptionsBar(TextOptions &options, Prompts &prompts, QWidget *parent = nullptr);

    // Asked when the punctuation box itself is clicked: only a hint text needs reloading.
    void setHintHasText(std::function<bool()> hintHasText) { m_hintHasText = std::move(hintHasText); }
    void setDarkScheme(bool dark);
    bool darkScheme() const { return m_dark; }

Q_SIGNALS:
    // The user confirmed that switching punctuation reloads the word list at the first word.
    void punctuationReloadRequested();
    // The repetition box's drop-down closed (repeatDone starts again, focus goes back to typing).
    void repetitionPopupClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *makeLabel(const QString &objectName, const QString &caption, const QString &hint);
    void bindCheckBox(QCheckBox *box, QAction *action);
    void punctuationBoxClicked(bool checked);
    void refreshColours();

    TextOptions &m_options;
    Prompts &m_prompts;
    std::function<bool()> m_hintHasText;
    bool m_dark = false;

    QCheckBox *m_wordOrderBox = nullptr;
    QLabel *m_wordOrderLabel = nullptr;
    QCheckBox *m_caseBox = nullptr;
    QLabel *m_caseLabel = nullptr;
    QCheckBox *m_punctuationBox = nullptr;
    QLabel *m_punctuationLabel = nullptr;
    QCheckBox *m_autoShuffleBox = nullptr;
    QLabel *m_autoShuffleLabel = nullptr;
    QLabel *m_repeatLabel = nullptr;
    QComboBox *m_repeatBox = nullptr;
};
