#pragma once

#include "speech/SpeechVoices.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QTabWidget;

// "Настройка голосового движка (SAPI 5)": the two voice pairs on their pages, the per-language rules,
// the test words and the punctuation replacement table. Every change goes to SpeechVoices at once;
// the page shown is the active pair.
class VoiceSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    VoiceSettingsDialog(SpeechVoices *voices, QWidget *parent = nullptr);

    // Shows what SpeechVoices holds (the voice lists included).
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct VoiceControls
    {
        QComboBox *voices = nullptr;
        QSlider *rate = nullptr;
        QSlider *volume = nullptr;
        QLabel *rateLabel = nullptr;
        QLabel *volumeLabel = nullptr;
    };
    struct LanguageControls
    {
        QCheckBox *ifNoRecording = nullptr;
        QCheckBox *only = nullptr;
        QCheckBox *undecided = nullptr;
        QLineEdit *testWord = nullptr;
    };

    QWidget *makePairPage(int pair);
    QWidget *makeVoiceBox(int pair, SpeechVoices::Language l, QWidget *parent);
    QWidget *makeLanguageBox(SpeechVoices::Language l, QWidget *parent);
    void fillVoiceList(QComboBox *box, const QString &selectedId);

    SpeechVoices *m_voices;
    QTabWidget *m_pages = nullptr;
    VoiceControls m_controls[SpeechVoices::PairCount][2];
    LanguageControls m_language[2];
    QCheckBox *m_replace = nullptr;
    QPlainTextEdit *m_table = nullptr;
    bool m_refreshing = false;
};
