/*
 * Describes the main block of the keyboard and answers which key and Shift state type a character,
 * which finger presses a key, where it lies and what is written on it. A key is known by its
 * position in keyTable, and that number passes between these functions and their callers. Lookups
 * by character go through one hash per layout, filled from keyTable and KeyboardLayout at first
 * use. Positions and widths are in units of one ordinary key, and a code of 0 marks a key that
 * KeyboardLayout is not asked about.
 */
#include "keystats/KeyboardGeometry.h"

#include <QHash>
#include <array>

namespace keyboard {

namespace {

using F = Finger;

// Row by row as a standard 104-key board lays out its main block.
constexpr std::array<KeyCap, 58> keyTable { {
    { "TLDE", 49, 0, 0, 1, F::LeftPinky, true },
    { "AE01", 10, 1, 0, 1, F::LeftPinky, true },
    { "AE02", 11, 2, 0, 1, F::LeftRing, true },
    { "AE03", 12, 3, 0, 1, F::LeftMiddle, true },
    { "AE04", 13, 4, 0, 1, F::LeftIndex, true },
    { "AE05", 14, 5, 0, 1, F::LeftIndex, true },
    { "AE06", 15, 6, 0, 1, F::RightIndex, true },
    { "AE07", 16, 7, 0, 1, F::RightIndex, true },
    { "AE08", 17, 8, 0, 1, F::RightMiddle, true },
    { "AE09", 18, 9, 0, 1, F::RightRing, true },
    { "AE10", 19, 10, 0, 1, F::RightPinky, true },
    { "AE11", 20, 11, 0, 1, F::RightPinky, true },
    { "AE12", 21, 12, 0, 1, F::RightPinky, true },
    { "BKSP", 0, 13, 0, 2, F::RightPinky, false },
    { "TAB", 0, 0, 1, 1.5f, F::LeftPinky, false },
    { "AD01", 24, 1.5f, 1, 1, F::LeftPinky, true },
    { "AD02", 25, 2.5f, 1, 1, F::LeftRing, true },
    { "AD03", 26, 3.5f, 1, 1, F::LeftMiddle, true },
    { "AD04", 27, 4.5f, 1, 1, F::LeftIndex, true },
    { "AD05", 28, 5.5f, 1, 1, F::LeftIndex, true },
    { "AD06", 29, 6.5f, 1, 1, F::RightIndex, true },
    { "AD07", 30, 7.5f, 1, 1, F::RightIndex, true },
    { "AD08", 31, 8.5f, 1, 1, F::RightMiddle, true },
    { "AD09", 32, 9.5f, 1, 1, F::RightRing, true },
    { "AD10", 33, 10.5f, 1, 1, F::RightPinky, true },
    { "AD11", 34, 11.5f, 1, 1, F::RightPinky, true },
    { "AD12", 35, 12.5f, 1, 1, F::RightPinky, true },
    { "BKSL", 51, 13.5f, 1, 1.5f, F::RightPinky, true },
    { "CAPS", 0, 0, 2, 1.75f, F::LeftPinky, false },
    { "AC01", 38, 1.75f, 2, 1, F::LeftPinky, true },
    { "AC02", 39, 2.75f, 2, 1, F::LeftRing, true },
    { "AC03", 40, 3.75f, 2, 1, F::LeftMiddle, true },
    { "AC04", 41, 4.75f, 2, 1, F::LeftIndex, true },
    { "AC05", 42, 5.75f, 2, 1, F::LeftIndex, true },
    { "AC06", 43, 6.75f, 2, 1, F::RightIndex, true },
    { "AC07", 44, 7.75f, 2, 1, F::RightIndex, true },
    { "AC08", 45, 8.75f, 2, 1, F::RightMiddle, true },
    { "AC09", 46, 9.75f, 2, 1, F::RightRing, true },
    { "AC10", 47, 10.75f, 2, 1, F::RightPinky, true },
    { "AC11", 48, 11.75f, 2, 1, F::RightPinky, true },
    { "RTRN", 0, 12.75f, 2, 2.25f, F::RightPinky, true },
    { "LFSH", 0, 0, 3, 2.25f, F::LeftPinky, true },
    { "AB01", 52, 2.25f, 3, 1, F::LeftPinky, true },
    { "AB02", 53, 3.25f, 3, 1, F::LeftRing, true },
    { "AB03", 54, 4.25f, 3, 1, F::LeftMiddle, true },
    { "AB04", 55, 5.25f, 3, 1, F::LeftIndex, true },
    { "AB05", 56, 6.25f, 3, 1, F::LeftIndex, true },
    { "AB06", 57, 7.25f, 3, 1, F::RightIndex, true },
    { "AB07", 58, 8.25f, 3, 1, F::RightIndex, true },
    { "AB08", 59, 9.25f, 3, 1, F::RightMiddle, true },
    { "AB09", 60, 10.25f, 3, 1, F::RightRing, true },
    { "AB10", 61, 11.25f, 3, 1, F::RightPinky, true },
    { "RTSH", 0, 12.25f, 3, 2.75f, F::RightPinky, true },
    { "LCTL", 0, 0, 4, 1.5f, F::LeftPinky, false },
    { "LALT", 0, 2.25f, 4, 1.5f, F::Thumb, false },
    { "SPCE", 0, 3.75f, 4, 6.25f, F::Thumb, true },
    { "RALT", 0, 10, 4, 1.5f, F::Thumb, false },
    { "RCTL", 0, 13.5f, 4, 1.5f, F::RightPinky, false },
} };
// The statistics keep a fixed slot for every key.
static_assert(keyTable.size() <= 64);

// Renaming a key in keyTable means changing the callers of this too, since an unknown name gives
// -1.
int find(const char *name)
{
    return keyNamed(QLatin1StringView(name));
}

// Character -> key and Shift, one table per layout, made once.
using StrokeTable = QHash<char16_t, Stroke>;

StrokeTable makeStrokes(Language l)
{
    StrokeTable t;
    for (int k = 0; k < keyCount(); ++k) {
        const quint32 code = keyTable[k].code;
        if (code == 0)
            continue;
        // The plain character is tried before the shifted one, and a character already found stays
        // with its first key, so one that two keys give belongs to the key earlier in keyTable.
        for (bool shift : { false, true }) {
            const QString c = KeyboardLayout::characterFor(l, code, shift, false);
            if (c.size() == 1 && !t.contains(c[0].unicode()))
                t.insert(c[0].unicode(), Stroke { k, shift });
        }
    }
    // SPCE and RTRN have code 0 and were skipped by the loop, so their characters are added by
    // hand; both line ends mean Enter.
    t.insert(u' ', Stroke { spaceKey(), false });
    t.insert(u'\r', Stroke { enterKey(), false });
    t.insert(u'\n', Stroke { enterKey(), false });
    return t;
}

// Both tables are made at the first call, whichever layout it asks for, and live until the program
// ends, so the reference stays valid.
const StrokeTable &strokes(Language l)
{
    static const StrokeTable ru = makeStrokes(Language::Russian);
    static const StrokeTable en = makeStrokes(Language::English);
    return l == Language::Russian ? ru : en;
}

} // namespace

QString fingerName(Finger finger)
{
    switch (finger) {
    case Finger::LeftPinky:
        return QStringLiteral("Левый мизинец");
    case Finger::LeftRing:
        return QStringLiteral("Левый безымянный");
    case Finger::LeftMiddle:
        return QStringLiteral("Левый средний");
    case Finger::LeftIndex:
        return QStringLiteral("Левый указательный");
    case Finger::Thumb:
        return QStringLiteral("Большие пальцы");
    case Finger::RightIndex:
        return QStringLiteral("Правый указательный");
    case Finger::RightMiddle:
        return QStringLiteral("Правый средний");
    case Finger::RightRing:
        return QStringLiteral("Правый безымянный");
    case Finger::RightPinky:
        return QStringLiteral("Правый мизинец");
    }
    return {};
}

// The order gives the key numbers used in Stroke and in the slots of KeyStats. The statistics file
// stores names instead, so reordering keyTable keeps old files readable, while renaming a key
// makes its old lines count as damaged.
std::span<const KeyCap> keys()
{
    return keyTable;
}

// key must be a position in keyTable, not the -1 of a failed lookup. SPCE, for example, starts at
// 3.75 and is 6.25 wide, so it ends at 10, where RALT begins.
QRectF keyRect(int key)
{
    const KeyCap &k = keyTable[key];
    return QRectF(k.x, k.y, k.width, 1.0);
}

// The comparison is case-sensitive, so "ac03" is not found. KeyStats::addLines relies on the -1 to
// skip a line with an unknown key.
int keyNamed(QAnyStringView name)
{
    for (int k = 0; k < keyCount(); ++k) {
        if (QAnyStringView::compare(name, QLatin1StringView(keyTable[k].name)) == 0)
            return k;
    }
    return -1;
}

int spaceKey()
{
    static const int k = find("SPCE");
    return k;
}

int enterKey()
{
    static const int k = find("RTRN");
    return k;
}

int leftShiftKey()
{
    static const int k = find("LFSH");
    return k;
}

int rightShiftKey()
{
    static const int k = find("RTSH");
    return k;
}

// Shift is held by the hand that does not type the key: AC03 under the left middle finger takes
// RTSH, AC08 under the right one takes LFSH.
int shiftFor(int key)
{
    return leftHand(keyTable[key].finger) ? rightShiftKey() : leftShiftKey();
}

// Digits, signs and letters of other scripts do not tell the layout, so they take the fallback.
Language languageOf(QChar c, Language fallback)
{
    if (!c.isLetter())
        return fallback;
    if (c.script() == QChar::Script_Cyrillic)
        return Language::Russian;
    if (c.script() == QChar::Script_Latin)
        return Language::English;
    return fallback;
}

// A character missing from the table gives a default Stroke; KeyStats tests for a key below 0
// before counting.
Stroke strokeFor(QChar c, Language l)
{
    return strokes(l).value(c.unicode());
}

QChar keyCharacter(int key, Language l)
{
    const quint32 code = keyTable[key].code;
    if (code == 0)
        return {};
    const QString c = KeyboardLayout::characterFor(l, code, false, false);
    return c.size() == 1 ? c[0] : QChar();
}

QString keyLabel(int key, Language l)
{
    const QChar c = keyCharacter(key, l);
    if (!c.isNull())
        return QString(c.toUpper());
    const QLatin1StringView name(keyTable[key].name);
    if (name == "SPCE")
        return QString();
    if (name == "RTRN")
        return QStringLiteral("Enter");
    if (name == "LFSH" || name == "RTSH")
        return QStringLiteral("Shift");
    if (name == "BKSP")
        return QStringLiteral("←");
    if (name == "TAB")
        return QStringLiteral("Tab");
    if (name == "CAPS")
        return QStringLiteral("Caps");
    if (name == "LCTL" || name == "RCTL")
        return QStringLiteral("Ctrl");
    // LALT and RALT are what is left; a new key without a character needs its own test above, or
    // it is labelled Alt.
    return QStringLiteral("Alt");
}

} // namespace keyboard
