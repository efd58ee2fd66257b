#pragma once

#include "frame/widgets/Module.h"

#include <QMetaObject>
#include <QString>

class AppContext;
class Appearance;
class ErrorSound;
class ExecutionPage;
class ExerciseRunner;
class HintStyle;
class InfoPanel;
class QAction;
class Speedometer;
class QTextEdit;
class SlowWordSettings;
class TextOptions;
class TextOptionsBar;
class TypingSession;
class TypingTimer;
class WordSpeedView;

// The page "Выполнение": the typing session over the hint and input windows, its timing, the
// information panel, the speedometer, the hint window's look, the error sound and the word speed window.
class SessionModule : public Module
{
public:
    SessionModule();
    ~SessionModule() override;
    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;
    void firstShown() override;

private:
    void buildInfoPanel();
    void buildMenus();
    void wireWindows();
    void wireOptions();
    void syncOptions();
    void onWordOrderSwitched(bool on);
    void focusInputOnExecutionPage();
    void pageShown(int page);
    void applyWindowLook(int window);
    void setErrorsText(const QString &text);
    void setCharsText(const QString &text);
    void showWordSpeedWindow();
    void updateWordSpeedButton();
    void chooseTextFont();
    void chooseBackgroundColour();
    void applyHintHeight();
    int hintWindowHeight() const;
    void setHidden(bool hidden);

    AppContext *m_context = nullptr;
    Appearance *m_appearance = nullptr;
    TextOptions *m_options = nullptr;
    SlowWordSettings *m_slowWords = nullptr;
    ExecutionPage *m_page = nullptr;
    TypingTimer *m_timer = nullptr;
    TypingSession *m_session = nullptr;
    ExerciseRunner *m_runner = nullptr;
    HintStyle *m_style = nullptr;
    ErrorSound *m_errorSound = nullptr;
    InfoPanel *m_infoPanel = nullptr;
    TextOptionsBar *m_optionsBar = nullptr;
    Speedometer *m_speedometer = nullptr;
    WordSpeedView *m_wordSpeeds = nullptr;
    // JvRichEditUp1, the exercises' description window: its font and background are chosen here too.
    QTextEdit *m_description = nullptr;
    QAction *m_hide = nullptr;
    QAction *m_showAtEnd = nullptr;
    QAction *m_noUnderline = nullptr;
    QAction *m_font = nullptr;
    QMetaObject::Connection m_fontFollowsFocus;
    class Windows;
    Windows *m_windows = nullptr;
    class HintLook;
    HintLook *m_hintLook = nullptr;
    class Published;
    // Er and KSs: the errors and characters the information panel shows.
    QString m_errorsText = QStringLiteral("0");
    QString m_charsText = QStringLiteral("0");
    // RICHEDIT1_HEIGHT as stored; applied once the page has its size.
    int m_hintHeight = -1;
    bool m_hintHeightPending = false;
};
