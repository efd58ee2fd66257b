/*
 * Keeps one height per view and decides, from what the screen shows, the height a view opens at
 * and the values stored; heights under UsableHeight count as missing.
 */
#include "translation/PanelPresence.h"

#include <algorithm>

// Turns the -1 that storedHeight() gives for a missing full height back into 0.
void PanelPresence::setHeight(bool compact, int height)
{
    (compact ? m_compact : m_full) = std::max(height, 0);
}

int PanelPresence::openingHeight(bool compact, bool onExecutionPage) const
{
    if (!onExecutionPage)
        return 0;
    const int own = height(compact);
    if (own >= UsableHeight)
        return own;
    return compact ? UsableHeight : FirstFullHeight;
}

void PanelPresence::remember(bool compact, int height)
{
    if (height >= UsableHeight)
        (compact ? m_compact : m_full) = height;
}

// The view left keeps its height even under UsableHeight; openingHeight() replaces it later, so a
// compact view left at 10 reopens at 20.
int PanelPresence::switchView(bool toCompact, int height)
{
    (toCompact ? m_full : m_compact) = height;
    return openingHeight(toCompact, true);
}

void PanelPresence::displacedByKeyboard(bool compact, int height)
{
    m_wanted = false;
    remember(compact, height);
}

bool PanelPresence::storedWanted(bool onExecutionPage, bool inLowerPanel) const
{
    return onExecutionPage ? inLowerPanel : m_wanted;
}

int PanelPresence::storedHeight(bool compact, int shownHeight) const
{
    const int h = shownHeight >= UsableHeight ? shownHeight : height(compact);
    if (!compact && h <= 0)
        return -1;
    return h;
}
