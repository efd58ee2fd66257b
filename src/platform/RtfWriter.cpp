#include "platform/Cp1251.h"
#include "platform/Rtf.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace rtf {

namespace {

// Character formatting in RTF terms: font indexes m_fonts, and fg and bg are colour table numbers
// with 0 as automatic. The -1 in halfPoints matches no real size, so the first switchTo() in run()
// writes \fs.
struct Props
{
    int font = -1;
    int halfPoints = -1;
    int fg = 0;
    int bg = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0; // 0 normal, 1 super, 2 sub
};

class Writer
{
public:
    explicit Writer(const QTextDocument &doc)
        : m_doc(doc)
    { }
    QByteArray run();

private:
    QString family(const QTextCharFormat &f) const;
    int halfPoints(const QTextCharFormat &f) const;
    int fontIndex(const QString &family);
    int colorIndex(const QBrush &brush);
    void collect(const QTextCharFormat &f);
    Props props(const QTextCharFormat &f);
    Props props(const QTextFragment &fragment);
    void switchTo(const Props &p);
    void word(const char *w, int param = INT_MIN);
    void text(QStringView s);
    void openLink(const QString &href);
    void closeLink();

    const QTextDocument &m_doc;
    QByteArray m_out;
    // A letter, digit or space right after a control word would be read as part of it, so text()
    // puts one space between. Code that appends to m_out directly has to update this flag.
    bool m_needDelimiter = false; // the last thing written was a control word
    QStringList m_fonts;
    std::vector<QRgb> m_colors; // entry 0, the automatic colour, is not in here
    Props m_current;
    Props m_beforeLink;
    QString m_link;
    QHash<int, Props> m_byFormatIndex; // a document shares few formats among many fragments
};

QString Writer::family(const QTextCharFormat &f) const
{
    QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    if (families.isEmpty() && f.hasProperty(QTextFormat::FontFamily))
        families = QStringList(f.property(QTextFormat::FontFamily).toString());
    QString name = families.isEmpty() ? m_doc.defaultFont().family() : families.first();
    // A ';' ends the name in the font table.
    name.remove(u';');
    return name.trimmed().isEmpty() ? QStringLiteral("Arial") : name.trimmed();
}

// RTF counts in half-points, so 10.5 points become 21. A pixel is taken as 0.75 point: 16 pixels
// give 12 points, then 24. A size of zero or less falls back to the document's default font, then
// to 12 points.
int Writer::halfPoints(const QTextCharFormat &f) const
{
    double points = 0;
    if (f.hasProperty(QTextFormat::FontPointSize))
        points = f.fontPointSize();
    else if (f.hasProperty(QTextFormat::FontPixelSize))
        points = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    if (points <= 0) {
        const QFont font = m_doc.defaultFont();
        points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    }
    if (points <= 0)
        points = 12;
    return std::clamp(int(std::lround(points * 2)), 1, 3276);
}

int Writer::fontIndex(const QString &family)
{
    const qsizetype i = m_fonts.indexOf(family);
    if (i >= 0)
        return int(i);
    m_fonts.append(family);
    return int(m_fonts.size() - 1);
}

// Returns a colour table number, adding the colour on first use. Number 0 is the automatic colour,
// so m_colors[0] is number 1. The mask drops alpha, so colours that differ only in transparency
// share an entry.
int Writer::colorIndex(const QBrush &brush)
{
    if (brush.style() == Qt::NoBrush)
        return 0;
    const QRgb rgb = brush.color().rgb() & 0xFFFFFF;
    for (size_t i = 0; i < m_colors.size(); ++i) {
        if (m_colors[i] == rgb)
            return int(i + 1);
    }
    m_colors.push_back(rgb);
    return int(m_colors.size());
}

Props Writer::props(const QTextCharFormat &f)
{
    Props p;
    p.font = fontIndex(family(f));
    p.halfPoints = halfPoints(f);
    p.fg = colorIndex(f.foreground());
    p.bg = colorIndex(f.background());
    p.bold = f.fontWeight() > QFont::Medium;
    p.italic = f.fontItalic();
    p.underline = f.fontUnderline();
    p.strike = f.fontStrikeOut();
    p.vertical = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
        : f.verticalAlignment() == QTextCharFormat::AlignSubScript          ? 2
                                                                            : 0;
    return p;
}

// Format indexes can serve as keys because the document is not changed while the writer runs. The
// first pass fills the cache for the second.
Props Writer::props(const QTextFragment &fragment)
{
    const int index = fragment.charFormatIndex();
    const auto it = m_byFormatIndex.constFind(index);
    if (it != m_byFormatIndex.constEnd())
        return *it;
    return m_byFormatIndex[index] = props(fragment.charFormat());
}

void Writer::word(const char *w, int param)
{
    m_out += '\\';
    m_out += w;
    if (param != INT_MIN)
        m_out += QByteArray::number(param);
    m_needDelimiter = true;
}

void Writer::switchTo(const Props &p)
{
    if (p.font != m_current.font)
        word("f", p.font);
    if (p.halfPoints != m_current.halfPoints)
        word("fs", p.halfPoints);
    if (p.fg != m_current.fg)
        word("cf", p.fg);
    if (p.bg != m_current.bg)
        word("highlight", p.bg);
    if (p.bold != m_current.bold)
        p.bold ? word("b") : word("b", 0);
    if (p.italic != m_current.italic)
        p.italic ? word("i") : word("i", 0);
    if (p.underline != m_current.underline)
        p.underline ? word("ul") : word("ulnone");
    if (p.strike != m_current.strike)
        p.strike ? word("strike") : word("strike", 0);
    if (p.vertical != m_current.vertical)
        word(p.vertical == 1 ? "super" : p.vertical == 2 ? "sub" : "nosupersub");
    m_current = p;
}

void Writer::text(QStringView s)
{
    for (const QChar qc : s) {
        const char16_t c = qc.unicode();
        const auto plain = [this](char ch) {
            if (m_needDelimiter)
                m_out += ' ';
            m_needDelimiter = false;
            m_out += ch;
        };
        if (c == u'\\' || c == u'{' || c == u'}') {
            m_out += '\\';
            m_out += char(c);
            m_needDelimiter = false;
        } else if (c == u'\t') {
            word("tab");
        } else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u'\n') {
            word("line");
        } else if (c == QChar::Nbsp) {
            m_out += "\\~";
            m_needDelimiter = false;
        } else if (c < 0x20 || c == QChar::ObjectReplacementCharacter) {
            // Control characters and embedded objects (pictures) are not kept.
        } else if (c < 0x80) {
            plain(char(c));
        } else if (const int b = cp1251::fromUnicode(c); b >= 0) {
            m_out += "\\'";
            m_out += QByteArray::number(b, 16).rightJustified(2, '0');
            m_needDelimiter = false;
        } else {
            word("u", int(c) > 32767 ? int(c) - 65536 : int(c));
            m_out += '?';
            m_needDelimiter = false;
        }
    }
}

