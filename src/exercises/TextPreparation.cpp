/*
 * Prepares exercise text without keeping any state: results depend on the arguments and, for
 * shuffling, on the generator passed in. normaliseLine cleans a line and first asks isRussianLine
 * whether Latin look-alikes should be replaced. Shuffling is a chain in shuffledText:
 * splitShuffleItems cuts the text, shuffleItems exchanges the pieces, and the result is joined
 * with blanks. The punctuation set and the option colours are separate helpers.
 */
#include "exercises/TextPreparation.h"

#include "platform/TextBreaks.h"

#include <QRandomGenerator>
#include <optional>

QString punctuationCharacters()
{
    return QStringLiteral(".,:;!?\"-'()");
}

// Lists the same eleven characters as punctuationCharacters; a change to one has to be made in the
// other, or the caption would misstate what is counted.
bool isCountedPunctuation(QChar c)
{
    switch (c.unicode()) {
    case u'.':
    case u',':
    case u':':
    case u';':
    case u'!':
    case u'?':
    case u'"':
    case u'-':
    case u'\'':
    case u'(':
    case u')':
        return true;
    default:
        return false;
    }
}

QString stripPunctuation(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!isCountedPunctuation(c))
            out.append(c);
    }
    return out;
}

bool isCyrillicLetter(QChar c)
{
    const char16_t u = c.unicode();
    // Ё and ё lie outside the contiguous А–я range, so they are tested apart.
    return (u >= u'А' && u <= u'я') || u == u'Ё' || u == u'ё';
}

static bool isLatinLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool isRussianLine(QStringView line)
{
    // Trimmed the way the line was stored: every control character and blank counts.
    qsizetype from = 0;
    qsizetype to = line.size();
    while (from < to && line[from].unicode() <= u' ')
        ++from;
    while (to > from && line[to - 1].unicode() <= u' ')
        --to;
    // The limit applies after trimming, so leading blanks do not use up the 1000 characters.
    const QStringView head = line.mid(from, std::min<qsizetype>(to - from, 1000));
    int latin = 0;
    int cyrillic = 0;
    for (QChar c : head) {
        if (isLatinLetter(c))
            ++latin;
        else if (isCyrillicLetter(c))
            ++cyrillic;
    }
    // With one Latin letter, ten Cyrillic ones give 10 < 10 and fail, while eleven pass. A line
    // with no letters is not Russian.
    return cyrillic > 0 && latin * 10 < cyrillic;
}

// A Latin letter's Cyrillic look-alike by position in two parallel strings; other characters stay.
static QChar lookAlike(QChar c, QStringView latin, QStringView cyrillic)
{
    // The two strings must have equal length, since the position found in one indexes the other.
    const qsizetype i = latin.indexOf(c);
    return i < 0 ? c : cyrillic[i];
}

// Latin letters of a single-letter word and their Cyrillic look-alikes.
static QChar singleLetterCyrillic(QChar c)
{
    return lookAlike(c, u"cCaABMKkoOeETPpXxH", u"сСаАВМКкоОеЕТРрХхН");
}

// Latin letters that stand next to Cyrillic ones and their look-alikes.
static QChar neighbourCyrillic(QChar c)
{
    // Shorter than the single-letter table: k, P, p, X, x and H stay Latin here.
    return lookAlike(c, u"cCaABMKoOeET", u"сСаАВМКоОеЕТ");
}

QString normaliseLine(const QString &line)
{
    const bool russian = isRussianLine(line);
    QString out;
    out.reserve(line.size() + 8);
    QChar previous = u' ';
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = line[i];
        const std::optional<QChar> next = i + 1 < n ? std::optional<QChar>(line[i + 1]) : std::nullopt;
        switch (c.unicode()) {
        case u'„':
        case u'“':
        case u'”':
        case u'«':
        case u'»':
            c = u'"';
            break;
        case u'‘':
        case u'’':
            c = u'\'';
            break;
        case u'–':
        case u'—':
            c = u'-';
            break;
        case u'…':
            // One character becomes three, so it is appended here, past the look-alike rules; the
            // next character then sees a dot before it.
            out.append(QLatin1String("..."));
            previous = u'.';
            continue;
        default:
            break;
        }
        if (russian) {
            if (isWordSeparator(previous) && next && isWordSeparator(*next))
                c = singleLetterCyrillic(c);
            if (isWordSeparator(previous) && next && isCyrillicLetter(*next))
                c = neighbourCyrillic(c);
            if (isCyrillicLetter(previous))
                c = neighbourCyrillic(c);
        }
        out.append(c);
        // previous keeps the converted letter, so in a Russian line replacement runs on to the
        // right: after Cyrillic м, a Latin o is converted first and then makes a following Latin c
        // convertible.
        previous = c;
    }
    return out;
}

QStringList splitShuffleItems(const QString &text, bool skipBrackets)
{
    QStringList items;
    QString item;
    int depth = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // Depth leaves 0 only with skipBrackets. "cat (a b) dog" then gives "cat (a b)" and "dog";
        // without it the items are "cat", "(a", "b)" and "dog". An unclosed bracket keeps the rest
        // of the text in one item.
        if (depth > 0) {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            if (!isLineBreak(c) && c != u'\t')
                item.append(c);
            continue;
        }
        if (c == u'\r')
            continue;
        // Unlike a word, an item also ends at a tab: the items are joined again by blanks.
        if (isSpaceBeforeWord(c)) {
            if (skipBrackets && i + 1 < n && text[i + 1] == u'(') {
                item.append(c);
                continue;
            }
            if (!item.isEmpty())
                items.append(item);
            item.clear();
            continue;
        }
        if (skipBrackets && c == u'(')
            depth = 1;
        item.append(c);
    }
    if (!item.isEmpty())
        items.append(item);
    return items;
}

QStringList shuffleItems(QStringList items, QRandomGenerator &random)
{
    const qsizetype n = items.size();
    // An empty list never reaches bounded(). Exchanges only move items, so none is lost or
    // repeated.
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype a = qsizetype(random.bounded(quint32(n)));
        const qsizetype b = qsizetype(random.bounded(quint32(n)));
        if (a != b)
            items.swapItemsAt(a, b);
    }
    return items;
}

QString shuffledText(const QString &text, bool skipBrackets, QRandomGenerator &random)
{
    return shuffleItems(splitShuffleItems(text, skipBrackets), random).join(u' ');
}

OptionColours optionColours(TextOptionColour option, bool on, bool wordOrder, bool darkScheme)
{
    const QColor gray(128, 128, 128);
    const QColor blue = darkScheme ? QColor(128, 128, 255) : QColor(0, 0, 255);
    const QColor maroon = darkScheme ? QColor(255, 64, 64) : QColor(128, 0, 0);
    switch (option) {
    case TextOptionColour::WordOrder:
        return { on ? blue : gray, QColor() };
    case TextOptionColour::Case:
    case TextOptionColour::Punctuation:
        return { on ? maroon : gray, QColor() };
    case TextOptionColour::AutoShuffle:
        return { on && wordOrder ? blue : gray, QColor() };
    case TextOptionColour::Repetition:
        // With word order off, a chosen count still gets the gray pair.
        if (on && wordOrder)
            return { blue, darkScheme ? QColor(0, 0, 0) : QColor(255, 255, 255) };
        return { gray, QColor(192, 192, 192) };
    }
    return { gray, QColor() };
}
