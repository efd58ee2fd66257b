#pragma once

#include "frame/widgets/Module.h"

#include <QObject>
#include <QPointer>

class AppContext;
class GlobalKeyRegistry;
class GymnasticsStartup;
class GymnasticsWindow;

// Finger gymnastics: the window, its menu item, and what the start-up timer opens.
class GymnasticsModule : public QObject, public Module
{
    Q_OBJECT
public:
    static QString videoLink();
    static QString newsPage() { return QStringLiteral("vers.html"); }

    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;
    void firstShown() override;

    // Opens the window (modal), made the first time; the text is read again each time so that the
    // exercise description's font in use shows.
    void openWindow();
    GymnasticsWindow *window() const;

private:
    void startupDue();
    void openNews();

    AppContext *m_context = nullptr;
    GlobalKeyRegistry *m_keys = nullptr;
    GymnasticsStartup *m_startup = nullptr;
    QPointer<GymnasticsWindow> m_window;
    bool m_shown = false;
};
