/*
 * Puts spaces in place of punctuation in two passes, the trailing run first, because only that
 * pass touches full stops and apostrophes: "it's." becomes "it's" and a space.
 */
#include "translation/WordText.h"

namespace wordtext {

QString stripSoundPunctuation(const QString &word)
{
    static const QString trailing = QStringLiteral(".\"',<>();:[]!?");
    static const QString inside = QStringLiteral("!\"(),:;<>?[]");
    QString out = word;
    for (qsizetype i = out.size() - 1; i >= 0 && trailing.contains(out.at(i)); --i)
        out[i] = QLatin1Char(' ');
    for (QChar &c : out)
        if (inside.contains(c))
            c = QLatin1Char(' ');
    return out;
}

} // namespace wordtext
