#pragma once

#include "platform/KeyboardLayout.h"

#include <QAnyStringView>
#include <QChar>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <span>

// The main block of a standard keyboard as the key statistics draw and count it: where each key
// lies (in key widths), which finger strikes it, and which key and Shift state give a character
// under ЙЦУКЕН or US (the characters come from platform/KeyboardLayout, so both agree).
namespace keyboard {

using Language = KeyboardLayout::Language;
inline constexpr int LanguageCount = 2;

enum class Finger {
    LeftPinky,
    LeftRing,
    LeftMiddle,
    LeftIndex,
    Thumb,
    RightIndex,
    RightMiddle,
    RightRing,
    RightPinky
};
inline constexpr int FingerCount = 9;
QString fingerName(Finger finger);
inline bool leftHand(Finger f)
{
    return f < Finger::Thumb;
}

struct KeyCap
{
    const char *name; // the XKB name ("AC01"), which the statistics file uses
    quint32 code; // xkb keycode of a character key; 0 for the others
    float x, y, width;
    Finger finger;
    bool counted; // key statistics are kept for it (Tab, Caps Lock and Backspace are only drawn)
};

std::span<const KeyCap> keys();
inline int keyCount()
{
    return int(keys().size());
}
// Width and height of the whole block in key widths.
inline constexpr float BlockWidth = 15.0f;
inline constexpr float BlockHeight = 5.0f;
QRectF keyRect(int key);

// -1 for an unknown name.
int keyNamed(QAnyStringView name);
int spaceKey();
int enterKey();
int leftShiftKey();
int rightShiftKey();
// The Shift a touch typist takes with a key: the one of the other hand.
int shiftFor(int key);

// The alphabet of a letter; other characters are typed in the fallback layout.
Language languageOf(QChar c, Language fallback);
inline QString languageCode(Language l)
{
    return l == Language::Russian ? QStringLiteral("ru") : QStringLiteral("en");
}

struct Stroke
{
    int key = -1;
    bool shift = false;
};
// The key that types c in language l; key -1 when the layout has no such character. Enter is '\r'.
Stroke strokeFor(QChar c, Language l);
// What the key shows: its character without Shift (letters in upper case), or its own name.
QString keyLabel(int key, Language l);
// The key's character without Shift under l, null for keys without one (Space, Enter, Shift).
QChar keyCharacter(int key, Language l);

} // namespace keyboard
