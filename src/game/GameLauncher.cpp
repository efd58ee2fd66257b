/*
 * Starts the separate game program and opens a web search for more games, both through the shell;
 * without a shell the two calls do nothing.
 */
#include "game/GameLauncher.h"

#include "platform/Prompts.h"
#include "platform/Shell.h"

#include <QFileInfo>

GameLauncher::GameLauncher(Shell *shell, Prompts *prompts, ProgramFolder folder)
    : m_shell(shell)
    , m_prompts(prompts)
    , m_folder(std::move(folder))
{ }

// The query is percent-encoded; GamePage gets this same string for its link, so the address shown
// and the one opened agree.
QString GameLauncher::gamesSite()
{
    // A search rather than one site: typing games come and go, a search always finds the current ones.
    return QStringLiteral("https://duckduckgo.com/?q=%D0%B8%D0%B3%D1%80%D1%8B+%D0%B4%D0%BB%D1%8F+%D1%82%D1%80%D0%B5%D0%BD%D0%B8%D1%80%D0%BE%D0%B2%D0%BA%D0%B8+%D1%81%D0%BB%D0%B5%D0%BF%D0%BE%D0%B9+%D0%BF%D0%B5%D1%87%D0%B0%D1%82%D0%B8+%D0%BE%D0%BD%D0%BB%D0%B0%D0%B9%D0%BD");
}

QString GameLauncher::programPath() const
{
    return m_folder.path(u"Tirogon/Tirogon");
}

QString GameLauncher::missingText(const QString &path)
{
    return QStringLiteral("Игра «Тирогон» не найдена. Её программа должна лежать здесь:\n") + path;
}

QString GameLauncher::notStartedText(const QString &path)
{
    return QStringLiteral("Не удалось запустить игру «Тирогон»:\n") + path;
}

void GameLauncher::start()
{
    if (!m_shell)
        return;
    const QString path = programPath();
    const QFileInfo program(path);
    QString problem;
    // A folder of that name counts as missing too. The || stops at the first true test, so
    // startProgram() is called only for an existing file marked executable.
    if (!program.isFile())
        problem = missingText(path);
    else if (!program.isExecutable() || !m_shell->startProgram(path))
        problem = notStartedText(path);
    // Without prompts a failed start passes unreported.
    if (!problem.isEmpty() && m_prompts)
        m_prompts->error(QStringLiteral("Внимание!"), problem);
}

void GameLauncher::openGamesSite()
{
    if (m_shell)
        m_shell->openLink(gamesSite());
}
