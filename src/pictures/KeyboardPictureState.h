#pragma once

#include <QObject>

// What the keyboard picture remembers between showings, and how the translation panel, which shares
// the lower panel with it, meets it. Published by the pictures feature.
class KeyboardPictureState : public QObject
{
    Q_OBJECT
public:
    static constexpr int StartHeight = 150;

    using QObject::QObject;

    // The picture is meant to be shown on "Выполнение" (SHOW).
    bool keyboardShown() const { return m_keyboardShown; }
    void setKeyboardShown(bool shown) { m_keyboardShown = shown; }
    // The lower panel's last height while it showed the picture (PANELHEIGHT).
    int savedHeight() const { return m_savedHeight; }
    void setSavedHeight(int height) { m_savedHeight = height; }

    // The translation panel calls this just before it puts itself into the lower panel: the picture
    // gives the panel up (its usable height is kept for its next showing) and its commands go off.
    void yieldToTranslationPanel() { Q_EMIT yieldRequested(); }

Q_SIGNALS:
    void yieldRequested();
    // The show/hide command ran, either way: the translation panel is no longer meant to be shown
    // (its flag is cleared). When the picture replaced it at a usable height, that height is given so
    // the translation panel can keep it for its current view; else 0.
    void keyboardCommandRan(int displacedTranslationHeight);

private:
    bool m_keyboardShown = true;
    int m_savedHeight = StartHeight;
};
