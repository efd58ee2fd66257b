// Draws the keyboard pictures of the default picture catalogue into <program folder>/Sys:
//   Img1.jpg      ЙЦУКЕН and US together, finger zones, home-row marks
//   Img2.jpg      ЙЦУКЕН with the signs on Shift
//   Img3.jpg      US with the signs on Shift
//   Img_KL1..3    ЙЦУКЕН, US, both: with a legend of the fingers under the keyboard
//   Img_KL4..5    ЙЦУКЕН, US: only the letter and digit keys, large, for a low panel
//   Img_KL1..3_a  ЙЦУКЕН, US, both in the dark style: dark keys, letters in the zone colours
// The pictures are shown on a black panel, scaled down to fit, never enlarged.
//
// usage: dk_draw_keyboards <program folder>

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTextStream>

#include <vector>

namespace {

// RIndex also marks where the right hand begins: draw() puts the line between the hands at the
// first such key of a row. None is for modifiers, which get the neutral grey.
enum Finger { LPinky, LRing, LMiddle, LIndex, RIndex, RMiddle, RRing, RPinky, Thumb, None };

// One key in both layouts. A letter, digit or sign key has us and ru filled and a null label; a
// modifier has them empty, and drawKey() must not read their first character.
struct Key
{
    double width = 1;     // in key units
    QString us, usShift;  // US layout: base and Shift
    QString ru, ruShift;  // ЙЦУКЕН: base and Shift
    Finger finger = None;
    bool home = false;    // a home-row key
    bool bump = false;    // the key with the bump the index finger finds by touch
    // Null, not merely empty, on character keys. The space bar's label is null as well, so it is
    // told apart by its Thumb finger.
    QString label;        // a modifier's caption
};

using Row = std::vector<Key>;

// Makes a key without characters.
Key mod(const QString &label, double width, Finger f = None)
{
    Key k;
    k.width = width;
    k.label = label;
    k.finger = f;
    return k;
}

// Makes a character key one unit wide with a null label; the caller sets a different width and the
// home-row marks afterwards.
Key key(const QString &us, const QString &usShift, const QString &ru, const QString &ruShift, Finger f)
{
    Key k;
    k.us = us;
    k.usShift = usShift;
    k.ru = ru;
    k.ruShift = ruShift;
    k.finger = f;
    return k;
}

// Builds the five rows from the digits down to the space bar. Each row adds up to 15 units, for
// example 1.75 + 11 + 2.25 in the home row, so the right edge is straight; a changed width must be
// made up elsewhere in its row.
std::vector<Row> keyboard()
{
    std::vector<Row> rows(5);
    // Runs parallel to the four sign tables below, 13 entries each: index 5 is the key 5 for the
    // left index finger, index 6 the key 6 for the right one.
    const Finger digitFingers[] = {LPinky, LPinky, LRing, LMiddle, LIndex, LIndex, RIndex, RIndex, RMiddle, RRing, RPinky, RPinky, RPinky};
    const char *const usDigits[] = {"`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="};
    const char *const usDigitsShift[] = {"~", "!", "@", "#", "$", "%", "^", "&", "*", "(", ")", "_", "+"};
    const char *const ruDigits[] = {"ё", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="};
    const char *const ruDigitsShift[] = {"Ё", "!", "\"", "№", ";", "%", ":", "?", "*", "(", ")", "_", "+"};
    for (int i = 0; i < 13; ++i)
        rows[0].push_back(key(QString::fromUtf8(usDigits[i]), QString::fromUtf8(usDigitsShift[i]),
                              QString::fromUtf8(ruDigits[i]), QString::fromUtf8(ruDigitsShift[i]), digitFingers[i]));
    rows[0].push_back(mod(QStringLiteral("←"), 2));

    const Finger topFingers[] = {LPinky, LRing, LMiddle, LIndex, LIndex, RIndex, RIndex, RMiddle, RRing, RPinky, RPinky, RPinky, RPinky};
    // The strings are matched by position: index 3 gives r, R and к. Each needs 13 characters, as
    // mid() past the end returns an empty string, and drawKey() reads the first character.
    const QString usTop = QStringLiteral("qwertyuiop[]\\");
    const QString usTopShift = QStringLiteral("QWERTYUIOP{}|");
    const QString ruTop = QStringLiteral("йцукенгшщзхъ\\");
    rows[1].push_back(mod(QStringLiteral("Tab"), 1.5));
    for (int i = 0; i < 13; ++i) {
        Key k = key(usTop.mid(i, 1), usTopShift.mid(i, 1), ruTop.mid(i, 1), ruTop.mid(i, 1).toUpper(), topFingers[i]);
        // The last key is a sign, and toUpper() leaves a sign unchanged, so its Russian Shift sign
        // is given by hand. The extra half unit completes the row's 15.
        if (i == 12) {
            k.ruShift = QStringLiteral("/");
            k.width = 1.5;
        }
        rows[1].push_back(k);
    }

    const Finger homeFingers[] = {LPinky, LRing, LMiddle, LIndex, LIndex, RIndex, RIndex, RMiddle, RRing, RPinky, RPinky};
    const QString usHome = QStringLiteral("asdfghjkl;'");
    const QString usHomeShift = QStringLiteral("ASDFGHJKL:\"");
    const QString ruHome = QStringLiteral("фывапролджэ");
    rows[2].push_back(mod(QStringLiteral("Caps Lock"), 1.75));
    for (int i = 0; i < 11; ++i) {
        Key k = key(usHome.mid(i, 1), usHomeShift.mid(i, 1), ruHome.mid(i, 1), ruHome.mid(i, 1).toUpper(), homeFingers[i]);
        // Indexes 0 to 3 are a, s, d, f and 6 to 9 are j, k, l and the semicolon; g and h between
        // them are reached from there and are not resting keys.
        k.home = (i <= 3 || (i >= 6 && i <= 9));
        // Indexes 3 and 6 are f and j, in the Russian layout а and о.
        k.bump = (i == 3 || i == 6);
        rows[2].push_back(k);
    }
    rows[2].push_back(mod(QStringLiteral("Enter"), 2.25));

    const Finger bottomFingers[] = {LPinky, LRing, LMiddle, LIndex, LIndex, RIndex, RIndex, RMiddle, RRing, RPinky};
    const QString usBottom = QStringLiteral("zxcvbnm,./");
    const QString usBottomShift = QStringLiteral("ZXCVBNM<>?");
    const QString ruBottom = QStringLiteral("ячсмитьбю.");
    rows[3].push_back(mod(QStringLiteral("Shift"), 2.25));
    for (int i = 0; i < 10; ++i) {
        // Index 9 is the full stop of the Russian layout, which has no upper case; its Shift sign
        // is the comma.
        Key k = key(usBottom.mid(i, 1), usBottomShift.mid(i, 1), ruBottom.mid(i, 1),
                    i == 9 ? QStringLiteral(",") : ruBottom.mid(i, 1).toUpper(), bottomFingers[i]);
        rows[3].push_back(k);
    }
    rows[3].push_back(mod(QStringLiteral("Shift"), 2.75));

    for (const char *m : {"Ctrl", "Win", "Alt"})
        rows[4].push_back(mod(QString::fromLatin1(m), 1.25));
    // The space bar has no caption and is recognised by Thumb alone.
    rows[4].push_back(mod(QString(), 6.25, Thumb));
    for (const char *m : {"Alt", "Win", "Menu", "Ctrl"})
        rows[4].push_back(mod(QString::fromLatin1(m), 1.25));
    return rows;
}

// One colour per finger, the same for both hands; the hands are parted by a line.
QColor zoneColour(Finger f)
{
    // There is no default case, so a compiler can warn about a finger added later; None falls
    // through to the grey at the end.
    switch (f) {
    case LPinky:
    case RPinky:
        return QColor(0xF4, 0x8F, 0xB1);
    case LRing:
    case RRing:
        return QColor(0xFF, 0xD5, 0x4F);
    case LMiddle:
    case RMiddle:
        return QColor(0x81, 0xC7, 0x84);
    case LIndex:
    case RIndex:
        return QColor(0x64, 0xB5, 0xF6);
    case Thumb:
        return QColor(0xB0, 0xBE, 0xC5);
    case None:
        break;
    }
    return QColor(0x90, 0x90, 0x90);
}

enum class Layout { Russian, English, Both };
enum class Style { Light, Dark };

// What to draw in one file. The size is not given here: draw() works it out from the fixed height
// and the number of rows.
struct Picture
{
    const char *file;
    Layout layout;
    Style style;
    // Counts for a single layout only; with both layouts the digit keys get their Shift signs
    // regardless.
    bool shiftSigns; // the signs on Shift of the digit and punctuation keys
    bool legend;     // a row naming the fingers under the keyboard
    bool compact;    // only the digit and letter keys
};

// The same for all pictures, in pixels. The width follows from it, so a legend makes the keys
// smaller, not the picture taller.
constexpr int kHeight = 340;
constexpr int kMargin = 10;
constexpr int kLegendHeight = 40;

// Pixel sizes are whole numbers and must be above zero, so the size is cut down and kept at 6 or
// more: 0.52 of a 64-pixel key is 33.28 and becomes 33.
QFont font(double pixels, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qMax(6, int(pixels)));
    f.setBold(bold);
    return f;
}

// Leaves its font and pen set on the painter, so code that draws lines afterwards must set its own
// pen.
void drawText(QPainter &p, const QRectF &r, int flags, const QString &text, const QFont &f, const QColor &c)
{
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, flags, text);
}

