/*
 * Turns the bytes of an RTF file into the content of a QTextDocument in two passes. parse() walks
 * the input once with a state that nested groups save at their opening brace and restore at the
 * closing one. Control words change that state, while text bytes gather in a buffer that flush()
 * decodes and deliver() sends to the runs, the font table or a field instruction. Buffered bytes
 * must be flushed before the state changes, or they would take the format or destination of what
 * follows. Only after the whole input has parsed does apply() rebuild the document, so a refused
 * file leaves it unchanged.
 */
#include "platform/Cp1251.h"
#include "platform/Rtf.h"

#include <QColor>
#include <QFont>

#include <set>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <compare>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rtf {

namespace {

// Word and rich-edit files nest a few dozen groups deep; anything near this is hostile.
constexpr int kMaxDepth = 512;
// Far beyond any real file; they bound the memory a hostile file can make us use.
constexpr size_t kMaxParagraphs = 1'000'000;
// Runs are cut by changes of format, not only by paragraph ends, so a single paragraph can hold a
// great many and the paragraph limit alone would not bound them.
constexpr size_t kMaxRuns = 2'000'000;
// The length is tested before a piece is appended, so a stored instruction can exceed this by the
// last piece.
constexpr qsizetype kMaxInstructionChars = 1024;
// Applies to the fonts, the colours and the fields, each counted separately. Entries past the
// limit are dropped without failing the read: their text still shows, only without that font,
// colour or link.
constexpr int kMaxTableEntries = 65'536;
// Qt hashes every font-family list alike, so each new family makes inserting text compare it with
// all formats made before: quadratic in the families used. Real documents use a handful; text in
// a family beyond this many is shown in the document's default font.
constexpr size_t kMaxFamiliesUsed = 64;
// Every keyword in the table below is shorter, so a longer word can be handled as an unknown one
// without a lookup.
constexpr int kMaxWordLength = 32;

// Where decoded text goes. The destination is part of State and so ends with its group. Skip is
// final within a group: each control word that sets a destination keeps Skip when it finds it, so
// nothing nested in a dropped group can become visible again.
enum class Dest {
    Text, // visible text
    Skip, // dropped with everything nested in it
    FontTable,
    ColorTable,
    FieldInstruction,
};

enum class Align { Left, Center, Right, Justify };

enum class Vertical { Normal, Super, Sub };

// The format of a run, kept as the numbers the file uses; fonts, colours and links are looked up
// only in charFormat(), when the tables are complete. The defaulted comparison decides whether new
// text joins the previous run and orders the format cache in apply(), so a member added here takes
// part in both.
struct CharProps
{
    int font = -1; // -1: the default font (\deff)
    int halfPoints = 0; // 0: no size given
    int fg = 0; // colour table index; an invalid entry (the usual entry 0) means automatic
    int bg = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    Vertical vertical = Vertical::Normal;
    int link = -1; // field whose result this text is