// Writes the field's instruction with the address, then leaves the result part open for the
// visible text. Three groups stay open, matching the three braces in closeLink().
void Writer::openLink(const QString &href)
{
    m_beforeLink = m_current;
    m_out += "{\\field{\\*\\fldinst{HYPERLINK \"";
    m_needDelimiter = false;
    QString target = href;
    // A bare quote would end the quoted HYPERLINK argument early.
    target.replace(u'"', QStringLiteral("%22"));
    text(target);
    m_out += "\"}}{\\fldrslt{";
    m_needDelimiter = false;
    m_link = href;
}

void Writer::closeLink()
{
    m_out += "}}}";
    m_needDelimiter = false;
    m_current = m_beforeLink; // the groups restore what was set before them
    m_link.clear();
}

// The first block's font is registered ahead of the rest so that it gets number 0, the one \deff0
// selects and m_current.font starts from.
QByteArray Writer::run()
{
    // First pass: the font and colour tables.
    fontIndex(family(m_doc.begin().charFormat()));
    for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next()) {
        // A block's length counts its separator, so 1 means an empty paragraph. It has no
        // fragments, so its own format is collected instead.
        if (b.length() <= 1)
            props(b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it)
            props(it.fragment());
    }

    m_out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        m_out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset204 ";
        // The space after \fcharset204 is already the delimiter; with the flag set, text() would
        // add a second one to the font name.
        m_needDelimiter = false;
        text(m_fonts[i]);
        m_out += ";}";
    }
    m_out += "}\r\n{\\colortbl ;";
    for (const QRgb c : m_colors)
        m_out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
            + QByteArray::number(qBlue(c)) + ';';
    m_out += "}\r\n\\viewkind4\\uc1";
    m_needDelimiter = true;
    m_current = Props(); // what a reader assumes: default font, automatic colours, no styles
    m_current.font = 0;

    for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next()) {
        // \pard resets paragraph settings, so left alignment needs no word. It leaves character
        // formatting alone, which is why m_current carries over between paragraphs.
        word("pard");
        const Qt::Alignment align = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            word("qc");
        else if (align & Qt::AlignJustify)
            word("qj");
        else if (align & (Qt::AlignRight | Qt::AlignTrailing))
            word("qr");
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            const QString href = f.isAnchor() ? f.anchorHref() : QString();
            // Neighbouring fragments with the same address share one field even if their
            // formatting differs. An anchor without an address is written as plain text.
            if (href != m_link) {
                if (!m_link.isEmpty())
                    closeLink();
                if (!href.isEmpty())
                    openLink(href);
            }
            switchTo(props(fragment));
            text(fragment.text());
        }
        // The field must end before \par; a link that continues in the next block opens a new one
        // there.
        if (!m_link.isEmpty())
            closeLink();
        // Gives the paragraph mark its own size, which sets the height of the empty line.
        if (b.length() <= 1)
            switchTo(props(b.charFormat()));
        word("par");
        m_out += "\r\n";
        m_needDelimiter = false;
    }
    m_out += "}\r\n";
    return m_out;
}

} // namespace

QByteArray write(const QTextDocument &doc)
{
    return Writer(doc).run();
}

} // namespace rtf
