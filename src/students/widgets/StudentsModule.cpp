#include "students/widgets/StudentsModule.h"

#include "frame/AppContext.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/Shell.h"
#include "frame/widgets/TextWindows.h"
#include "pictures/PicturesIds.h"
#include "platform/DataFolderLock.h"
#include "platform/Prompts.h"
#include "settings/SettingsTable.h"
#include "stats/StatsTable.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

void StudentsModule::build(AppContext &context)
{
    m_context = &context;
    QMenu *file = context.actions->menu(MenuId::File);
    QAction *open = context.actions->add(
        file, QStringLiteral("N16"), QStringLiteral("&Ученики..."), QStringLiteral("Ctrl+E"));
    // The pupils come first in the file menu.
    file->removeAction(open);
    file->insertAction(file->actions().value(0), open);
    QObject::connect(open, &QAction::triggered, this, &StudentsModule::openDialog);
}

void StudentsModule::connect(AppContext &context)
{
    m_host = &context.get<StudentHost>();
    m_table = &context.get<StatsTable>();
    m_windows = &context.get<InputWindows>();
}

StudentsDialog *StudentsModule::dialog()
{
    if (!m_dialog) {
        m_dialog = new StudentsDialog(m_context->services.folder, *m_context->services.prompts,
            m_context->services.keyboard, m_state, m_context->window);
        m_dialog->switchTo = [this](const QString &name) { return switchTo(name); };
        m_dialog->showStatus = [this](const QString &text) {
            if (m_context->status)
                m_context->status->setStatusText(text);
        };
    }
    return m_dialog;
}

void StudentsModule::openDialog()
{
    StudentsDialog *d = dialog();
    // The same dialog object serves every opening, so its lists are filled again each time.
    d->prepare();
    d->exec();
}

bool StudentsModule::switchTo(const QString &name)
{
    // What could not be written stays in memory, with the pupil it belongs to.
    if (!m_host->saveStudentData())
        return false;
    // Another running copy of the program works on that pupil's folder: two copies writing the
    // same files would lose one's results.
    if (DataFolderLock *lock = m_context->services.dataFolderLock;
        lock && lock->acquire(m_context->services.folder.dataFolder(name)) == DataFolderLock::HeldByOther) {
        m_context->services.prompts->error(QStringLiteral("Внимание!"),
            QStringLiteral("Данные ученика %1 открыты в другой запущенной копии программы.\n"
                           "Закройте её или выберите другого ученика.")
                .arg(name));
        return false;
    }
    m_table->unload();
    // The outgoing pupil is saved already: what emptying the windows counts goes nowhere.
    m_windows->clearForPupilChange();
    m_host->loadStudentData(name);
    // The new pupil's lower panel stays closed off the typing page.
    LowerPanelHost *panel = m_context->lowerPanel;
    if (panel && m_context->pages && m_context->pages->currentPage() != Page::Execution
        && panel->lowerPanelHeight() >= LowerPanelHost::MinimumHeight && m_context->actions) {
        if (QAction *keyboard = m_context->actions->action(pictures::ids::ShowHideKeyboard))
            keyboard->trigger();
    }
    return true;
}

void StudentsModule::firstShown()
{
    // The index read from Sys while no pupil is chosen decides whether the dialog opens by itself.
    if (m_context->studentName.isEmpty() && m_state.storedIndex >= 0)
        QTimer::singleShot(250, this, &StudentsModule::openDialog);
}

void StudentsModule::declareSettings(SettingsTable &table)
{
    table.add(
        SettingsBlock(QStringLiteral("students.index")).after({ QStringLiteral("pictures.list") })
            .integer(
                QStringLiteral("USER"), QStringLiteral("NIdx"), -1, [this] { return m_state.storedIndex; },
                [this](int index) { m_state.storedIndex = index; }));
}
