/*
 * Cuts text into words and compares them, both for typing and for double clicks. The list of
 * expected words and the word typed last are cut at the same separators, so their entries can be
 * matched; comparableWord() then levels out case and punctuation, and similarity() scores a pair
 * that differs. Clicks work on index spans of one line instead of copied strings: a span is grown
 * around the click, trimmed to letters and digits, and turned back into a document selection at
 * the end. The functions share no state; options and the lookup for known words come in as
 * arguments.
 */
#include "session/WordRules.h"

#include "exercises/TextPreparation.h"
#include "platform/TextBreaks.h"

#include <QTextBlock>
#include <QTextDocument>

// Blanks, control characters and the document's own line breaks.
static bool isTrimmed(QChar c)
{
    return c.unicode() <= 32 || isLineBreak(c);
}

QString trimWord(QStringView word)
{
    qsizetype b = 0, e = word.size();
    while (b < e && isTrimmed(word[b]))
        ++b;
    while (e > b && isTrimmed(word[e - 1]))
        --e;
    return word.mid(b, e - b).toString();
}

QString comparableWord(QStringView word, const WordRuleOptions &o)
{
    QString w = trimWord(word);
    // List entries keep their punctuation even when it is not counted, so it has to be dropped
    // here, on both sides of a comparison.
    if (!o.punctuationCounted)
        w = stripPunctuation(w);
    if (!o.caseCounted)
        w = w.toLower();
    return w;
}

QStringList buildWordList(QStringView text, const WordRuleOptions &o)
{
    QStringList words;
    if (text.isEmpty())
        return words;
    QString word;
    // Depth of open brackets: "a (b (c) d) e" gives "a" and "e". A bracket does not end a word, so
    // "ab(c)d" gives "abd", and one never closed swallows the rest of the text.
    int level = 0;
    // Runs of separators leave an empty word, which is dropped here, as is a word of nothing but
    // marks when punctuation is not counted.
    auto finish = [&] {
        const QString t = trimWord(word);
        if (!t.isEmpty() && (o.punctuationCounted || !stripPunctuation(t).isEmpty()))
            words.append(word);
        word.clear();
    };
    for (QChar c : text) {
        if (o.skipBrackets) {
            if (c == QLatin1Char('('))
                ++level;
            if (level > 0) {
                if (c == QLatin1Char(')'))
                    --level;
                continue;
            }
        }
        if (isWordSeparator(c))
            finish();
        else
            word.append(c);
    }
    // The last word has no separator after it.
    finish();
    if (!o.caseCounted)
        for (QString &w : words)
            w = w.toLower();
    // Text that is not empty thus gives at least this one entry, while empty text gives a list
    // without it.
    words.append(QString());
    return words;
}

double similarity(QStringView t, QStringView w)
{
    // Both counts stop at the shorter word but may overlap: "кот" against "кит" gives (1 + 0.95) /
    // 3 = 0.65, and equal words give 1.95, not 1.
    const qsizetype n = qMin(t.size(), w.size());
    if (t.isEmpty() || n == 0)
        return 0.0;
    qsizetype k = 0;
    while (k < n && t[k] == w[k])
        ++k;
    qsizetype j = 0;
    while (j < n && t[t.size() - 1 - j] == w[w.size() - 1 - j])
        ++j;
    if (k + j == 0)
        return 0.0;
    return (double(k) + 0.95 * double(j)) / double(t.size());
}

QString extractTypedWord(QStringView text, int caret)
{
    QStringView part = text;
    // The size is tested as well as the caret, because last() must not be asked for more
    // characters than there are.
    if (caret > 200 && part.size() > 154)
        part = part.last(154);
    QString s = part.toString();
    s.replace(QStringLiteral("-\r\n"), QStringLiteral("-"));
    // Trimmed before the scan: a blank just typed after the word would otherwise stop it at once
    // and give an empty word.
    s = trimWord(s);
    qsizetype i = s.size();
    while (i > 0 && !isWordSeparator(s[i - 1]))
        --i;
    return s.mid(i);
}

