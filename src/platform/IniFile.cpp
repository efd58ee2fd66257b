/*
 * Keeps an INI file as the list of its original lines, so that a rewrite changes only what was
 * set. load() decodes the bytes and parse() sorts the lines into sections, storing a trimmed key
 * and value beside the raw text. Lookups use the key and value, while saving writes just the raw
 * text, so whatever changes a value must rebuild the text too. Edits stay in memory until save().
 */
#include "platform/IniFile.h"

#include "platform/Cp1251.h"
#include "platform/TextFiles.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <limits>
#include <utility>

namespace {

// The padding a settings line may have around its section name, key and value. Not the word rule
// of typed text: a line break cannot occur inside a line, and a tab here is padding.
bool isIniPadding(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only blanks and tabs: a no-break space (0xA0) at the end of a value is part of the value.
QStringView trimIniPadding(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isIniPadding(s[begin]))
        ++begin;
    while (end > begin && isIniPadding(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString decodeFile(const QByteArray &bytes)
{
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes)) {
        // encodingForData also knows UTF-32 marks; data with one falls through to Windows-1251.
        if (*bom == QStringConverter::Utf8 || *bom == QStringConverter::Utf16LE
            || *bom == QStringConverter::Utf16BE) {
            QStringDecoder decoder(*bom, QStringConverter::Flag::Default); // drops the mark
            return decoder.decode(bytes);
        }
    }
    return cp1251::decode(bytes);
}

} // namespace

IniFile::IniFile(const QString &path) : m_path(path) { }

bool IniFile::load(QString *error)
{
    // Cleared before anything can fail, so a missing or unreadable file leaves no settings from an
    // earlier load.
    m_sections.clear();
    m_exists = QFileInfo::exists(m_path);
    if (!m_exists)
        return true;
    const std::optional<QByteArray> bytes = textfiles::readBytes(m_path, error);
    if (!bytes)
        return false;
    parse(decodeFile(*bytes));
    return true;
}

void IniFile::parse(QStringView text)
{
    m_sections.clear();
    // Added even when the file starts with a header, so last() below always has a section to take
    // the line.
    m_sections.append(Section {}); // lines before the first section
    for (const QString &raw : textfiles::splitLines(text)) {
        const QStringView t = trimIniPadding(raw);
        if (t.startsWith(u'[')) {
            const qsizetype close = t.indexOf(u']');
            // indexOf gives -1 without a closing bracket, and the line is then handled as an
            // ordinary one.
            if (close > 0) {
                Section s;
                s.name = trimIniPadding(t.sliced(1, close - 1)).toString();
                s.hasHeader = true;
                m_sections.append(s);
                m_sections.last().lines.append(Line { raw, {}, {} });
                continue;
            }
        }
        Line line { raw, {}, {} };
        const qsizetype eq = t.indexOf(u'=');
        // The first '=' splits the line: "a=b=c" has key "a" and value "b=c". A line starting with
        // '=' or ';' keeps an empty key and is only carried along.
        if (eq > 0 && !t.startsWith(u';')) {
            const QStringView key = trimIniPadding(t.first(eq));
            if (!key.isEmpty()) {
                line.key = key.toString();
                line.value = trimIniPadding(t.sliced(eq + 1)).toString();
            }
        }
        m_sections.last().lines.append(line);
    }
}

QByteArray IniFile::toBytes() const
{
    QStringList lines;
    for (const Section &s : m_sections)
        for (const Line &line : s.lines)
            lines.append(line.text);
    return textfiles::joinLines(lines);
}

bool IniFile::save(QString *error) const
{
    return textfiles::writeBytes(m_path, toBytes(), error);
}

const IniFile::Section *IniFile::findSection(QStringView name) const
{
    // The lines before the first header have an empty name; hasHeader keeps a search for an empty
    // name from hitting them.
    for (const Section &s : m_sections)
        if (s.hasHeader && sameName(s.name, name))
            return &s;
    return nullptr;
}

IniFile::Section *IniFile::findSection(QStringView name)
{
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

qsizetype IniFile::findKey(const Section &section, QStringView key)
{
    for (qsizetype i = 0; i < section.lines.size(); ++i)
        if (!section.lines[i].key.isEmpty() && sameName(section.lines[i].key, key))
            return i;
    return -1;
}

bool IniFile::contains(QStringView section, QStringView key) const
{
    const Section *s = findSection(section);
    return s && findKey(*s, key) >= 0;
}

QString IniFile::value(QStringView section, QStringView key, const QString &defaultValue) const
{
    const Section *s = findSection(section);
    const qsizetype i = s ? findKey(*s, key) : -1;
    // A key present with an empty value returns the empty string, not the default.
    return i >= 0 ? s->lines[i].value : defaultValue;
}

void IniFile::setValue(QStringView section, QStringView key, const QString &value)
{
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');

    Section *s = findSection(section);
    if (!s) {
        // Keeps the headerless section first when nothing was parsed, as after loading a missing
        // file.
        if (m_sections.isEmpty())
            m_sections.append(Section {});
        Section fresh;
        fresh.name = section.toString();
        fresh.hasHeader = true;
        fresh.lines.append(Line { u'[' + fresh.name + u']', {}, {} });
        m_sections.append(fresh);
        s = &m_sections.last();
    }
    const qsizetype i = findKey(*s, key);
    if (i >= 0) {
        Line &line = s->lines[i];
        if (line.value == oneLine)
            return; // keep the line exactly as it was
        // Padding around '=' is dropped on a change: "Size = 1" set to 2 becomes "Size=2".
        line.value = oneLine;
        line.text = line.key + u'=' + oneLine;
        return;
    }
    // After the section's last key, so blank lines and comments before the next section stay there.
    qsizetype at = s->hasHeader ? 1 : 0;
    // For header, "a=1", blank line, the scan stops at index 1 and inserts at 2. Without keys the
    // new line goes right below the header.
    for (qsizetype j = s->lines.size() - 1; j >= at; --j) {
        if (!s->lines[j].key.isEmpty()) {
            at = j + 1;
            break;
        }
    }
    const QString name = key.toString();
    s->lines.insert(at, Line { name + u'=' + oneLine, name, oneLine });
}

void IniFile::setValue(QStringView section, QStringView key, int value)
{
    setValue(section, key, QString::number(value));
}

bool IniFile::remove(QStringView section, QStringView key)
{
    Section *s = findSection(section);
    if (!s)
        return false;
    bool removed = false;
    // Duplicates go too; otherwise the next one would become the first and its value would take
    // effect.
    for (qsizetype i; (i = findKey(*s, key)) >= 0; removed = true)
        s->lines.removeAt(i);
    return removed;
}

QStringList IniFile::sections() const
{
    QStringList names;
    // A repeated name is listed once: the lookup returns its first section, which differs from the
    // later ones by address.
    for (const Section &s : m_sections)
        if (s.hasHeader && findSection(s.name) == &s)
            names.append(s.name);
    return names;
}

QStringList IniFile::keys(QStringView section) const
{
    QStringList names;
    const Section *s = findSection(section);
    if (!s)
        return names;
    for (qsizetype i = 0; i < s->lines.size(); ++i)
        if (!s->lines[i].key.isEmpty() && findKey(*s, s->lines[i].key) == i)
            names.append(s->lines[i].key);
    return names;
}

std::optional<int> parseIniInt(QStringView text)
{
    const QStringView t = trimIniPadding(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negative = t[i] == u'-';
        ++i;
    }
    if (i == t.size())
        return std::nullopt;
    qint64 magnitude = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        // One above the int maximum must pass, since "-2147483648" is valid; stopping here also
        // keeps long digit strings from overflowing qint64.
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    const qint64 v = negative ? -magnitude : magnitude;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(v);
}
