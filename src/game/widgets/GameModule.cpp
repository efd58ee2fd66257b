#include "game/widgets/GameModule.h"

#include "frame/AppContext.h"
#include "frame/widgets/Shell.h"
#include "game/widgets/GamePage.h"

void GameModule::build(AppContext &context)
{
    m_launcher.emplace(context.services.shell, context.services.prompts, context.services.folder);
    context.publish(&*m_launcher);
    m_page = new GamePage(GameLauncher::gamesSite(), context.window);
    QObject::connect(m_page, &GamePage::gameRequested, m_page, [this] { m_launcher->start(); });
    QObject::connect(m_page, &GamePage::siteRequested, m_page, [this] { m_launcher->openGamesSite(); });
    // The shell collapses the lower panel for every page but "Выполнение"; the keyboard picture
    // and the translation panel take it back from there.
    PageDoor door { QStringLiteral("Игра"), QString(), QStringLiteral("N272"), QString() };
    door.checkable = false;
    context.pages->addPage(Page::Game, m_page, door);
}
