/*
 * Converts the text values of an ini file into numbers, flags, colours and fonts, and writes a
 * font group back under the keys it is read from. Flags, colours and ranged numbers all build on
 * the plain integer(), which gives the default for a missing key and throws for a present one that
 * does not parse. Colours pass through StoredColour as integers whose sign tells an RGB value from
 * a system colour. A font group combines these reads, so one bad number in it ends the read of the
 * whole group.
 */
#include "settings/SettingsReader.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

QString SettingsValueError::message() const
{
    return QStringLiteral("\"%1\" - недопустимое целое значение").arg(value);
}

namespace StoredColour {

QColor toColour(qint32 stored)
{
    // The sign picks the form. From 0 up, red sits in the lowest byte, so 255 gives pure red and
    // 0xff0000 pure blue.
    if (stored >= 0)
        return QColor(stored & 0xff, (stored >> 8) & 0xff, (stored >> 16) & 0xff);
    const QPalette palette = QGuiApplication::palette();
    // The low byte alone selects the system colour: 0x80000005 arrives here as 5. A number without
    // a case gets the window colour.
    switch (quint32(stored) & 0xff) {
    case 5: // window background
        return palette.color(QPalette::Base);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 7: // menu text
    case 9: // caption text
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 15: // button face
        return palette.color(QPalette::Button);
    default:
        return palette.color(QPalette::Window);
    }
}

// The result is never negative, so a system colour that was read goes back to the file as the
// fixed RGB value it had then. Alpha is dropped.
qint32 fromColour(const QColor &colour)
{
    const QColor c = colour.toRgb();
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

} // namespace StoredColour

QString SettingsReader::text(QStringView section, QStringView key, const QString &defaultValue) const
{
    return m_ini.value(section, key, defaultValue);
}

int SettingsReader::integer(QStringView section, QStringView key, int defaultValue) const
{
    if (!m_ini.contains(section, key))
        return defaultValue;
    const QString raw = m_ini.value(section, key);
    const std::optional<int> v = parseIniInt(raw);
    if (!v)
        throw SettingsValueError { raw };
    return *v;
}

int SettingsReader::integer(QStringView section, QStringView key, int defaultValue, int min, int max) const
{
    Q_ASSERT(min <= max);
    // The default is clamped as well, so it has to lie within the range to come through unchanged.
    return std::clamp(integer(section, key, defaultValue), min, max);
}

bool SettingsReader::flag(QStringView section, QStringView key, bool defaultValue) const
{
    return integer(section, key, defaultValue ? 1 : 0) != 0;
}

bool SettingsReader::textFlag(QStringView section, QStringView key, bool defaultValue) const
{
    if (!m_ini.contains(section, key))
        return defaultValue;
    // Nothing is parsed here, so text such as "no" counts as set, where flag() would throw.
    return m_ini.value(section, key) != QStringLiteral("0");
}

QColor SettingsReader::colour(QStringView section, QStringView key, qint32 defaultValue) const
{
    return StoredColour::toColour(integer(section, key, defaultValue));
}

FontGroup readFontGroup(
    const SettingsReader &reader, QStringView section, const FontGroupDefaults &d, bool readStyles)
{
    FontGroup g;
    g.font.setFamily(reader.text(section, u"FONTNAME", d.name));
    g.charset = reader.integer(section, u"FONTCHARSET", 1);
    // Far beyond any screen; the magnitude of the height and the conversion between points and
    // pixels when the group is written stay within int.
    constexpr int maxFontSize = 32767;
    const int height = reader.integer(section, u"FONTHEIGHT", d.height, -maxFontSize, maxFontSize);
    const int size = reader.integer(section, u"FONTSIZE", d.size, -maxFontSize, maxFontSize);
    // A positive point size wins and the height is then ignored. Otherwise the height counts as
    // pixels whatever its sign, so -16 and 16 both give 16 pixels; with neither, the font keeps
    // its default size.
    if (size > 0)
        g.font.setPointSize(size);
    else if (height != 0)
        g.font.setPixelSize(std::abs(height));
    g.text = reader.colour(section, u"FONTCOLOR", d.text);
    const int pitch = reader.integer(section, u"FONTPITCH", 0);
    g.font.setFixedPitch(pitch == 2);
    if (readStyles) {
        g.font.setBold(reader.textFlag(section, u"FONTBOLD", false));
        g.font.setItalic(reader.textFlag(section, u"FONTITALIC", false));
        g.font.setUnderline(reader.textFlag(section, u"FONTUNDERLINE", false));
        g.font.setStrikeOut(reader.textFlag(section, u"FONTSTRIKEOUT", false));
    }
    g.background = reader.colour(section, d.backgroundKey, d.background);
    return g;
}

void writeFontGroup(IniFile &ini, QStringView section, const FontGroup &g, const QString &backgroundKey)
{
    const QFont &f = g.font;
    // QFont reports -1 for the unit it was not set in, so the missing one is derived at 96 dots
    // per inch: 12 points give 16 pixels, stored as FONTHEIGHT -16 and FONTSIZE 12.
    const int points = f.pointSize() > 0 ? f.pointSize() : qRound(f.pixelSize() * 72.0 / 96.0);
    const int pixels = f.pixelSize() > 0 ? f.pixelSize() : qRound(f.pointSizeF() * 96.0 / 72.0);
    ini.setValue(section, u"FONTNAME", f.family());
    ini.setValue(section, u"FONTCHARSET", g.charset);
    ini.setValue(section, u"FONTHEIGHT", -pixels);
    ini.setValue(section, u"FONTSIZE", points);
    writeColour(ini, section, u"FONTCOLOR", g.text);
    ini.setValue(section, u"FONTPITCH", f.fixedPitch() ? 2 : 0);
    writeFlag(ini, section, u"FONTBOLD", f.bold());
    writeFlag(ini, section, u"FONTITALIC", f.italic());
    writeFlag(ini, section, u"FONTUNDERLINE", f.underline());
    writeFlag(ini, section, u"FONTSTRIKEOUT", f.strikeOut());
    writeColour(ini, section, backgroundKey, g.background);
}