    auto operator<=>(const CharProps &) const = default;
};

// What a group inherits from the one around it and gives back at its closing brace. Anything added
// here is scoped to its group by the copy alone; what must outlive a group, such as the document
// code page or the tables, belongs in Reader.
struct State
{
    CharProps chr;
    Align align = Align::Left;
    Dest dest = Dest::Text;
    int uc = 1; // fallback characters after \uN
    // The instruction and the result are groups inside the field's group, so the copied state
    // tells both which entry of m_fields is theirs.
    int field = -1; // the field this group belongs to
};

struct Run
{
    CharProps props;
    QString text;
};

// Paragraphs share one run list and store only where they end; each starts where the one before it
// ended. For "a", bold "b", \par, "c" the runs are a, b, c and the two paragraphs have runEnd 2
// and 3.
struct Paragraph
{
    Align align;
    CharProps mark; // the format of the paragraph mark, shown by an empty paragraph
    size_t runEnd; // the paragraph's runs end here in the run list
};

struct Font
{
    QString name;
    int codepage = 0; // 0: the document's
};

// clang-format off
enum class Kw {
    Rtf, Ansi, AnsiCpg, Mac, Pc, Pca, Deff,
    FontTable, ColorTable, FontCharset, FontCodepage, Red, Green, Blue,
    Skip, Field, FieldInstruction, FieldResult,
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, Font, FontSize, Fg, Bg,
    Super, Sub, NoSuperSub,
    Par, Pard, Line, Tab, Cell, Row, Left, Center, Right, Justify,
    Unicode, UnicodeSkip, Bin, Char,
};

// clang-format on

struct KwInfo
{
    Kw kw;
    char16_t ch = 0; // for Kw::Char
};

// Built at the first call and shared afterwards. The keys are views of string literals, which live
// as long as the program; a key made from a temporary string would dangle. Lookup is
// case-sensitive, and emplace() keeps the entry already there if a word is listed twice.
const std::unordered_map<std::string_view, KwInfo> &keywords()
{
    static const std::unordered_map<std::string_view, KwInfo> table = [] {
        // clang-format off
        std::unordered_map<std::string_view, KwInfo> t {
            { "rtf", { Kw::Rtf } }, { "ansi", { Kw::Ansi } }, { "ansicpg", { Kw::AnsiCpg } },
            { "mac", { Kw::Mac } }, { "pc", { Kw::Pc } }, { "pca", { Kw::Pca } }, { "deff", { Kw::Deff } },
            { "fonttbl", { Kw::FontTable } }, { "colortbl", { Kw::ColorTable } },
            { "fcharset", { Kw::FontCharset } }, { "cpg", { Kw::FontCodepage } },
            { "red", { Kw::Red } }, { "green", { Kw::Green } }, { "blue", { Kw::Blue } },
            { "field", { Kw::Field } }, { "fldinst", { Kw::FieldInstruction } }, { "fldrslt", { Kw::FieldResult } },
            { "plain", { Kw::Plain } }, { "b", { Kw::Bold } }, { "i", { Kw::Italic } },
            { "ul", { Kw::Underline } }, { "ulnone", { Kw::UnderlineNone } },
            { "strike", { Kw::Strike } }, { "striked", { Kw::Strike } },
            { "f", { Kw::Font } }, { "fs", { Kw::FontSize } }, { "cf", { Kw::Fg } },
            { "cb", { Kw::Bg } }, { "highlight", { Kw::Bg } }, { "chcbpat", { Kw::Bg } },
            { "super", { Kw::Super } }, { "sub", { Kw::Sub } }, { "nosupersub", { Kw::NoSuperSub } },
            { "par", { Kw::Par } }, { "page", { Kw::Par } }, { "pard", { Kw::Pard } }, { "line", { Kw::Line } },
            { "tab", { Kw::Tab } }, { "cell", { Kw::Cell } }, { "nestcell", { Kw::Cell } },
            { "row", { Kw::Row } }, { "nestrow", { Kw::Row } },
            { "ql", { Kw::Left } }, { "qc", { Kw::Center } }, { "qr", { Kw::Right } }, { "qj", { Kw::Justify } },
            { "u", { Kw::Unicode } }, { "uc", { Kw::UnicodeSkip } }, { "bin", { Kw::Bin } },
            { "emdash", { Kw::Char, 0x2014 } }, { "endash", { Kw::Char, 0x2013 } },
            { "emspace", { Kw::Char, 0x2003 } }, { "enspace", { Kw::Char, 0x2002 } },
            { "qmspace", { Kw::Char, 0x2005 } }, { "bullet", { Kw::Char, 0x2022 } },
            { "lquote", { Kw::Char, 0x2018 } }, { "rquote", { Kw::Char, 0x2019 } },
            { "ldblquote", { Kw::Char, 0x201C } }, { "rdblquote", { Kw::Char, 0x201D } },
        };
        // Every kind of underline reads as underlined.
        for (const char *w : { "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
                               "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave",
                               "ulw", "ulwave" })
            t.emplace(w, KwInfo { Kw::Underline });
        // Destinations whose content is not shown. Any other {\* ...} destination is skipped as well.
        for (const char *w : { "info", "stylesheet", "pict", "object", "objdata", "header", "headerl", "headerr",
                               "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation",
                               "atnid", "atnauthor", "atndate", "atnref", "atntime", "themedata",
                               "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "listtable",
                               "listoverridetable", "rsidtbl", "generator", "pn", "pntxta", "pntxtb", "filetbl",
                               "revtbl", "bkmkstart", "bkmkend", "template", "shp", "shpinst", "shppict",
                               "nonshppict", "do", "txe", "xe", "tc", "pgdsctbl", "userprops", "docvar",
                               "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "fchars", "lchars", "ffdata",
                               "author", "operator", "title", "subject", "keywords", "comment", "doccomm" })
            t.emplace(w, KwInfo { Kw::Skip });
        // clang-format on
        return t;
    }();
    return table;
}

// Maps the \fcharset number of a font to a code page; 0 means that the charset says nothing and
// the document's code page applies. Each other result must be one that isKnownCodepage() accepts,
// because the value is stored without a further check.
int codepageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 2:
        return 1252; // symbol fonts: keep the byte as a Latin-1 character
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

// The name under which QStringDecoder is asked for a code page. 1251 is absent on purpose of the
// split in decode(), which sends it to cp1251::decode(); isKnownCodepage() therefore names it
// separately. 866 and 65001 can be reached only through \ansicpg or \cpg, not through a charset.
const char *codecName(int codepage)
{
    switch (codepage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 866:
        return "IBM866";
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 10000:
        return "macintosh";
    case 1250:
        return "windows-1250";
    case 1252:
        return "windows-1252";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    case 65001:
        return "UTF-8";
    default:
        break;
    }
    return nullptr;
}

bool isKnownCodepage(int codepage)
{
    return codepage == 1251 || codecName(codepage);
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isControlOrFrameMark(char16_t c)
{
    // Frame marks and other non-characters would break the document structure if inserted as text.
    return (c < 0x20 && c != u'\t') || (c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFE || c == 0xFFFF
        || c == QChar::ObjectReplacementCharacter;
}

// Text as it may go into a block: no paragraph or line-feed characters, no stray surrogates.
QString cleanText(QString s)
{
    // The string is compacted in place: out never gets ahead of i, so a character is read before
    // its place is overwritten.
    qsizetype out = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        char16_t c = s[i].unicode();
        // Qt starts a new block at a paragraph separator, which would put the blocks out of step
        // with the parsed paragraphs; a line separator breaks the line inside the block.
        if (c == QChar::ParagraphSeparator)
            c = QChar::LineSeparator;
        if (isControlOrFrameMark(c))
            continue;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
                s[out++] = QChar(c);
                s[out++] = s[++i];
                continue;
            }
            // Half a pair is not a character, so a surrogate without its partner is replaced by
            // U+FFFD. A complete pair was copied above as two units.
            c = QChar::ReplacementCharacter;
        } else if (QChar::isLowSurrogate(c)) {
            c = QChar::ReplacementCharacter;
        }
        s[out++] = QChar(c);
    }
    s.truncate(out);
    return s;
}

