#pragma once

#include "frame/widgets/Module.h"
#include "game/GameLauncher.h"

#include <optional>

class GamePage;

// The page "Игра": starts the separate game program.
class GameModule : public Module
{
public:
    void build(AppContext &context) override;

    GameLauncher *launcher() { return m_launcher ? &*m_launcher : nullptr; }

private:
    std::optional<GameLauncher> m_launcher;
    GamePage *m_page = nullptr;
};
