#pragma once

#include "frame/widgets/Module.h"

#include <QString>
#include <QStringList>

class AppContext;
class EyesFreeAnnouncer;
class QAction;
class QWindow;
class TypingSession;
class TypingTimer;

// "Режим для незрячих": the program's own speech tells a pupil who does not see the screen the word
// to type, a wrong word and the one expected, the end of an exercise with its figures, and the page
// or window that opens; keys say the word again, spell it and read the information panel.
class EyesFreeModule : public Module
{
public:
    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;
    void firstShown() override;

private:
    void say(const QString &text, bool dropPending);
    QString wordToType() const;
    QStringList panelFigures() const;
    void pageShown();
    void windowFocused(QWindow *window);

    AppContext *m_context = nullptr;
    EyesFreeAnnouncer *m_announcer = nullptr;
    QAction *m_mode = nullptr;
    TypingSession *m_session = nullptr;
    TypingTimer *m_timer = nullptr;
};