// The URL of a HYPERLINK field instruction: HYPERLINK "url" [\l "anchor"] [\o "tip"] ...
QString hyperlinkTarget(const QString &instruction)
{
    // Splits at blanks, except inside quotes, and drops the quotes. The switches arrive here with
    // one backslash, since the file writes them with two and controlSymbol() has already reduced
    // the pair.
    QStringList tokens;
    QString token;
    bool quoted = false;
    bool inToken = false;
    for (const QChar c : instruction) {
        if (quoted) {
            if (c == u'"') {
                quoted = false;
                tokens.append(token);
                token.clear();
                inToken = false;
            } else {
                token += c;
            }
        } else if (c == u'"') {
            if (inToken)
                tokens.append(token);
            token.clear();
            quoted = true;
            inToken = true;
        } else if (c.isSpace()) {
            if (inToken)
                tokens.append(token);
            token.clear();
            inToken = false;
        } else {
            token += c;
            inToken = true;
        }
    }
    // Also keeps a quoted token whose closing quote is missing, because inToken stays set while
    // the quotes are open.
    if (inToken)
        tokens.append(token);
    if (tokens.isEmpty() || tokens.first().compare(QLatin1String("HYPERLINK"), Qt::CaseInsensitive) != 0)
        return {};
    QString url;
    QString anchor;
    // The first token that is neither a switch nor a switch's argument is the address. With the
    // tokens HYPERLINK, a.rtf, \l, p2 the url becomes a.rtf, the anchor p2 and the result
    // a.rtf#p2; without a.rtf it is #p2, a place in the same document.
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString &t = tokens[i];
        if (t.startsWith(u'\\')) {
            const bool takesArgument
                = t == QLatin1String("\\l") || t == QLatin1String("\\o") || t == QLatin1String("\\t");
            if (t == QLatin1String("\\l") && i + 1 < tokens.size())
                anchor = tokens[i + 1];
            // Steps over the argument, so that a tip or an anchor is not taken for the address.
            if (takesArgument)
                ++i;
        } else if (url.isEmpty()) {
            url = t;
        }
    }
    if (!anchor.isEmpty())
        url += u'#' + anchor;
    return url;
}

// Serves one input: construct it, call parse() once, and call apply() only if that returned true.
// After a failure error() holds the reason and the collected runs are incomplete.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes)
        : m_in(bytes)
    { }

    bool parse();
    QString error() const { return m_error; }
    void apply(QTextDocument *doc) const;

private:
    bool fail(const char *message)
    {
        m_error = QString::fromLatin1(message);
        return false;
    }

    bool controlWord(std::string_view word, bool hasParam, int param);
    void controlSymbol(char c);
    void byte(uchar b);
    void text(QStringView s);
    void flush();
    void deliver(const QString &s);
    void endParagraph();
    void endFontEntry();
    void endColorEntry();
    int codepage() const;
    QString decode(QByteArrayView bytes, int codepage);
    QTextCharFormat charFormat(const CharProps &p) const;

    // A view, not a copy: the caller's bytes must outlive the reader.
    QByteArrayView m_in;
    qsizetype m_pos = 0;
    QString m_error;

    State m_state;
    // The states of the enclosing groups. The outermost group saves nothing, so at depth n there
    // are n - 1 entries.
    std::vector<State> m_stack;
    int m_ucSkip = 0; // fallback characters still to drop after \uN
    bool m_starred = false; // the last control was \*
    bool m_sawRtf = false;
    // deliver() and endParagraph() return nothing, so they report a passed limit here and parse()
    // turns it into an error.
    bool m_overflow = false; // too many paragraphs or runs

    int m_docCodepage = 1251; // files from older Russian editors omit \ansicpg
    int m_defaultFont = 0;
    std::map<int, Font> m_fonts;
    // Mutable because charFormat() is const but has to remember which families it has already let
    // through.
    mutable std::set<QString> m_familiesUsed;
    int m_fontDef = -1; // the font table entry being read
    std::vector<QColor> m_colors; // an invalid colour is the automatic entry
    int m_red = -1, m_green = -1, m_blue = -1;

    struct Field
    {
        QString instruction;
    };
    std::vector<Field> m_fields;

    // Bytes are collected rather than decoded singly, because a character may take several: in
    // Shift_JIS \'82\'a0 is one letter, and each half alone would be wrong.
    QByteArray m_pending; // text bytes not yet decoded
    int m_pendingCodepage = 0;

    std::vector<Run> m_runs;
    std::vector<Paragraph> m_paragraphs;

    // One decoder per code page, made at its first use and kept, since text may switch between
    // fonts many times.
    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};

