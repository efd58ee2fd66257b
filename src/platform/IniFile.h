#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The settings file: an INI file in Windows-1251 with CR LF line ends. Sections and keys are compared
// without regard to case. An existing file keeps its order on rewrite: its sections, its keys and every
// other line (comments, blank lines, lines that are not "key=value"); a new key goes to the end of its
// section, a new section to the end of the file. A rewritten value keeps the key's spelling as found.
// Keys and values are trimmed of blanks and tabs, as the Windows program read them. Where a section or
// a key occurs twice, the first one counts.
class IniFile
{
public:
    IniFile() = default;
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }
    bool exists() const { return m_exists; } // the file existed at load()

    // A missing file gives an empty settings file and true; a file that cannot be read gives false
    // and a message. A file that begins with a UTF-8 or UTF-16 byte-order mark (saved by some other
    // editor) is read in that encoding; everything else as Windows-1251. save() always writes Windows-1251.
    bool load(QString *error = nullptr);
    bool save(QString *error = nullptr) const; // atomic; creates the parent folder

    bool contains(QStringView section, QStringView key) const;
    QString value(QStringView section, QStringView key, const QString &defaultValue = {}) const;
    // Line breaks in the value become blanks: a value is one line of the file.
    void setValue(QStringView section, QStringView key, const QString &value);
    void setValue(QStringView section, QStringView key, int value);
    bool remove(QStringView section, QStringView key);

    QStringList sections() const;
    QStringList keys(QStringView section) const;

    // The text form, for building and checking files in memory.
    void parse(QStringView text);
    QByteArray toBytes() const;

private:
    struct Line
    {
        QString text;      // as read, or as last written
        QString key;       // empty when the line is not "key=value"
        QString value;
    };
    struct Section
    {
        QString name;
        bool hasHeader = false; // false only for the lines before the first section
        QList<Line> lines;
    };

    const Section *findSection(QStringView name) const;
    Section *findSection(QStringView name);
    static qsizetype findKey(const Section &section, QStringView key);

    QString m_path;
    bool m_exists = false;
    QList<Section> m_sections;
};

// A decimal integer with an optional sign, blanks around it allowed; "1x", "", "yes", "0x10" and values
// outside the int range are not numbers.
std::optional<int> parseIniInt(QStringView text);
