/*
 * Adds a class server to the program: a file menu command for choosing it, the passing on of new
 * results, and a source for the class window that reads from the server. The link made in build is
 * used by all later steps, so build has to run first, and connect has to run before settings are
 * loaded. A stored connection and one typed by the teacher both go through applyConnection, which
 * keeps the link and the class window's source in step.
 */
#include "classserver/widgets/ClassServerModule.h"

#include "classroom/ClassAccess.h"
#include "classroom/ClassSources.h"
#include "classserver/ClassServerLink.h"
#include "classserver/ConnectionString.h"
#include "classserver/ServerClassSource.h"
#include "frame/AppContext.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Shell.h"
#include "platform/Prompts.h"
#include "settings/SettingsTable.h"
#include "stats/ResultLog.h"
#include "students/StudentList.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {

const QString ClassSection = QStringLiteral("CLASS");
const QString ServerKey = QStringLiteral("Server");
const QString Title = QStringLiteral("Сервер класса");

} // namespace

ClassServerModule::ClassServerModule() = default;
ClassServerModule::~ClassServerModule() = default;

void ClassServerModule::build(AppContext &context)
{
    m_context = &context;
    m_link = new classserver::ClassServerLink(context.window);
    context.publish(m_link);

    QMenu *file = context.actions->menu(MenuId::File);
    m_action = context.actions->add(file, QStringLiteral("NClassServer"), QStringLiteral("&Сервер класса..."));
    m_action->setStatusTip(QStringLiteral("Результаты учеников всех компьютеров на одном сервере"));
    // Beside the class window it feeds.
    if (QAction *classItem = context.actions->action(classroom::OpenClassAction)) {
        // The list is taken while both actions are in the menu. With A, Class, B, Server the index
        // of Class is 1, so Server goes before item 2, B. When nothing else follows Class,
        // insertAction finds no valid neighbour and appends, which gives the same place.
        const QList<QAction *> items = file->actions();
        file->removeAction(m_action);
        file->insertAction(items.value(items.indexOf(classItem) + 1), m_action);
    }
    QObject::connect(m_action, &QAction::triggered, this, &ClassServerModule::chooseServer);
    // The right to choose is worked out anew at each opening of the menu, because the current
    // pupil and the stored list can change while the program runs.
    QObject::connect(file, &QMenu::aboutToShow, this, [this] { m_action->setEnabled(mayChoose()); });
    QObject::connect(m_link, &classserver::ClassServerLink::statusTextRequested, this,
        [this](const QString &text) { m_context->status->setStatusText(text); });
    // The outcome of check comes back through this signal; an empty problem means success.
    QObject::connect(m_link, &classserver::ClassServerLink::checked, this, [this](const QString &problem, int) {
        if (problem.isEmpty())
            m_context->services.prompts->information(Title, QStringLiteral("Сервер класса на связи."));
        else
            m_context->services.prompts->warning(Title, problem);
    });
}

void ClassServerModule::connect(AppContext &context)
{
    QObject::connect(&context.get<ResultLog>(), &ResultLog::resultAdded, m_link,
        &classserver::ClassServerLink::addResult);
    m_sources = context.find<classroom::ClassSources>();
    if (m_sources) {
        classserver::ClassServerLink *link = m_link;
        // The lambda asks the link at the time of use, so the source follows later changes of the
        // connection without being rebuilt.
        m_source = std::make_unique<classserver::ServerClassSource>(context.services.folder,
            *context.services.prompts, m_sources->folder(), [link] { return link->connection(); });
    }
}

void ClassServerModule::firstShown()
{
    // Not before the window is on screen: the first send starts a thread and may load the driver.
    QTimer::singleShot(0, m_link, &classserver::ClassServerLink::start);
}

// Reads the pupil list from disk on each call, so no stale copy decides.
bool ClassServerModule::mayChoose() const
{
    students::StudentList pupils;
    pupils.load(m_context->services.folder.sysFolder() + QStringLiteral("/Usr.rhp"));
    return classroom::mayOpenClass(pupils, m_context->studentName);
}

// The link takes the new text before isOn is asked, so the choice of source rests on the new
// state. A null source withdraws the server; m_source itself stays alive for the next switch.
void ClassServerModule::applyConnection(const QString &text)
{
    m_link->setConnection(text);
    if (m_sources)
        m_sources->setServer(m_link->isOn() ? m_source.get() : nullptr);
}

void ClassServerModule::chooseServer()
{
    Prompts &prompts = *m_context->services.prompts;
    if (!mayChoose()) {
        prompts.error(QStringLiteral("Внимание!"), QStringLiteral("Сервер класса может задать только учитель."));
        return;
    }
    const std::optional<QString> answer = prompts.textInput(Title,
        QStringLiteral("Строка подключения к серверу PostgreSQL (host=… dbname=… user=…) или имя службы "
                       "из pg_service.conf.\nПароль программа не хранит: его берут из файла ~/.pgpass.\n"
                       "Пустая строка — без сервера."),
        m_link->connection());
    // No answer means cancelled and changes nothing, unlike an empty answer, which turns the
    // server off.
    if (!answer)
        return;
    const QString text = answer->trimmed();
    QString problem;
    // Blanks alone were trimmed to an empty text and skip this test. A malformed string stops
    // here, with the previous connection still in force.
    if (!text.isEmpty() && !classserver::connectionKeywords(text, &problem)) {
        prompts.error(QStringLiteral("Внимание!"), problem);
        return;
    }
    // Applied before the server is tried: a failed check only shows a warning and leaves the new
    // connection set.
    applyConnection(text);
    if (RecordKeeper *keeper = m_context->find<RecordKeeper>())
        keeper->recordChanged();
    if (text.isEmpty())
        m_context->status->setStatusText(QStringLiteral("Сервер класса не задан: результаты остаются на этом компьютере"));
    else
        m_link->check(text);
}

void ClassServerModule::declareSettings(SettingsTable &table)
{
    const auto read = [this](const SettingsFiles &f) {
        applyConnection(f.programWide->value(ClassSection, ServerKey, QString()));
        m_link->setPupil(m_context->studentName, f.dataFolder);
    };
    classserver::ClassServerLink *link = m_link;
    table.add(SettingsBlock(QStringLiteral("classserver.connection"))
                  .after({ QStringLiteral("classroom.class") })
                  .onLoad([read](const SettingsReader &, const SettingsFiles &f) { read(f); })
                  .onFirstRun(read)
                  .onSave([link](SettingsFiles &f, QString *) {
                      // No server, none stored: a program without one keeps its settings file as it was.
                      if (!link->isOn() && !f.programWide->contains(ClassSection, ServerKey))
                          return true;
                      // Also reached with the server off when the key already exists, so the old
                      // string is overwritten and does not return at the next start.
                      f.programWide->setValue(ClassSection, ServerKey, link->connection());
                      return true;
                  }));
}