// Reads up to the brace that closes the first group; whatever follows it is ignored. Input that
// ends before that brace fails, even if all its text was read.
bool Reader::parse()
{
    const qsizetype n = m_in.size();
    // The caller checked the "{\rtf" start; skip the BOM and blanks before it.
    while (m_pos < n && m_in[m_pos] != '{')
        ++m_pos;
    int depth = 0;
    bool done = false;
    while (!done && m_pos < n) {
        if (m_overflow)
            return fail("too large");
        const char c = m_in[m_pos];
        switch (c) {
        case '{':
            flush();
            m_starred = false;
            m_ucSkip = 0;
            if (depth >= kMaxDepth)
                return fail("nesting too deep");
            // The first brace has no outer state to save; the closing side matches this by leaving
            // at depth 0 before it touches the stack.
            if (depth > 0)
                m_stack.push_back(m_state);
            ++depth;
            ++m_pos;
            break;
        case '}':
            flush();
            m_starred = false;
            m_ucSkip = 0;
            // The last colour may lack its semicolon. Without any component there is nothing to
            // store, so the usual closing semicolon does not add an extra entry.
            if (m_state.dest == Dest::ColorTable && (m_red >= 0 || m_green >= 0 || m_blue >= 0))
                endColorEntry();
            --depth;
            ++m_pos;
            // Leaves without restoring a state: the stack is empty here, and the paragraph that
            // may still be open below needs the alignment and format of this outermost group.
            if (depth == 0) {
                done = true;
                break;
            }
            m_state = m_stack.back();
            m_stack.pop_back();
            break;
        case '\\': {
            ++m_pos;
            if (m_pos >= n)
                return fail("truncated");
            const char d = m_in[m_pos];
            if (isLetter(d)) {
                const qsizetype start = m_pos;
                while (m_pos < n && isLetter(m_in[m_pos]))
                    ++m_pos;
                const qsizetype length = m_pos - start;
                bool hasParam = false;
                bool negative = false;
                qint64 value = 0;
                // A minus sign belongs to the word only when a digit follows; otherwise it is left
                // in the input as text.
                if (m_pos + 1 < n && m_in[m_pos] == '-' && m_in[m_pos + 1] >= '0' && m_in[m_pos + 1] <= '9') {
                    negative = true;
                    ++m_pos;
                }
                while (m_pos < n && m_in[m_pos] >= '0' && m_in[m_pos] <= '9') {
                    hasParam = true;
                    // Stops growing after eleven digits, so a long row of digits cannot overflow
                    // qint64, while the loop still steps over them all. The clamp below then makes
                    // both the value and its negative fit an int.
                    if (value < 10'000'000'000LL)
                        value = value * 10 + (m_in[m_pos] - '0');
                    ++m_pos;
                }
                // One space ends a control word and is part of it; a second one is text.
                if (m_pos < n && m_in[m_pos] == ' ')
                    ++m_pos;
                value = std::min<qint64>(value, std::numeric_limits<int>::max());
                const int param = int(negative ? -value : value);
                // An empty word is found in no table, so an overlong word is ignored, or skips its
                // group if \* came before it.
                const std::string_view word = length > kMaxWordLength
                    ? std::string_view()
                    : std::string_view(m_in.data() + start, size_t(length));
                if (!controlWord(word, hasParam, param))
                    return false;
            } else if (d == '\'') {
                ++m_pos;
                const auto hex = [](char h) {
                    if (h >= '0' && h <= '9')
                        return h - '0';
                    if (h >= 'a' && h <= 'f')
                        return h - 'a' + 10;
                    if (h >= 'A' && h <= 'F')
                        return h - 'A' + 10;
                    return -1;
                };
                const int hi = m_pos < n ? hex(m_in[m_pos]) : -1;
                const int lo = m_pos + 1 < n ? hex(m_in[m_pos + 1]) : -1;
                m_starred = false;
                // The position is left just after the quote, so the characters that follow are
                // read as ordinary input.
                if (hi < 0 || lo < 0) // a broken escape stands for nothing
                    break;
                m_pos += 2;
                // An escape counts as one fallback character, whatever its code page.
                if (m_ucSkip > 0)
                    --m_ucSkip;
                else
                    byte(uchar(hi * 16 + lo));
            } else {
                ++m_pos;
                controlSymbol(d);
            }
            break;
        }
        // Line breaks in the source are layout, not text. They neither use up a fallback character
        // nor cancel a preceding \*, and they do not split a multi-byte character in the buffer.
        case '\r':
        case '\n':
        case '\0':
            ++m_pos;
            break;
        default:
            ++m_pos;
            m_starred = false;
            if (m_ucSkip > 0) {
                --m_ucSkip;
                break;
            }
            // The semicolon ends a table entry. The name must be flushed first, because
            // endFontEntry() trims it and then forgets which entry it belonged to. An escaped \'3b
            // does not come through here and stays part of a name.
            if (c == ';' && (m_state.dest == Dest::FontTable || m_state.dest == Dest::ColorTable)) {
                flush();
                if (m_state.dest == Dest::FontTable)
                    endFontEntry();
                else
                    endColorEntry();
                break;
            }
            byte(uchar(c));
            break;
        }
    }
    if (!done)
        return fail(m_sawRtf ? "truncated" : "not RTF");
    if (!m_sawRtf)
        return fail("not RTF");
    flush();
    // Text after the last \par forms a paragraph of its own; if there is none, the last \par ended
    // the document and no empty paragraph is added.
    const size_t lastEnd = m_paragraphs.empty() ? 0 : m_paragraphs.back().runEnd;
    if (m_runs.size() > lastEnd)
        endParagraph();
    // The limit may have been passed in the final steps, after the loop made its last check.
    if (m_overflow)
        return fail("too large");
    return true;
}

// Applies one control word to the current state; false means that the whole read fails. Unknown
// words are ignored and the text around them stays visible, unless \* marked the group as one that
// may be dropped.
bool Reader::controlWord(std::string_view word, bool hasParam, int param)
{
    // The text before the word still has the old format, so it is delivered before anything below
    // changes it.
    flush();
    const bool starred = m_starred;
    m_starred = false;
    // A control word counts as one fallback character and has no effect then. \bin goes on
    // regardless, because the raw bytes after it would otherwise be parsed as RTF.
    if (m_ucSkip > 0) {
        --m_ucSkip;
        if (word != "bin")
            return true;
    }
    // isRtf() compares only the first letters, so a word such as \rtfx passes there and is refused
    // here.
    if (!m_sawRtf) {
        if (word != "rtf")
            return fail("not RTF");
        m_sawRtf = true;
        return true;
    }
    const auto &table = keywords();
    const auto it = table.find(word);
    if (it == table.end()) {
        if (starred)
            m_state.dest = Dest::Skip;
        return true;
    }
    const Kw kw = it->second.kw;
    if (kw == Kw::Bin) {
        // Raw bytes follow; they must be stepped over even inside skipped destinations.
        const qint64 count = hasParam ? std::max(param, 0) : 0;
        // Compared with what is left rather than added to the position, so a huge count cannot
        // carry it past the end.
        if (count > m_in.size() - m_pos)
            return fail("truncated");
        m_pos += count;
        return true;
    }
    // \*\fldinst is the one starred destination that is read, since it holds the address of a
    // link.
    if (starred && kw != Kw::FieldInstruction) {
        m_state.dest = Dest::Skip;
        return true;
    }
    State &s = m_state;
    // A switch without a number, or with one other than 0, turns the property on: \b and \b1 set
    // bold, \b0 ends it.
    const bool on = !hasParam || param != 0;
    CharProps &chr = s.chr;
    switch (kw) {
    case Kw::Rtf:
    // Names no particular code page, so the default of m_docCodepage holds until \ansicpg gives
    // another.
    case Kw::Ansi:
        break;
    case Kw::AnsiCpg:
        if (isKnownCodepage(param))
            m_docCodepage = param;
        break;
    case Kw::Mac:
        m_docCodepage = 10000;
        break;
    case Kw::Pc:
        m_docCodepage = 437;
        break;
    case Kw::Pca:
        m_docCodepage = 850;
        break;
    case Kw::Deff:
        m_defaultFont = param;
        break;
    case Kw::FontTable:
        s.dest = s.dest == Dest::Skip ? Dest::Skip : Dest::FontTable;
        break;
    case Kw::ColorTable:
        s.dest = s.dest == Dest::Skip ? Dest::Skip : Dest::ColorTable;
        m_red = m_green = m_blue = -1;
        break;
    case Kw::FontCharset:
        // Has effect only after \f has opened the entry. It precedes the name, so codepage() can
        // decode the name in the font's own charset. A later \cpg replaces the value if its code
        // page is known.
        if (s.dest == Dest::FontTable && m_fonts.count(m_fontDef))
            m_fonts[m_fontDef].codepage = codepageOfCharset(param);
        break;
    case Kw::FontCodepage:
        if (s.dest == Dest::FontTable && m_fonts.count(m_fontDef) && isKnownCodepage(param))
            m_fonts[m_fontDef].codepage = param;
        break;
    case Kw::Red:
        m_red = std::clamp(param, 0, 255);
        break;
    case Kw::Green:
        m_green = std::clamp(param, 0, 255);
        break;
    case Kw::Blue:
        m_blue = std::clamp(param, 0, 255);
        break;
    case Kw::Skip:
        s.dest = Dest::Skip;
        break;
    case Kw::Field:
        // Only a field in visible text gets an entry. A field nested in an instruction gets -1, so
        // its text does not mix into the outer address.
        if (s.dest == Dest::Text && m_fields.size() < size_t(kMaxTableEntries)) {
            s.field = int(m_fields.size());
            m_fields.emplace_back();
        } else {
            s.field = -1;
        }
        break;
    case Kw::FieldInstruction:
        s.dest = s.dest == Dest::Text && s.field >= 0 ? Dest::FieldInstruction : Dest::Skip;
        break;
    case Kw::FieldResult:
        // The result is ordinary text with a link. When the field got no entry the text still
        // shows, with whatever link surrounds it.
        if (s.dest != Dest::Text)
            s.dest = Dest::Skip;
        else if (s.field >= 0)
            chr.link = s.field;
        break;
    case Kw::Plain: {
        // \plain resets the formatting, but the link comes from the enclosing field and must last
        // until its group closes.
        const int link = chr.link;
        chr = CharProps();
        chr.link = link;
        break;
    }
    case Kw::Bold:
        chr.bold = on;
        break;
    case Kw::Italic:
        chr.italic = on;
        break;
    case Kw::Underline:
        chr.underline = on;
        break;
    case Kw::UnderlineNone:
        chr.underline = false;
        break;
    case Kw::Strike:
        chr.strike = on;
        break;
    case Kw::Font:
        // The same word opens an entry inside the font table and selects a font elsewhere.
        // Defining a number again replaces the earlier entry, which is allowed even when the table
        // is full.
        if (s.dest == Dest::FontTable) {
            if (m_fonts.count(param) || m_fonts.size() < size_t(kMaxTableEntries)) {
                m_fontDef = param;
                m_fonts[param] = Font();
            } else {
                m_fontDef = -1;
            }
        } else {
            chr.font = param;
        }
        break;
    case Kw::FontSize:
        // Half-points: \fs24 is 12 pt, and the upper bound is 1638 pt.
        chr.halfPoints = std::clamp(param, 0, 3276);
        break;
    case Kw::Fg:
        chr.fg = param;
        break;
    case Kw::Bg:
        chr.bg = param;
        break; // 0 is "no background" whatever the table's first entry
    case Kw::Super:
        chr.vertical = on ? Vertical::Super : Vertical::Normal;
        break;
    case Kw::Sub:
        chr.vertical = on ? Vertical::Sub : Vertical::Normal;
        break;
    case Kw::NoSuperSub:
        chr.vertical = Vertical::Normal;
        break;
    case Kw::Par:
        // The alignment and mark format are those in force here, at the end of the paragraph, so
        // an alignment word anywhere before \par counts for the whole of it.
        if (s.dest == Dest::Text)
            endParagraph();
        break;
    case Kw::Pard:
        s.align = Align::Left;
        break;
    case Kw::Left:
        s.align = Align::Left;
        break;
    case Kw::Center:
        s.align = Align::Center;
        break;
    case Kw::Right:
        s.align = Align::Right;
        break;
    case Kw::Justify:
        s.align = Align::Justify;
        break;
    case Kw::Line:
        text(QStringView(u"\u2028"));
        break;
    case Kw::Tab:
        text(QStringView(u"\t"));
        break;
    case Kw::Cell:
        text(QStringView(u"\t"));
        break;
    case Kw::Row:
        if (s.dest == Dest::Text) {
            // The last cell's separator would end the line with a blank.
            const size_t lastEnd = m_paragraphs.empty() ? 0 : m_paragraphs.back().runEnd;
            // Cells are joined by tabs: a\cell b\cell\row collects "a", tab, "b", tab, and loses
            // the last tab here. The test against lastEnd keeps this from changing a run of the
            // paragraph before. A run left empty is removed, so the list holds no empty runs.
            if (m_runs.size() > lastEnd && m_runs.back().text.endsWith(u'\t')) {
                m_runs.back().text.chop(1);
                if (m_runs.back().text.isEmpty())
                    m_runs.pop_back();
            }
            endParagraph();
        }
        break;
    case Kw::Unicode: {
        if (!hasParam)
            break;
        int code = param < 0 ? param + 65536 : param;
        if (code >= 0 && code <= 0xFFFF) {
            const char16_t unit = char16_t(code);
            text(QStringView(&unit, 1));
        }
        m_ucSkip = s.uc;
        break;
    }
    case Kw::UnicodeSkip:
        s.uc = std::clamp(param, 0, 16);
        break;
    case Kw::Char: {
        const char16_t ch = it->second.ch;
        text(QStringView(&ch, 1));
        break;
    }
    case Kw::Bin:
        break;
    }
    return true;
}

// Handles a backslash followed by something other than a letter or a quote. The star is dealt with
// before the fallback count, so it uses up none of it.
void Reader::controlSymbol(char c)
{
    flush();
    m_starred = false;
    if (c == '*') {
        m_starred = true;
        return;
    }
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        byte(uchar(c));
        break;
    case '~':
        text(QStringView(u"\u00A0"));
        break;
    case '_':
        text(QStringView(u"\u2011"));
        break;
    case '\r':
    // A backslash at the end of a source line means the same as \par.
    case '\n':
        if (m_state.dest == Dest::Text)
            endParagraph();
        break;
    default: // \- (optional hyphen), \| \: and the like show nothing
        break;
    }
}

