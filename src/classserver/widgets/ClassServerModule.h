#pragma once

#include "frame/widgets/Module.h"

#include <QObject>
#include <memory>

class AppContext;
class QAction;

namespace classroom {
class ClassSources;
}

namespace classserver {
class ClassServerLink;
class ServerClassSource;
}

// The class server: "Сервер класса..." in the file menu (the teacher's, as the class window is),
// every finished result sent through the link, and the class window reading the server while one
// is set. The connection is the class's, kept program-wide in Sys/sys.ini.
class ClassServerModule : public QObject, public Module
{
    Q_OBJECT

public:
    ClassServerModule();
    ~ClassServerModule() override;

    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;
    void firstShown() override;

    // Asks the teacher for the connection (the current one offered), keeps it and tries it.
    void chooseServer();
    QAction *serverAction() const { return m_action; }

private:
    bool mayChoose() const;
    void applyConnection(const QString &text);

    AppContext *m_context = nullptr;
    classserver::ClassServerLink *m_link = nullptr;
    std::unique_ptr<classserver::ServerClassSource> m_source;
    classroom::ClassSources *m_sources = nullptr;
    QAction *m_action = nullptr;
};