// Letters are drawn as capitals, as they are printed on key caps.
QString shown(const QString &s)
{
    return s.toUpper();
}

// Paints in layers: face, border, bump, then text. All measures are fractions of unit, so the same
// code serves every key size.
void drawKey(QPainter &p, const QRectF &box, const Key &k, const Picture &pic, double unit)
{
    // Leaves 4 percent of a unit free on each side, about 2.6 pixels at a unit of 64, so the black
    // ground shows between neighbouring keys.
    const QRectF r = box.adjusted(unit * 0.04, unit * 0.04, -unit * 0.04, -unit * 0.04);
    const bool modifier = !k.label.isNull() || k.finger == Thumb;
    const QColor zone = modifier ? zoneColour(k.finger) : zoneColour(k.finger);
    QPainterPath path;
    path.addRoundedRect(r, unit * 0.12, unit * 0.12);

    QColor face;
    QColor ink;
    QColor inkSecond;
    // In the light style the finger colour fills the key and the text is dark; in the dark style
    // the colour goes to the text. The second ink sets the Russian signs apart when both layouts
    // share a key.
    if (pic.style == Style::Light) {
        face = modifier ? QColor(0x60, 0x60, 0x60) : zone;
        ink = modifier ? QColor(0xF0, 0xF0, 0xF0) : QColor(0x10, 0x10, 0x10);
        inkSecond = modifier ? ink : QColor(0x9A, 0x10, 0x10);
    } else {
        face = QColor(0x26, 0x26, 0x2A);
        ink = modifier ? QColor(0xA0, 0xA0, 0xA0) : zone;
        inkSecond = modifier ? ink : QColor(0xFF, 0xFF, 0xFF);
    }
    p.fillPath(path, face);
    QPen border(pic.style == Style::Light ? QColor(0, 0, 0, 90) : zone.darker(110));
    border.setWidthF(k.home ? unit * 0.07 : unit * 0.03);
    // The order matters: the home-row colour replaces the general one, and the check after it
    // gives dark modifiers a neutral border.
    if (k.home)
        border.setColor(pic.style == Style::Light ? QColor(0xFF, 0xFF, 0xFF) : zone.lighter(120));
    if (modifier && pic.style == Style::Dark)
        border.setColor(QColor(0x55, 0x55, 0x55));
    p.setPen(border);
    p.drawPath(path);

    if (k.bump) {
        // Under the letter; with two letters on the key, under the Latin one on the left.
        const double x = pic.layout == Layout::Both ? r.left() + unit * 0.12 : r.center().x() - unit * 0.15;
        const QRectF bar(x, r.bottom() - unit * 0.13, unit * 0.3, unit * 0.06);
        p.fillRect(bar, pic.style == Style::Light ? QColor(0x20, 0x20, 0x20) : QColor(0xFF, 0xFF, 0xFF));
    }

    if (modifier) {
        // Captions longer than five characters, such as "Caps Lock", get the smaller font; "Shift"
        // and "Enter" keep the larger. The space bar has nothing to write.
        if (!k.label.isEmpty())
            drawText(p, r, Qt::AlignCenter, k.label, font(unit * (k.label.size() > 5 ? 0.2 : 0.24), false), ink);
        // Modifiers must stop here, since their us and ru are empty and at(0) below needs a
        // character.
        return;
    }

    const double pad = unit * 0.1;
    const QRectF inner = r.adjusted(pad, pad * 0.6, -pad, -pad * 0.6);
    // True for a sign that is the same in both layouts: the digits, minus and equals, but also the
    // backslash key. The key with the grave accent is not one, as it carries ё in Russian.
    const bool digitRow = k.us.size() == 1 && !k.us.at(0).isLetter() && k.ru == k.us;
    switch (pic.layout) {
    case Layout::English:
    case Layout::Russian: {
        const bool ru = pic.layout == Layout::Russian;
        const QString base = ru ? k.ru : k.us;
        const QString shift = ru ? k.ruShift : k.usShift;
        // Judged in the layout being drawn: the same key is a sign in English (;) and a letter in
        // Russian (ж).
        const bool letter = base.at(0).isLetter();
        if (letter) {
            drawText(p, inner, Qt::AlignCenter, shown(base), font(unit * 0.52), ink);
        } else if (pic.shiftSigns) {
            drawText(p, inner, Qt::AlignLeft | Qt::AlignTop, shift, font(unit * 0.3), ink);
            drawText(p, inner, Qt::AlignLeft | Qt::AlignBottom, base, font(unit * 0.36), ink);
        } else {
            drawText(p, inner, Qt::AlignCenter, base, font(unit * 0.44), ink);
        }
        break;
    }
    case Layout::Both:
        if (digitRow) {
            drawText(p, inner, Qt::AlignLeft | Qt::AlignBottom, k.us, font(unit * 0.36), ink);
            drawText(p, inner, Qt::AlignLeft | Qt::AlignTop, k.usShift, font(unit * 0.26), ink);
            // The Russian sign is added only where it differs: the key 2 shows both @ and the
            // quotation mark, while the key 1 shows its exclamation mark once.
            if (k.ruShift != k.usShift)
                drawText(p, inner, Qt::AlignRight | Qt::AlignTop, k.ruShift, font(unit * 0.26), inkSecond);
        } else {
            // Here either side may be a sign, as with ; and Ж, so each is tested on its own.
            const QString us = k.us.at(0).isLetter() ? shown(k.us) : k.us;
            const QString ru = k.ru.at(0).isLetter() ? shown(k.ru) : k.ru;
            drawText(p, inner, Qt::AlignLeft | Qt::AlignTop, us, font(unit * 0.34), ink);
            drawText(p, inner, Qt::AlignRight | Qt::AlignBottom, ru, font(unit * 0.38), inkSecond);
        }
        break;
    }
}