int Reader::codepage() const
{
    // While a font entry is read, its own charset applies and not that of the font selected for
    // text. A font that is missing, or has no code page, falls back to the document's.
    if (m_state.dest == Dest::FontTable) {
        const auto it = m_fonts.find(m_fontDef);
        return it != m_fonts.end() && it->second.codepage ? it->second.codepage : m_docCodepage;
    }
    const auto it = m_fonts.find(m_state.chr.font >= 0 ? m_state.chr.font : m_defaultFont);
    return it != m_fonts.end() && it->second.codepage ? it->second.codepage : m_docCodepage;
}

void Reader::byte(uchar b)
{
    if (m_state.dest == Dest::Skip || m_state.dest == Dest::ColorTable)
        return;
    const int cp = codepage();
    // The buffer carries a single code page, so what was gathered under another one is decoded
    // first.
    if (!m_pending.isEmpty() && cp != m_pendingCodepage)
        flush();
    m_pendingCodepage = cp;
    m_pending.append(char(b));
}

// For characters that are already Unicode. The buffered bytes come before them in the file, so
// they are delivered first.
void Reader::text(QStringView s)
{
    flush();
    if (m_state.dest == Dest::Skip || m_state.dest == Dest::ColorTable)
        return;
    deliver(s.toString());
}

