/*
 * Keeps the ordered list of pictures with the number of the selected one, and carries both to and
 * from the KLAV section of the settings. An edit changes the list first and signals afterwards, so
 * a listener reads the finished state. Reading and the defaults build a whole new list and hand it
 * to reset. The list starts with one empty entry and the last one is never removed, which keeps
 * the selected number within 1..count().
 */
#include "pictures/PictureCatalogue.h"

#include "platform/IniFile.h"
#include "platform/PathForms.h"
#include "settings/SettingsReader.h"

namespace {

const QString Klav = QStringLiteral("KLAV");
const QString White = QStringLiteral("FFFFFF");
const QString Black = QStringLiteral("000000");

QString fileKey(int n)
{
    return QStringLiteral("STRFILE") + QString::number(n);
}

QString colourKey(int n)
{
    return QStringLiteral("STRCOLOR") + QString::number(n);
}

} // namespace

PictureCatalogue::PictureCatalogue(QObject *parent)
    : QObject(parent)
    , m_entries { PictureEntry() }
{ }

PictureEntry PictureCatalogue::entry(int number) const
{
    return number >= 1 && number <= count() ? m_entries.at(number - 1) : PictureEntry();
}

void PictureCatalogue::setSelected(int number)
{
    // The bounds are valid because the list is never empty. With 3 entries, 0 becomes 1 and 7
    // becomes 3.
    number = qBound(1, number, count());
    if (number == m_selected)
        return;
    m_selected = number;
    Q_EMIT selectionChanged();
}

bool PictureCatalogue::previous()
{
    if (!hasPrevious())
        return false;
    setSelected(m_selected - 1);
    return true;
}

bool PictureCatalogue::next()
{
    if (!hasNext())
        return false;
    setSelected(m_selected + 1);
    return true;
}

void PictureCatalogue::append(const QString &file)
{
    m_entries.append({ file, White });
    Q_EMIT entriesChanged();
}

void PictureCatalogue::setFile(int number, const QString &file)
{
    // A number out of range changes nothing and sends no signal.
    if (number < 1 || number > count())
        return;
    m_entries[number - 1].file = file;
    Q_EMIT entriesChanged();
}

void PictureCatalogue::setColourCode(int number, const QString &code)
{
    if (number < 1 || number > count())
        return;
    m_entries[number - 1].colourCode = code;
    Q_EMIT entriesChanged();
}

PictureCatalogue::Removal PictureCatalogue::remove(int number)
{
    if (count() <= 1 || number < 1 || number > count())
        return Removal::Refused;
    Removal result = Removal::SameSelection;
    const int oldSelected = m_selected;
    // With 3 of 5 selected, removing row 3 leaves the number at 3, which now means the former row
    // 4. No selectionChanged goes out then, so the result is what tells the caller.
    if (number == m_selected) {
        // The last row gives the selection to the row above; any other row to the one moving up.
        if (number == count())
            --m_selected;
        result = Removal::SelectionMoved;
    } else if (number < m_selected) {
        // The selected picture moves up a row: with 5 selected, removing 2 makes it number 4.
        --m_selected;
    }
    // The number is already corrected here, so listeners of entriesChanged find it valid for the
    // shorter list.
    m_entries.removeAt(number - 1);
    Q_EMIT entriesChanged();
    if (m_selected != oldSelected)
        Q_EMIT selectionChanged();
    return result;
}

void PictureCatalogue::setDefault(const ProgramFolder &folder)
{
    QList<PictureEntry> entries;
    for (const char *name : { "Img1.jpg", "Img2.jpg", "Img3.jpg", "Img_KL1.jpg", "Img_KL2.jpg", "Img_KL3.jpg",
             "Img_KL4.jpg", "Img_KL5.jpg", "Img_KL1_a.jpg", "Img_KL2_a.jpg", "Img_KL3_a.jpg" })
        entries.append({ folder.root() + QStringLiteral("/Sys/") + QLatin1String(name), Black });
    reset(std::move(entries), 1);
}

void PictureCatalogue::read(const SettingsReader &reader, const ProgramFolder &folder)
{
    // Taken unbounded, as its upper limit is the count read next; it is clamped at the end.
    const int selected = reader.integer(Klav, u"VYBRSTR", 1);
    // A hand-edited count is kept within what a grid could hold.
    const int n = reader.integer(Klav, u"KOLSTR", 0, 0, 10000);
    // A zero count still gives one entry, which keeps the list from being empty.
    if (n == 0) {
        reset({ { folder.root() + QStringLiteral("/Sys/Img1.jpg"), White } }, 1);
        return;
    }
    QList<PictureEntry> entries(n);
    const IniFile &ini = reader.ini();
    // The first missing key ends the reading; the rows after it stay empty.
    for (int i = 1; i <= n; ++i) {
        if (!ini.contains(Klav, fileKey(i)))
            break;
        entries[i - 1].file = expandPathB(ini.value(Klav, fileKey(i)), folder);
        // With a count of 3 and no STRCOLOR2, row 1 is complete, row 2 has only its file and row 3
        // is empty.
        if (!ini.contains(Klav, colourKey(i)))
            break;
        entries[i - 1].colourCode = ini.value(Klav, colourKey(i));
    }
    reset(std::move(entries), qBound(1, selected, n));
}

void PictureCatalogue::write(IniFile &ini, const ProgramFolder &folder) const
{
    ini.setValue(Klav, u"VYBRSTR", m_selected);
    ini.setValue(Klav, u"KOLSTR", count());
    for (int i = 1; i <= count(); ++i) {
        ini.setValue(Klav, fileKey(i), shortenPathB(m_entries.at(i - 1).file, folder));
        ini.setValue(Klav, colourKey(i), m_entries.at(i - 1).colourCode);
    }
}

// The caller must pass a list that is not empty and a number within it. Both signals go out even
// for an unchanged number, since another picture may now stand behind it.
void PictureCatalogue::reset(QList<PictureEntry> entries, int selected)
{
    m_entries = std::move(entries);
    m_selected = selected;
    Q_EMIT entriesChanged();
    Q_EMIT selectionChanged();
}
