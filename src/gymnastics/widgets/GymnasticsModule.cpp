/*
 * Ties the finger gymnastics window to the start-up timer, the Help menu and the settings. The
 * main window's first showing starts the timer; its signal leads to startupDue(), which asks
 * GymnasticsStartup what is due and opens the window, the news page or both. GymnasticsStartup
 * holds the show-at-start flag and the news version, and the check box and the settings table both
 * read and write them there. build() has to run before the other methods, since it sets the
 * context and the startup object they use.
 */
#include "gymnastics/widgets/GymnasticsModule.h"

#include "appearance/Appearance.h"
#include "frame/AppContext.h"
#include "frame/widgets/ActionRegistry.h"
#include "frame/widgets/GlobalKeyRegistry.h"
#include "frame/widgets/Shell.h"
#include "gymnastics/GymnasticsStartup.h"
#include "gymnastics/widgets/GymnasticsWindow.h"
#include "platform/Shell.h"
#include "settings/SettingsTable.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

QString GymnasticsModule::videoLink()
{
    // A video search: the exercises are shown by many teachers and single videos disappear.
    return QStringLiteral("https://www.youtube.com/results?search_query=%D0%B3%D0%B8%D0%BC%D0%BD%D0%B0%D1%81%D1%82%D0%B8%D0%BA%D0%B0+%D0%B4%D0%BB%D1%8F+%D0%BF%D0%B0%D0%BB%D1%8C%D1%86%D0%B5%D0%B2+%D1%80%D1%83%D0%BA");
}

void GymnasticsModule::build(AppContext &context)
{
    m_context = &context;
    m_startup = new GymnasticsStartup(this);
    context.publish(m_startup);
    QObject::connect(m_startup, &GymnasticsStartup::due, this, &GymnasticsModule::startupDue);

    QAction *open = context.actions->add(context.actions->menu(MenuId::Help), QStringLiteral("N21"),
        QStringLiteral("Гимнастика для пальцев..."));
    QObject::connect(open, &QAction::triggered, this, &GymnasticsModule::openWindow);
}

void GymnasticsModule::connect(AppContext &context)
{
    // Looked up here and not in build(), because the registry is published in another module's
    // build(). openWindow() needs it the first time it makes the window.
    m_keys = &context.get<GlobalKeyRegistry>();
}

void GymnasticsModule::firstShown()
{
    // From now on a settings load restarts the timer too; loads before this point leave the start
    // to this method.
    m_shown = true;
    m_startup->start();
}

void GymnasticsModule::openWindow()
{
    // The window is made once and then reused. m_window is a QPointer, so it turns null if the
    // dialog is destroyed, and the next call builds and connects a new one.
    if (!m_window) {
        m_window = new GymnasticsWindow(videoLink(), m_context->window);
        m_window->setWindowModality(Qt::ApplicationModal);
        // Esc closes it wherever the focus is.
        m_keys->closeOnEscape(m_window);
        QObject::connect(
            m_window->showAtStartBox(), &QCheckBox::toggled, m_startup, &GymnasticsStartup::setShowAtStart);
        QObject::connect(m_window, &GymnasticsWindow::videoRequested, this, [this] {
            if (Shell *shell = m_context->services.shell)
                shell->openLink(videoLink());
        });
    }
    // The flag may have changed since the window was made. The toggled signal this can cause only
    // writes the same value back.
    m_window->showAtStartBox()->setChecked(m_startup->showAtStart());
    // Without a published Appearance the default FontGroup goes to loadText() as it is.
    FontGroup look;
    if (const Appearance *appearance = m_context->find<Appearance>())
        look = appearance->font(Appearance::Window::Description);
    m_window->loadText(m_context->services.folder.path(u"Sys/uprPal.uph"), look);
    // Only a hidden window is centred; one already on screen stays where the user put it.
    if (!m_window->isVisible()) {
        if (const QScreen *screen
            = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen()) {
            // The frame rectangle is used because move() places the frame's corner, not that of
            // the contents. The available area leaves out the taskbar.
            QRect frame = m_window->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            m_window->move(frame.topLeft());
        }
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void GymnasticsModule::startupDue()
{
    // One tick answers both questions and marks the news as shown, so it is called once and its
    // result kept. The window opens first, and the visibility check below then decides whether the
    // news must wait. The single-shot connection keeps later closings of the window from opening
    // the news again.
    const GymnasticsStartup::Step step = m_startup->tick();
    if (step.showWindow)
        openWindow();
    if (!step.openNews)
        return;
    // The window is modal: the news wait until it is closed.
    if (m_window && m_window->isVisible())
        QObject::connect(
            m_window, &QDialog::finished, this, &GymnasticsModule::openNews, Qt::SingleShotConnection);
    else
        openNews();
}

void GymnasticsModule::openNews()
{
    if (m_context->help)
        m_context->help->showHelpPage(newsPage());
}

void GymnasticsModule::declareSettings(SettingsTable &table)
{
    table.add(SettingsBlock(QStringLiteral("gymnastics.version"))
                  .integer(
                      QStringLiteral("APP"), QStringLiteral("FILEVERSION"), 0,
                      [this] { return m_startup->fileVersion(); },
                      [this](int version) { m_startup->loadFileVersion(version); })
                  // A change of pupil loads again: that pupil's show-at-start decides anew.
                  .beforeLoad([this](const SettingsFiles &) {
                      if (m_shown)
                          m_startup->start();
                  }));
    table.add(SettingsBlock(QStringLiteral("gymnastics.show")).after({ QStringLiteral("session.sessionLists") })
                  .flag(
                      QStringLiteral("GIMPAL"), QStringLiteral("ShowGimPal"), true,
                      [this] { return m_startup->showAtStart(); },
                      [this](bool show) {
                          // The flag is set before the check box, so the toggled signal finds the
                          // value already in place and the two settle without a loop. With no
                          // window yet the flag alone is enough, as openWindow() copies it into
                          // the box.
                          m_startup->setShowAtStart(show);
                          if (m_window)
                              m_window->showAtStartBox()->setChecked(show);
                      }));
}

GymnasticsWindow *GymnasticsModule::window() const
{
    return m_window;
}