void Reader::flush()
{
    if (m_pending.isEmpty())
        return;
    const QString s = decode(m_pending, m_pendingCodepage);
    m_pending.clear();
    deliver(s);
}

QString Reader::decode(QByteArrayView bytes, int codepage)
{
    if (codepage == 1251)
        return cp1251::decode(bytes);
    auto &decoder = m_decoders[codepage];
    if (!decoder) {
        decoder = std::make_unique<QStringDecoder>(codecName(codepage) ? codecName(codepage) : "");
    }
    // Which codecs exist depends on how Qt was built. Without one, each byte is read as one
    // Latin-1 character, so the text is kept in length though perhaps not in its letters.
    if (!decoder->isValid())
        return QString::fromLatin1(bytes);
    // The decoder is shared between pieces; an incomplete character at the end of one must not
    // spill into the next.
    decoder->resetState();
    return decoder->decode(bytes);
}

void Reader::deliver(const QString &s)
{
    switch (m_state.dest) {
    case Dest::Text: {
        if (s.isEmpty())
            return;
        // Text joins the last run only if that run belongs to the open paragraph and has the same
        // format. Joining is also what brings the two halves of a surrogate pair together before
        // cleanText() sees them.
        const size_t lastEnd = m_paragraphs.empty() ? 0 : m_paragraphs.back().runEnd;
        if (m_runs.size() > lastEnd && m_runs.back().props == m_state.chr)
            m_runs.back().text += s;
        else if (m_runs.size() < kMaxRuns)
            m_runs.push_back({ m_state.chr, s });
        else
            m_overflow = true;
        break;
    }
    case Dest::FontTable:
        if (m_fonts.count(m_fontDef))
            m_fonts[m_fontDef].name += s;
        break;
    case Dest::FieldInstruction:
        if (m_state.field >= 0 && m_fields[size_t(m_state.field)].instruction.size() < kMaxInstructionChars)
            m_fields[size_t(m_state.field)].instruction += s;
        break;
    case Dest::Skip:
    case Dest::ColorTable:
        break;
    }
}

