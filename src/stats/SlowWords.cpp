/*
 * Selects slow words from "word speed" lines and builds the text for retyping them. slowWordList()
 * supplies the entries and repeatCount() the number of copies, and retypingText() joins the two.
 * The settings object holds the choices; its setters correct a value before comparing it, so
 * changed() is emitted only when the stored value really differs.
 */
#include "stats/SlowWords.h"

#include <algorithm>
#include <utility>

int lineSpeed(const QString &line)
{
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return 0;
    // "word 120" gives 120, while "word 12 x" gives 0 because toInt() rejects the whole rest.
    return line.mid(blank + 1).trimmed().toInt();
}

QStringList slowWordList(const QStringList &wordList, bool repeatTyping, int threshold)
{
    // The speed comes first in the pair, so the line text decides only between equal speeds.
    QList<std::pair<int, QString>> kept;
    kept.reserve(wordList.size());
    for (const QString &line : wordList) {
        const int speed = lineSpeed(line);
        // With a threshold of 150, a speed of 149 is kept and 150 is dropped.
        if (repeatTyping && speed >= threshold)
            continue;
        kept.append({ speed, line });
    }
    // Compared as numbers, not as zero-padded text, so that a speed of six digits
    // still sorts after the five-digit ones.
    std::sort(kept.begin(), kept.end());
    QStringList result;
    result.reserve(kept.size());
    for (const auto &k : std::as_const(kept))
        result.append(k.second);
    return result;
}

QString correctedCopies(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok) {
        // A run of digits too long for any integer type is still a large number.
        const bool digits = !text.isEmpty()
            && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        return digits ? QStringLiteral("999") : text;
    }
    if (n >= 1000)
        return QStringLiteral("999");
    if (n <= 0)
        return QStringLiteral("1");
    return text;
}

int repeatCount(const QString &copiesText)
{
    bool ok = false;
    // Text such as "abc" passes the correction unchanged and fails here, which gives 1.
    const int n = correctedCopies(copiesText).toInt(&ok);
    return ok ? n : 1;
}

QString retypingText(const QStringList &slowWords, int count)
{
    QString text;
    for (const QString &entry : slowWords) {
        const qsizetype blank = entry.indexOf(QLatin1Char(' '));
        // With a count of 2, "word 120" adds "word word " and the speed is left out.
        const QString piece = blank < 0 ? entry + QLatin1Char(' ') : entry.left(blank + 1);
        for (int i = 0; i < count; ++i)
            text += piece;
    }
    return text;
}

void SlowWordSettings::setRepeatTyping(bool on)
{
    if (on == m_repeatTyping)
        return;
    // Stored before the signals, so that a slot reading the setting sees the new value.
    m_repeatTyping = on;
    Q_EMIT repeatTypingChanged(on);
    Q_EMIT changed();
}

void SlowWordSettings::setThreshold(int speed)
{
    // Bounded first: 5 becomes 10, which is no change if 10 is already stored.
    speed = qBound(MinThreshold, speed, MaxThreshold);
    if (speed == m_threshold)
        return;
    m_threshold = speed;
    Q_EMIT changed();
}

void SlowWordSettings::setCopies(const QString &text)
{
    const QString corrected = correctedCopies(text);
    if (corrected == m_copies)
        return;
    m_copies = corrected;
    Q_EMIT changed();
}
