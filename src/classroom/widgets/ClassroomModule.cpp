/*
 * Ties the class window into the program: the menu item, the check of who may open it, and the
 * stored class name. build() must run first, because the other methods use the context, settings
 * and sources it sets up. The menu's enabled state and the opening itself both go by mayOpen(),
 * and the window is made only when first needed.
 */
#include "classroom/widgets/ClassroomModule.h"

#include "charts/TableCharts.h"
#include "classroom/ClassAccess.h"
#include "classroom/ClassSettings.h"
#include "classroom/ClassSources.h"
#include "classroom/FolderClassSource.h"
#include "classroom/widgets/ClassWindow.h"
#include "frame/AppContext.h"
#include "frame/widgets/ActionRegistry.h"
#include "platform/Prompts.h"
#include "settings/SettingsTable.h"
#include "stats/StatsTable.h"
#include "students/StudentList.h"

#include <QAction>
#include <QMenu>

namespace {

const QString ClassSection = QStringLiteral("CLASS");
const QString NameKey = QStringLiteral("Name");

} // namespace

ClassroomModule::ClassroomModule() = default;
ClassroomModule::~ClassroomModule() = default;

void ClassroomModule::build(AppContext &context)
{
    m_context = &context;
    m_settings = new ClassSettings(context.window);
    // m_sources is built over *m_source, so the source comes first; the header declares them in
    // the same order, so m_sources is also destroyed first.
    m_source = std::make_unique<classroom::FolderClassSource>(context.services.folder);
    m_sources = std::make_unique<classroom::ClassSources>(*m_source);
    context.publish(m_sources.get());

    QMenu *file = context.actions->menu(MenuId::File);
    m_open = context.actions->add(file, classroom::OpenClassAction, QStringLiteral("&Класс..."));
    m_open->setStatusTip(QStringLiteral("Успехи всех учеников в одной таблице"));
    // Right after the pupils, which come first.
    file->removeAction(m_open);
    // Counted after the removal, so the item does not count itself: with A, B left in the menu,
    // value(1) is B and the order becomes A, item, B. In a menu with fewer than two items value(1)
    // is null, and insertAction then appends.
    file->insertAction(file->actions().value(1), m_open);
    QObject::connect(m_open, &QAction::triggered, this, &ClassroomModule::openWindow);
    // Who may open it changes with the pupil and the pupil list: asked whenever the menu opens.
    QObject::connect(file, &QMenu::aboutToShow, this, [this] { m_open->setEnabled(mayOpen()); });
}

// Loads the pupil list from disk at each call, so a list changed while the program runs counts at
// once.
bool ClassroomModule::mayOpen() const
{
    students::StudentList pupils;
    pupils.load(m_context->services.folder.sysFolder() + QStringLiteral("/Usr.rhp"));
    return classroom::mayOpenClass(pupils, m_context->studentName);
}

ClassWindow *ClassroomModule::window()
{
    // A QPointer turns null when its window is destroyed, so a new one is then made instead of a
    // dead one being used.
    if (!m_window) {
        m_window = new ClassWindow(*m_sources, *m_settings, *m_context->services.prompts,
            m_context->find<TableCharts>(), m_context->services.folder.writablePath(u"Txt"),
            m_context->window);
    }
    return m_window;
}

void ClassroomModule::openWindow()
{
    // Asked again here, since the item's enabled state is only as fresh as the menu's last opening
    // and this method can be called without the menu.
    if (!mayOpen()) {
        m_context->services.prompts->error(
            QStringLiteral("Внимание!"), QStringLiteral("Таблицу класса может открыть только учитель."));
        return;
    }
    // The current pupil's results come from the running table, with those not saved yet.
    m_source->setLiveTable(m_context->studentName, m_context->find<StatsTable>());
    // Comes after setLiveTable(), because showClass() reads the class and must find the current
    // pupil's table in place.
    window()->showClass();
}

void ClassroomModule::declareSettings(SettingsTable &table)
{
    ClassSettings *s = m_settings;
    const auto read = [s](const SettingsFiles &f) {
        s->setClassName(f.programWide->value(ClassSection, NameKey, QString()));
    };
    table.add(SettingsBlock(QStringLiteral("classroom.class"))
                  .onLoad([read](const SettingsReader &, const SettingsFiles &f) { read(f); })
                  .onFirstRun(read)
                  .onSave([s](SettingsFiles &f, QString *) {
                      // No class named, none stored: the settings file of a program without a class
                      // stays as it was.
                      if (s->className().isEmpty() && !f.programWide->contains(ClassSection, NameKey))
                          return true;
                      // An emptied name is still written when the key exists; otherwise the old
                      // name would come back at the next load.
                      f.programWide->setValue(ClassSection, NameKey, s->className());
                      return true;
                  }));
}