void Reader::endParagraph()
{
    flush();
    if (m_paragraphs.size() < kMaxParagraphs)
        m_paragraphs.push_back({ m_state.align, m_state.chr, m_runs.size() });
    else
        m_overflow = true;
}

void Reader::endFontEntry()
{
    const auto it = m_fonts.find(m_fontDef);
    if (it != m_fonts.end())
        it->second.name = it->second.name.trimmed();
    // Closes the entry, so that stray text before the next \f is not added to this name.
    m_fontDef = -1;
}

void Reader::endColorEntry()
{
    if (m_colors.size() < size_t(kMaxTableEntries)) {
        // An entry without components is the automatic colour and still takes a place, because
        // colours are referred to by position. If only some components were given, the others
        // count as 0: \red255; is pure red.
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colors.emplace_back();
        else
            m_colors.emplace_back(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0));
    }
    m_red = m_green = m_blue = -1;
}

// Resolves the numbers of a run against the finished tables. What is not given or not found is
// left unset, so the document's defaults show through; no index from the file is used before it is
// checked.
QTextCharFormat Reader::charFormat(const CharProps &p) const
{
    QTextCharFormat f;
    const auto font = m_fonts.find(p.font >= 0 ? p.font : m_defaultFont);
    if (font != m_fonts.end() && !font->second.name.isEmpty()) {
        const QString &name = font->second.name;
        // Families are admitted in the order of first use. One already admitted keeps working
        // after the limit is reached; only new ones are left out.
        if (m_familiesUsed.count(name) || m_familiesUsed.size() < kMaxFamiliesUsed) {
            m_familiesUsed.insert(name);
            f.setFontFamilies({ name });
        }
    }
    if (p.halfPoints > 0)
        f.setFontPointSize(p.halfPoints / 2.0);
    if (p.bold)
        f.setFontWeight(QFont::Bold);
    if (p.italic)
        f.setFontItalic(true);
    if (p.underline)
        f.setFontUnderline(true);
    if (p.strike)
        f.setFontStrikeOut(true);
    // Index 0 is allowed for the text colour, since a file may define a real colour there; for the
    // background it means none.
    if (p.fg >= 0 && size_t(p.fg) < m_colors.size() && m_colors[size_t(p.fg)].isValid())
        f.setForeground(m_colors[size_t(p.fg)]);
    if (p.bg > 0 && size_t(p.bg) < m_colors.size() && m_colors[size_t(p.bg)].isValid())
        f.setBackground(m_colors[size_t(p.bg)]);
    if (p.vertical == Vertical::Super)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (p.vertical == Vertical::Sub)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (p.link >= 0) {
        const QString href = hyperlinkTarget(m_fields[size_t(p.link)].instruction);
        if (!href.isEmpty()) {
            f.setAnchor(true);
            f.setAnchorHref(href);
        }
    }
    return f;
}

