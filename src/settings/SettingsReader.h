#pragma once

#include "platform/IniFile.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringView>

// A value that should be a number and is not. Loading stops at it; the message names the value.
struct SettingsValueError
{
    QString value;
    QString message() const;
};

// Colours are kept as signed 32-bit integers: 0x00BBGGRR for an RGB colour, 0x80000000 + n for
// system colour n (5 the window background, 8 the window text).
namespace StoredColour {
constexpr qint32 WindowBackground = qint32(0x80000005);
constexpr qint32 WindowText = qint32(0x80000008);
QColor toColour(qint32 stored);
qint32 fromColour(const QColor &colour);
} // namespace StoredColour

// Reads the student's settings file with each key's default. Numbers that are not numbers throw
// SettingsValueError.
class SettingsReader
{
public:
    explicit SettingsReader(const IniFile &ini)
        : m_ini(ini)
    { }

    const IniFile &ini() const { return m_ini; }
    bool has(QStringView section, QStringView key) const { return m_ini.contains(section, key); }
    QString text(QStringView section, QStringView key, const QString &defaultValue = {}) const;
    int integer(QStringView section, QStringView key, int defaultValue) const;
    // A number that arithmetic follows: a value outside [min, max] (an edited or damaged file) is
    // brought to the nearer end, so that a later "+ 1" or sum cannot overflow. Not a number still throws.
    int integer(QStringView section, QStringView key, int defaultValue, int min, int max) const;
    // A flag read as a number: set when not 0.
    bool flag(QStringView section, QStringView key, bool defaultValue) const;
    // A flag that counts any text other than "0" as set (ColorPV, sd, SOUND flags, font styles).
    bool textFlag(QStringView section, QStringView key, bool defaultValue) const;
    QColor colour(QStringView section, QStringView key, qint32 defaultValue) const;

private:
    const IniFile &m_ini;
};

// The font and background of one window, stored as a group of keys in one section.
struct FontGroup
{
    QFont font;
    QColor text;
    QColor background;
    int charset = 1;
};

struct FontGroupDefaults
{
    QString name;
    int height; // negative: pixels
    int size; // points
    qint32 text;
    QString backgroundKey; // COLOR, COLOREDIT0, ...
    qint32 background;
};

FontGroup readFontGroup(const SettingsReader &reader, QStringView section, const FontGroupDefaults &defaults,
    bool readStyles = true);
void writeFontGroup(IniFile &ini, QStringView section, const FontGroup &group, const QString &backgroundKey);

inline void writeFlag(IniFile &ini, QStringView section, QStringView key, bool on)
{
    ini.setValue(section, key, on ? QStringLiteral("1") : QStringLiteral("0"));
}
inline void writeColour(IniFile &ini, QStringView section, QStringView key, const QColor &c)
{
    ini.setValue(section, key, StoredColour::fromColour(c));
}
