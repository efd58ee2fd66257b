/*
 * Checks the list of keyboard pictures with their panel colours: the colour and size rules,
 * reading and writing the KLAV section, moving the selection, removing entries and the table model
 * on top. Catalogues are mostly filled by parsing ini text built in memory, so the reading code is
 * also the way other tests get their data. Entries and the selection count from 1, while model
 * rows count from 0. The model holds no selection of its own to update: a change made in the
 * catalogue is expected to show in the model.
 */
#include "pictures/PictureCatalogue.h"
#include "pictures/PictureCatalogueModel.h"
#include "pictures/PictureRules.h"
#include "platform/IniFile.h"
#include "settings/SettingsReader.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// A fixed folder, against which the tests compare paths purely as text.
const ProgramFolder Folder(QStringLiteral("/prog"));

// A catalogue of `count` entries named p1 … pN with entry `selected` selected.
void fill(PictureCatalogue &catalogue, int count, int selected)
{
    IniFile ini;
    // The first arg() fills %1 with the selection and the second fills %2 with the count.
    QString text = QStringLiteral("[KLAV]\r\nVYBRSTR=%1\r\nKOLSTR=%2\r\n").arg(selected).arg(count);
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("STRFILE%1=/p%1\r\nSTRCOLOR%1=000000\r\n").arg(i);
    ini.parse(text);
    catalogue.read(SettingsReader(ini), Folder);
}

// Collects the paths in catalogue order, so that a whole list can be compared at once.
QStringList files(const PictureCatalogue &catalogue)
{
    QStringList result;
    for (const PictureEntry &e : catalogue.entries())
        result << e.file;
    return result;
}

} // namespace

class TestPictureCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A code holds blue, green and red, two digits each, read from the left. A digit that is not
    // 0-9 or A-F in upper case counts as 0 but keeps its place.
    void colourCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("FFFFFF white") << "FFFFFF" << QColor(255, 255, 255);
        QTest::newRow("000000 black") << "000000" << QColor(0, 0, 0);
        QTest::newRow("0000FF is red: the low byte") << "0000FF" << QColor(255, 0, 0);
        QTest::newRow("FF0000 is pure blue") << "FF0000" << QColor(0, 0, 255);
        QTest::newRow("ff0000 lower case counts as 0") << "ff0000" << QColor(0, 0, 0);
        // Blue is 00, green is fF with only the second digit counting, 0F, and red is 80.
        QTest::newRow("mixed case keeps the upper digits") << "00fF80" << QColor(0x80, 0x0F, 0);
        QTest::newRow("empty is black") << "" << QColor(0, 0, 0);
        // The three digits fill blue with FF and the upper half of green with F0; red gets
        // nothing.
        QTest::newRow("short code: missing places add nothing") << "FFF" << QColor(0, 0xF0, 0xFF);
        // Only the last place holds a digit other than 0, so red becomes 1.
        QTest::newRow("other characters add nothing") << "G0Z0 1" << QColor(1, 0, 0);
    }
    void colourCodes()
    {
        QFETCH(QString, code);
        QFETCH(QColor, colour);
        QCOMPARE(panelColour(code), colour);
    }

    void codeOfChosenColour_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("code");
        QTest::newRow("red") << QColor(255, 0, 0) << "0000FF";
        QTest::newRow("a light blue, upper case") << QColor(0x10, 0xab, 0xcd) << "CDAB10";
    }
    void codeOfChosenColour()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, code);
        // Writing gives upper-case digits, and the next check reads the code back to the same
        // colour. Lower case would not survive that.
        QCOMPARE(panelColourCode(colour), code);
        QCOMPARE(panelColour(code), colour);
    }

    void sizeCommands_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("height");
        // A picture 301 pixels high.
        QTest::newRow("25%") << 25 << 75;
        QTest::newRow("50%") << 50 << 150;
        // 301 * 75 / 100 is 225.75 and gives 225, so the fraction is cut off and not rounded.
        QTest::newRow("75%") << 75 << 225;
        QTest::newRow("100%") << 100 << 301;
        QTest::newRow("125% truncated") << 125 << 376;
        QTest::newRow("150% truncated") << 150 << 451;
        QTest::newRow("200%") << 200 << 602;
    }
    void sizeCommands()
    {
        QFETCH(int, percent);
        QFETCH(int, height);
        QCOMPARE(sizeCommandHeight(301, percent), height);
    }

    void reading_data()
    {
        QTest::addColumn<QString>("klav");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<int>("selected");
        QTest::newRow("no keys: one picture on white")
            << "" << QStringList { "/prog/Sys/Img1.jpg" } << QStringList { "FFFFFF" } << 1;
        QTest::newRow("KOLSTR 0: one picture on white, whatever VYBRSTR says")
            << "VYBRSTR=3|KOLSTR=0|STRFILE1=/a.jpg|STRCOLOR1=000000" << QStringList { "/prog/Sys/Img1.jpg" }
            << QStringList { "FFFFFF" } << 1;
        // Reading stops at the first missing key, so entry 4 stays empty although its keys are
        // there. The count of 5 is kept all the same. The leading "..." of the first path becomes
        // /prog.
        QTest::newRow("KOLSTR 5 without STRFILE3: rows 3 to 5 empty")
            << "VYBRSTR=2|KOLSTR=5|STRFILE1=.../Sys/a.jpg|STRCOLOR1=0000FF|STRFILE2=/b.jpg|STRCOLOR2=FFFFFF|"
               "STRFILE4=/d.jpg|STRCOLOR4=000000"
            << QStringList { "/prog/Sys/a.jpg", "/b.jpg", "", "", "" }
            << QStringList { "0000FF", "FFFFFF", "", "", "" } << 2;
        // For each entry the file is read before the colour. STRCOLOR1 is missing, so "/a.jpg" is
        // kept with an empty colour and entry 2 is not read.
        QTest::newRow("a missing colour ends the reading after its file")
            << "KOLSTR=2|STRFILE1=/a.jpg|STRFILE2=/b.jpg|STRCOLOR2=000000" << QStringList { "/a.jpg", "" }
            << QStringList { "", "" } << 1;
        QTest::newRow("\"...\" alone is a name, not the program folder")
            << "KOLSTR=1|STRFILE1=...|STRCOLOR1=000000" << QStringList { "..." } << QStringList { "000000" }
            << 1;
        // 9 is cut down to the count of 2. The one-digit colour "0" is kept as written and not
        // filled up to six places.
        QTest::newRow("a selection past the end takes the last")
            << "VYBRSTR=9|KOLSTR=2|STRFILE1=/a|STRCOLOR1=0|STRFILE2=/b|STRCOLOR2=0"
            << QStringList { "/a", "/b" } << QStringList { "0", "0" } << 2;
    }
    void reading()
    {
        QFETCH(QString, klav);
        QFETCH(QStringList, files);
        QFETCH(QStringList, colours);
        QFETCH(int, selected);
        IniFile ini;
        // Each '|' in a row stands for a line break between two keys.
        ini.parse(QStringLiteral("[KLAV]\r\n") + klav.split(QLatin1Char('|')).join(QStringLiteral("\r\n")));
        PictureCatalogue catalogue;
        catalogue.read(SettingsReader(ini), Folder);
        // The fetched variable files hides the helper of the same name, hence the leading colons.
        QCOMPARE(::files(catalogue), files);
        QStringList codes;
        for (const PictureEntry &e : catalogue.entries())
            codes << e.colourCode;
        QCOMPARE(codes, colours);
        QCOMPARE(catalogue.selected(), selected);
    }

    // A count that is present but not a number is an error, unlike a missing count, which falls
    // back to one picture.
    void notANumberStopsLoading()
    {
        IniFile ini;
        ini.parse(u"[KLAV]\r\nKOLSTR=five\r\n");
        PictureCatalogue catalogue;
        QVERIFY_THROWS_EXCEPTION(SettingsValueError, catalogue.read(SettingsReader(ini), Folder));
    }

    // The default list is black throughout, while the single picture used for a missing or zero
    // count is on white.
    void defaultCatalogue()
    {
        PictureCatalogue catalogue;
        catalogue.setDefault(Folder);
        QCOMPARE(catalogue.count(), 11);
        QCOMPARE(catalogue.selected(), 1);
        QCOMPARE(catalogue.entry(1).file, QStringLiteral("/prog/Sys/Img1.jpg"));
        QCOMPARE(catalogue.entry(11).file, QStringLiteral("/prog/Sys/Img_KL3_a.jpg"));
        for (const PictureEntry &e : catalogue.entries())
            QCOMPARE(e.colourCode, QStringLiteral("000000"));
    }

    void writtenAndReadBack()
    {
        PictureCatalogue catalogue;
        fill(catalogue, 2, 2);
        catalogue.setFile(1, QStringLiteral("/prog/Sys/Img1.jpg"));
        // This path starts with the same letters as /prog but lies in another folder, so it must
        // be written in full and not shortened.
        catalogue.setFile(2, QStringLiteral("/prog2/Sys/Img1.jpg"));
        // The code is stored and written exactly as given, mixed case included.
        catalogue.setColourCode(2, QStringLiteral("ff00AA"));
        IniFile ini;
        catalogue.write(ini, Folder);
        QCOMPARE(ini.value(u"KLAV", u"STRFILE1"), QStringLiteral(".../Sys/Img1.jpg"));
        QCOMPARE(ini.value(u"KLAV", u"STRFILE2"), QStringLiteral("/prog2/Sys/Img1.jpg"));
        QCOMPARE(ini.value(u"KLAV", u"STRCOLOR2"), QStringLiteral("ff00AA"));
        QCOMPARE(ini.value(u"KLAV", u"VYBRSTR"), QStringLiteral("2"));
        QCOMPARE(ini.value(u"KLAV", u"KOLSTR"), QStringLiteral("2"));
        PictureCatalogue back;
        // Reading turns ".../Sys/Img1.jpg" back into the full path, so the entries compare equal.
        back.read(SettingsReader(ini), Folder);
        QCOMPARE(back.entries(), catalogue.entries());
        QCOMPARE(back.selected(), 2);
    }

    void steps_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("first of three") << 3 << 1 << false << true;
        QTest::newRow("middle") << 3 << 2 << true << true;
        QTest::newRow("last of three") << 3 << 3 << true << false;
        QTest::newRow("the only one") << 1 << 1 << false << false;
    }
    void steps()
    {
        QFETCH(int, count);
        QFETCH(int, selected);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        PictureCatalogue catalogue;
        fill(catalogue, count, selected);
        QCOMPARE(catalogue.hasPrevious(), previous);
        QCOMPARE(catalogue.hasNext(), next);
        // At an end nothing moves.
        QCOMPARE(catalogue.previous(), previous);
        // The return value tells whether the selection moved, and the number has to agree with it.
        QCOMPARE(catalogue.selected(), previous ? selected - 1 : selected);
        // previous() may have moved the selection, so it is put back before next() is tried from
        // the same place.
        catalogue.setSelected(selected);
        QCOMPARE(catalogue.next(), next);
        QCOMPARE(catalogue.selected(), next ? selected + 1 : selected);
    }

    void removal_data()
    {
        // The result column is an int because the rows store the enum value cast to int.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("selectedFile");
        QTest::addColumn<QStringList>("left");
        using R = PictureCatalogue::Removal;
        QTest::newRow("last row selected: the new last row")
            << 4 << 4 << 4 << int(R::SelectionMoved) << "/p3" << QStringList { "/p1", "/p2", "/p3" };
        // The selected number drops from 3 to 2, yet the picture stays /p3, so this counts as the
        // same selection.
        QTest::newRow("above the selected: same picture")
            << 4 << 3 << 1 << int(R::SameSelection) << "/p3" << QStringList { "/p2", "/p3", "/p4" };
        // /p3 moves up into place 2 and is selected there. The number is unchanged but the picture
        // is not, so the result is SelectionMoved.
        QTest::newRow("selected middle row: the one moving up")
            << 4 << 2 << 2 << int(R::SelectionMoved) << "/p3" << QStringList { "/p1", "/p3", "/p4" };
        QTest::newRow("below the selected")
            << 4 << 2 << 4 << int(R::SameSelection) << "/p2" << QStringList { "/p1", "/p2", "/p3" };
        // A catalogue keeps at least one entry, so the list and the selection stay as they were.
        QTest::newRow("the only entry is refused")
            << 1 << 1 << 1 << int(R::Refused) << "/p1" << QStringList { "/p1" };
    }
    void removal()
    {
        QFETCH(int, count);
        QFETCH(int, selected);
        QFETCH(int, row);
        QFETCH(int, result);
        QFETCH(QString, selectedFile);
        QFETCH(QStringList, left);
        PictureCatalogue catalogue;
        fill(catalogue, count, selected);
        // Model and tester exist before the removal, so the tester watches the row change while it
        // happens.
        PictureCatalogueModel model(catalogue);
        QAbstractItemModelTester tester(&model);
        QCOMPARE(int(catalogue.remove(row)), result);
        QCOMPARE(catalogue.selectedEntry().file, selectedFile);
        QCOMPARE(files(catalogue), left);
        QCOMPARE(model.rowCount(), left.size());
    }

    void gridColumns()
    {
        PictureCatalogue catalogue;
        fill(catalogue, 3, 2);
        // Entry 3 gets a colour code of one blank, for the swatch check further down.
        catalogue.setColourCode(3, QStringLiteral(" "));
        PictureCatalogueModel model(catalogue);
        QAbstractItemModelTester tester(&model);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Имя файла рисунка"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Цвет панели"));
        // Row 1 is entry 2, the selected one, and carries the mark behind its number.
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("2 >"));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1"));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("/p1"));
        QCOMPARE(
            model.index(0, 2).data(PictureCatalogueModel::SwatchRole).value<QColor>(), QColor(Qt::black));
        // A single blank gets no swatch.
        QVERIFY(!model.index(2, 2).data(PictureCatalogueModel::SwatchRole).isValid());
        // The mark follows the selection.
        catalogue.next();
        // The call went to the catalogue and not to the model, and still the mark leaves row 1 and
        // appears in row 2.
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("2"));
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("3 >"));
    }
};

// Nothing here opens a window, so an application object without a GUI is enough; QColor works as a
// plain value.
QTEST_GUILESS_MAIN(TestPictureCatalogue)
#include "test_picture_catalogue.moc"