QTextBlockFormat blockFormat(Align align)
{
    QTextBlockFormat f;
    switch (align) {
    case Align::Left:
        break;
    case Align::Center:
        f.setAlignment(Qt::AlignHCenter);
        break;
    case Align::Right:
        f.setAlignment(Qt::AlignRight);
        break;
    case Align::Justify:
        f.setAlignment(Qt::AlignJustify);
        break;
    }
    return f;
}

// Replaces the whole content of doc; call it only after a successful parse(). An input without
// paragraphs leaves an empty document.
void Reader::apply(QTextDocument *doc) const
{
    const bool undo = doc->isUndoRedoEnabled();
    // Switched off before clearing, so neither the old content nor the rebuilding can be undone.
    // The caller's setting is put back at the end.
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    size_t run = 0;
    std::map<CharProps, QTextCharFormat> formats;
    for (size_t i = 0; i < m_paragraphs.size(); ++i) {
        const Paragraph &p = m_paragraphs[i];
        // A cleared document already has one empty block. The first paragraph takes it over;
        // inserting a block here would leave an empty line at the top.
        if (i == 0) {
            cursor.setBlockFormat(blockFormat(p.align));
            cursor.setBlockCharFormat(charFormat(p.mark));
        } else {
            cursor.insertBlock(blockFormat(p.align), charFormat(p.mark));
        }
        // The index runs on across paragraphs and is not reset: runEnd never decreases, so each
        // run is inserted once, and an empty paragraph has no pass through this loop.
        for (; run < p.runEnd; ++run) {
            // A document uses few distinct formats; build each once.
            auto format = formats.find(m_runs[run].props);
            if (format == formats.end())
                format = formats.emplace(m_runs[run].props, charFormat(m_runs[run].props)).first;
            // Cleaned only now: a surrogate pair often arrives as two \uN, one at a time.
            cursor.insertText(cleanText(m_runs[run].text), format->second);
        }
    }
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    // Comes last, because the insertions above mark the document as modified.
    doc->setModified(false);
}

} // namespace

bool read(QByteArrayView bytes, QTextDocument *doc, QString *error)
{
    QString localError;
    // Gives the messages below a place to go when the caller wants none, so they need no test for
    // null.
    if (!error)
        error = &localError;
    if (!doc) {
        *error = QStringLiteral("no document");
        return false;
    }
    if (bytes.size() > kMaxBytes) {
        *error = QStringLiteral("too large");
        return false;
    }
    if (!isRtf(bytes)) {
        *error = QStringLiteral("not RTF");
        return false;
    }
    Reader reader(bytes);
    if (!reader.parse()) {
        *error = reader.error();
        return false;
    }
    reader.apply(doc);
    return true;
}

} // namespace rtf