void drawLegend(QPainter &p, const QRectF &area, Style style)
{
    // The left hand stands for both, because zoneColour() gives the same colour to the same finger
    // of either hand.
    const struct
    {
        Finger finger;
        const char *name;
    } items[] = {{LPinky, "мизинцы"}, {LRing, "безымянные"}, {LMiddle, "средние"}, {LIndex, "указательные"},
                 {Thumb, "большие (пробел)"}};
    const QFont f = font(17, false);
    const QFontMetricsF metrics(f);
    const double swatch = 18;
    const double gap = 8;
    double total = 0;
    for (const auto &item : items)
        total += swatch + gap + metrics.horizontalAdvance(QString::fromUtf8(item.name));
    // The free width is shared out in equal parts, half a part before the first entry and half
    // after the last. The divisor must match the number of entries.
    const double spacing = (area.width() - total) / 5;
    double x = area.left() + spacing / 2;
    for (const auto &item : items) {
        const QString name = QString::fromUtf8(item.name);
        QPainterPath path;
        path.addRoundedRect(QRectF(x, area.center().y() - swatch / 2, swatch, swatch), 4, 4);
        p.fillPath(path, zoneColour(item.finger));
        x += swatch + gap;
        const double w = metrics.horizontalAdvance(name);
        // The legend lies on the black ground and not on a key, so its text is light in the light
        // style too.
        drawText(p, QRectF(x, area.top(), w + 2, area.height()), Qt::AlignLeft | Qt::AlignVCenter, name, f,
                 style == Style::Light ? QColor(0xEE, 0xEE, 0xEE) : zoneColour(item.finger));
        x += w + spacing;
    }
}