namespace {

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

bool isWordCore(QChar c)
{
    return c.isLetterOrNumber();
}

// [start, end) around position, grown while `inside` holds.
WordSpan grow(
    QStringView line, qsizetype position, qsizetype from, qsizetype to, const std::function<bool(QChar)> &inside)
{
    // Starts empty: the first loop tests the characters before position, the second begins with
    // position itself.
    WordSpan span { position, position };
    while (span.start > from && inside(line[span.start - 1]))
        --span.start;
    while (span.end < to && inside(line[span.end]))
        ++span.end;
    return span;
}

// Without the characters at both ends that are neither letters nor digits.
WordSpan trimmedToCore(QStringView line, WordSpan span)
{
    while (span.start < span.end && !isWordCore(line[span.start]))
        ++span.start;
    while (span.end > span.start && !isWordCore(line[span.end - 1]))
        --span.end;
    return span;
}

} // namespace

WordSpan clickedWord(QStringView line, qsizetype position, const std::function<bool(const QString &)> &known)
{
    // Must come first, as the upper bound below would be -1 for an empty line.
    if (line.isEmpty())
        return {};
    position = qBound<qsizetype>(0, position, line.size() - 1);
    // A click just past a word's end, on the blank after it, still means that word.
    if (isSpaceBeforeWord(line[position]) && position > 0 && !isSpaceBeforeWord(line[position - 1]))
        --position;
    if (isSpaceBeforeWord(line[position]))
        return {};
    const WordSpan run
        = grow(line, position, 0, line.size(), [](QChar c) { return !isSpaceBeforeWord(c); });
    const WordSpan core = trimmedToCore(line, run);
    if (core.isEmpty())
        return {};
    // A click on a mark at either end counts for the nearest character of the core: in "(да)" the
    // core is [1, 3), so 0 becomes 1 and 3 becomes 2.
    position = qBound(core.start, position, core.end - 1);
    // Marks inside the word other than apostrophes and hyphens part it ("e.g", "да,нет").
    const auto wordCharacter = [](QChar c) { return isWordCore(c) || isApostrophe(c) || c == u'-'; };
    if (!wordCharacter(line[position]))
        return {};
    // Trimmed again because parting can leave a hyphen or apostrophe at the edge: "a-.b" clicked
    // at 0 grows to "a-" and ends as "a".
    const WordSpan word = trimmedToCore(line, grow(line, position, core.start, core.end, wordCharacter));
    if (word.isEmpty() || !line.mid(word.start, word.end - word.start).contains(u'-'))
        return word;
    // Without a lookup function a hyphenated word is always parted.
    if (known && known(line.mid(word.start, word.end - word.start).toString()))
        return word;
    const auto partCharacter = [](QChar c) { return isWordCore(c) || isApostrophe(c); };
    if (!partCharacter(line[position]))
        --position; // on the hyphen itself: the part before it
    // "mother-in-law" clicked at 6, the first hyphen, moves to 5 and gives [0, 6), "mother".
    return trimmedToCore(line, grow(line, position, word.start, word.end, partCharacter));
}

QTextCursor clickedWordSelection(const QTextCursor &selected, const std::function<bool(const QString &)> &known)
{
    if (!selected.hasSelection() || !selected.document())
        return selected;
    const QTextBlock block = selected.document()->findBlock(selected.selectionStart());
    // The span counts from the start of the block, so the block's position is taken off here and
    // added again below.
    const WordSpan span = clickedWord(block.text(), selected.selectionStart() - block.position(), known);
    if (span.isEmpty())
        return selected;
    QTextCursor word(selected.document());
    word.setPosition(block.position() + int(span.start));
    word.setPosition(block.position() + int(span.end), QTextCursor::KeepAnchor);
    return word;
}
