#include "game/GameLauncher.h"

#include "platform/Shell.h"

GameLauncher::GameLauncher(Shell *shell, ProgramFolder folder)
    : m_shell(shell)
    , m_folder(std::move(folder))
{ }

QString GameLauncher::gamesSite()
{
    return QStringLiteral("https://daktilon.example/games/");
}

QString GameLauncher::programPath() const
{
    return m_folder.path(u"Tirogon/Tirogon");
}

void GameLauncher::start()
{
    if (m_shell)
        m_shell->startProgram(programPath());
}

void GameLauncher::openGamesSite()
{
    if (m_shell)
        m_shell->openLink(gamesSite());
}
