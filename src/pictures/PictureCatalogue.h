#pragma once

#include "platform/ProgramFolder.h"

#include <QList>
#include <QObject>
#include <QString>

class IniFile;
class SettingsReader;

// One picture of the catalogue: its file (a full path) and the colour code of the panel around it.
struct PictureEntry
{
    QString file;
    QString colourCode;
    bool operator==(const PictureEntry &) const = default;
};

// The keyboard picture catalogue: an ordered list numbered from 1, never empty, and the selected
// number (the picture the main window shows).
class PictureCatalogue : public QObject
{
    Q_OBJECT
public:
    // What deleting a row did to the picture the main window shows.
    enum class Removal {
        Refused, // the only entry is never deleted
        SameSelection, // the selected picture stays (its number may have moved)
        SelectionMoved, // another entry is now selected: show it
    };

    explicit PictureCatalogue(QObject *parent = nullptr);

    int count() const { return int(m_entries.size()); }
    // 1..count(); an entry out of range is empty.
    PictureEntry entry(int number) const;
    const QList<PictureEntry> &entries() const { return m_entries; }
    int selected() const { return m_selected; }
    PictureEntry selectedEntry() const { return entry(m_selected); }
    void setSelected(int number);

    bool hasPrevious() const { return m_selected > 1; }
    bool hasNext() const { return m_selected < count(); }
    // Moves the selection by one; false at the ends.
    bool previous();
    bool next();

    // A new entry at the end, on white; the selection does not change.
    void append(const QString &file);
    void setFile(int number, const QString &file);
    void setColourCode(int number, const QString &code);
    Removal remove(int number);

    // The eleven pictures of the program folder's Sys on black, the first selected.
    void setDefault(const ProgramFolder &folder);
    // VYBRSTR, KOLSTR, STRFILE<n>, STRCOLOR<n> of section KLAV. Throws SettingsValueError at a number
    // that is not one.
    void read(const SettingsReader &reader, const ProgramFolder &folder);
    void write(IniFile &ini, const ProgramFolder &folder) const;

Q_SIGNALS:
    // Rows added, removed or edited.
    void entriesChanged();
    void selectionChanged();

private:
    void reset(QList<PictureEntry> entries, int selected);

    QList<PictureEntry> m_entries;
    int m_selected = 1;
};