// Works in key units first, turns them into pixels once the widest row is known, and then paints
// the keys, the line between the hands and the legend.
QImage draw(const Picture &pic)
{
    std::vector<Row> rows = keyboard();
    // The bottom row has to go as a whole: the space bar's null label would let it pass the test
    // below as a character key.
    if (pic.compact) {
        // Digits and letters only: cut the modifiers away and the bottom row.
        rows.pop_back();
        for (Row &row : rows) {
            Row keys;
            for (const Key &k : row)
                if (k.label.isNull())
                    keys.push_back(k);
            row = keys;
        }
    }
    // Each row is indented as on a real keyboard; the compact picture keeps the stagger.
    const double stagger[] = {0, 0.5, 0.75, 1.25};
    double widthUnits = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        double w = pic.compact ? stagger[i] : 0;
        for (const Key &k : rows[i])
            w += k.width;
        // The widest row decides: 15 units in the full picture, and 0.5 + 12 + 1.5 = 14 in the
        // compact one.
        widthUnits = std::max(widthUnits, w);
    }
    const int keysHeight = kHeight - 2 * kMargin - (pic.legend ? kLegendHeight : 0);
    // One unit is both the height of a row and the width of a plain key, so keys are square: 320 /
    // 5 = 64 pixels, 280 / 5 = 56 with the legend, 320 / 4 = 80 when compact.
    const double unit = double(keysHeight) / double(rows.size());
    const int width = int(widthUnits * unit) + 2 * kMargin;

    QImage image(width, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The left edge of each row's first right-index key. Zero can mean "not found yet" because
    // real positions start at the margin of 10.
    double splitX[5] = {};
    for (size_t i = 0; i < rows.size(); ++i) {
        double x = kMargin + (pic.compact ? stagger[i] * unit : 0);
        const double y = kMargin + i * unit;
        for (const Key &k : rows[i]) {
            const QRectF box(x, y, k.width * unit, unit);
            drawKey(p, box, k, pic, unit);
            // In the full picture without a legend the key 6 starts at 10 + 6 * 64 = 394.
            if (k.finger == RIndex && splitX[i] == 0)
                splitX[i] = x;
            x += k.width * unit;
        }
    }
    // The line between the hands.
    QPen split(pic.style == Style::Light ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xC0, 0xC0, 0xC0));
    split.setWidthF(unit * 0.06);
    split.setCapStyle(Qt::RoundCap);
    p.setPen(split);
    // The space bar row belongs to both thumbs and has no right-index key, so the line stops after
    // the fourth row.
    const size_t splitRows = std::min<size_t>(rows.size(), 4);
    for (size_t i = 0; i < splitRows; ++i) {
        const double y = kMargin + i * unit;
        // An upright piece beside each row, then a short slanted one to the next row's edge;
        // together they form one stepped line over the finished keys.
        p.drawLine(QPointF(splitX[i], y + unit * 0.05), QPointF(splitX[i], y + unit * 0.95));
        if (i + 1 < splitRows)
            p.drawLine(QPointF(splitX[i], y + unit * 0.95), QPointF(splitX[i + 1], y + unit * 1.05));
    }
    // The keys end at 10 + 280 = 290 and the legend starts at 294, in the strip that was kept free
    // when unit was computed.
    if (pic.legend)
        drawLegend(p, QRectF(kMargin, kHeight - kMargin - kLegendHeight + 4, width - 2 * kMargin, kLegendHeight - 4),
                   pic.style);
    p.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to be set before the application object is made, which picks the platform then.
    // Offscreen needs no display; a platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Exit code 2 means wrong usage, 1 a folder or picture that could not be written.
    if (args.size() != 2) {
        err << "usage: dk_draw_keyboards <program folder>\n";
        return 2;
    }
    QDir sys(args.at(1));
    // mkpath() also creates missing parent folders and succeeds if the folder is already there, so
    // the program can be run again; cd() needs it to exist.
    if (!sys.mkpath(QStringLiteral("Sys")) || !sys.cd(QStringLiteral("Sys"))) {
        err << "cannot create " << args.at(1) << "/Sys\n";
        return 1;
    }
    const Picture pictures[] = {
        {"Img1.jpg", Layout::Both, Style::Light, true, false, false},
        {"Img2.jpg", Layout::Russian, Style::Light, true, false, false},
        {"Img3.jpg", Layout::English, Style::Light, true, false, false},
        {"Img_KL1.jpg", Layout::Russian, Style::Light, false, true, false},
        {"Img_KL2.jpg", Layout::English, Style::Light, false, true, false},
        {"Img_KL3.jpg", Layout::Both, Style::Light, true, true, false},
        {"Img_KL4.jpg", Layout::Russian, Style::Light, false, false, true},
        {"Img_KL5.jpg", Layout::English, Style::Light, false, false, true},
        {"Img_KL1_a.jpg", Layout::Russian, Style::Dark, true, false, false},
        {"Img_KL2_a.jpg", Layout::English, Style::Dark, true, false, false},
        {"Img_KL3_a.jpg", Layout::Both, Style::Dark, true, false, false},
    };
    for (const Picture &pic : pictures) {
        const QString path = sys.filePath(QString::fromLatin1(pic.file));
        // Stops at the first picture that cannot be saved; those written before it stay in the
        // folder.
        if (!draw(pic).save(path, "JPG", 92)) {
            err << "cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
