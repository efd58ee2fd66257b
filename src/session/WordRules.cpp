/*
 * Cuts hint text and typed text into words and measures how far two words agree. buildWordList,
 * comparableWord and extractTypedWord all go through trimWord, so blanks at the ends of a word do
 * not decide anything. The case, punctuation and bracket choices come in with the call and no
 * state is kept.
 */
#include "session/WordRules.h"

#include "exercises/TextPreparation.h"
#include "platform/TextBreaks.h"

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
    if (!o.punctuationCounted)
        w = stripPunctuation(w);
    if (!o.caseCounted)
        w = w.toLower();
    return w;
}

QStringList buildWordList(QStringView text, const WordRuleOptions &o)
{
    QStringList words;
    // An empty text gives an empty list, without the closing empty entry.
    if (text.isEmpty())
        return words;
    QString word;
    int level = 0;
    auto finish = [&] {
        const QString t = trimWord(word);
        if (!t.isEmpty() && (o.punctuationCounted || !stripPunctuation(t).isEmpty()))
            words.append(word);
        word.clear();
    };
    for (QChar c : text) {
        // A bracketed part vanishes with its separators, so "ab(c d)e" becomes "abe"; nested
        // brackets count up, and an unclosed one drops the rest of the text.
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
    finish();
    if (!o.caseCounted)
        for (QString &w : words)
            w = w.toLower();
    words.append(QString());
    return words;
}

// Beginning and ending are counted separately and may overlap: "abcd" against "abxd" gives (2 +
// 0.95) / 4 = 0.7375, while equal words give 1.95.
double similarity(QStringView t, QStringView w)
{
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
    if (caret > 200 && part.size() > 154)
        part = part.last(154);
    QString s = part.toString();
    s.replace(QStringLiteral("-\r\n"), QStringLiteral("-"));
    // Trimming first drops a blank typed after the word; a separator still at the end stops the
    // scan at once and gives an empty word.
    s = trimWord(s);
    qsizetype i = s.size();
    while (i > 0 && !isWordSeparator(s[i - 1]))
        --i;
    return s.mid(i);
}
