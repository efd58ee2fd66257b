#pragma once

#include "frame/widgets/Module.h"
#include "speech/WordSounds.h"

#include <QPointer>

class QAction;
class GlobalKeyRegistry;
class InputWindows;
class QCheckBox;
class QTextEdit;
class QTimer;
class QToolButton;
class QWidget;
class SoundQueue;
class SpeechEngine;
class SpeechVoices;
class TypingSession;
class VoiceSettingsDialog;

// Speaking words: the speech engine and its voices, the sound queue, the speaking options with their
// menu items, pop-up twins and mirror boxes, the manual speaking commands and the voice dialog.
class SpeechModule : public Module
{
public:
    SpeechModule();
    ~SpeechModule() override;

    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;
    void firstShown() override;
    void firstInput() override;

    // F3: the word to type (speaking before typing) or the last typed word, on the page "Выполнение".
    void speakCurrentWord();
    void speakCurrentWordWithOtherPair();
    void openVoiceDialog();

private:
    void buildMenus();
    void buildStrip();
    void buildMirrors();
    void buildPopupTwins();
    void watchDoubleClicks();
    void selectClickedWord(QTextEdit *edit) const;
    void refreshMirrors();
    void updatePairButtons();
    void onOptionSwitched(WordSounds::Option o, bool on);
    QString focusedSelection() const;
    void startInBackground();
    void pollEngine();

    AppContext *m_context = nullptr;
    SpeechEngine *m_engine = nullptr;
    SpeechVoices *m_voices = nullptr;
    SoundQueue *m_queue = nullptr;
    WordSounds *m_sounds = nullptr;
    TypingSession *m_session = nullptr;
    InputWindows *m_inputs = nullptr;
    QTextEdit *m_description = nullptr;
    GlobalKeyRegistry *m_keys = nullptr;
    // Panel9, the strip of mirror boxes and pair buttons at the end of the tool bar.
    QWidget *m_strip = nullptr;
    bool m_stripInToolBar = false;
    QTimer *m_mirrorTimer = nullptr;
    QTimer *m_enginePoll = nullptr;
    QCheckBox *m_mirrors[5] = {};
    QToolButton *m_pairButtons[2] = {};
    QAction *m_folderItems[2] = {};
    QPointer<VoiceSettingsDialog> m_dialog;
    QObject *m_filter = nullptr;
};
