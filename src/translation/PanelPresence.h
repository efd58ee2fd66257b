#pragma once

// Whether the translation panel is meant to be in the lower panel, and the height each of its two
// views (full and compact) gets there. The panel shares the lower panel with the keyboard picture:
// the module tells this object what the screen shows and asks it what to do.
class PanelPresence
{
public:
    // The lower panel's minimum: a panel below it counts as hidden.
    static constexpr int UsableHeight = 20;
    // The full view's height when it has none of its own yet.
    static constexpr int FirstFullHeight = 150;
    static constexpr int FirstCompactHeight = 225;

    // The panel counts as on screen while it is the lower panel's content at a usable height.
    static bool onScreen(bool isContent, int height) { return isContent && height >= UsableHeight; }

    // SHOWPAN: the panel is to be shown on "Выполнение".
    bool wanted() const { return m_wanted; }
    void setWanted(bool wanted) { m_wanted = wanted; }

    // The height kept for a view; 0 when the full view has none yet.
    int height(bool compact) const { return compact ? m_compact : m_full; }
    // A stored height (PANELHEIGHT, PANELHEIGHT1); below 0 counts as none.
    void setHeight(bool compact, int height);

    // The height a view opens at: its own, else the compact view's minimum or the full view's first
    // height; 0 while a page other than "Выполнение" is shown.
    int openingHeight(bool compact, bool onExecutionPage) const;
    // A usable height on screen becomes the view's own (a drag, hiding with F8).
    void remember(bool compact, int height);
    // The view changes while the panel is on screen at `height`: the view left keeps that height,
    // and the height the view shown opens at is returned.
    int switchView(bool toCompact, int height);
    // The keyboard picture took the lower panel (F9): the panel is no longer wanted, and a usable
    // height it had there is kept for its view.
    void displacedByKeyboard(bool compact, int height);

    // What Save settings writes, from what is on screen, changing nothing. SHOWPAN: on "Выполнение"
    // whether the lower panel shows the panel at all, else whether it is wanted.
    bool storedWanted(bool onExecutionPage, bool inLowerPanel) const;
    // PANELHEIGHT (the full view, -1 for none) and PANELHEIGHT1 (the compact view): the height on
    // screen while that view is shown there (shownHeight, else 0), or the one kept.
    int storedHeight(bool compact, int shownHeight) const;

private:
    bool m_wanted = false;
    int m_full = 0;
    int m_compact = FirstCompactHeight;
};
