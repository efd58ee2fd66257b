/*
 * Takes a dictionary line apart into its fields and puts it together again by searching for the
 * marks "=", "[", "]" and ";". split() and build() serve as a pair, one opening the short form
 * "[*]" and the other writing it, while pictureView() cuts the same text into lines for display. A
 * missing mark is no error: the parts that depend on it stay empty.
 */
#include "dictionary/ShortLine.h"

namespace shortline {

QString wordPart(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

// "bill=note [*] duck" gives "note". Without a "[" everything after the "=" is taken.
QString translationPart(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {};
    QString rest = line.mid(eq + 1);
    const qsizetype bracket = rest.indexOf(QLatin1Char('['));
    if (bracket >= 0)
        rest.truncate(bracket);
    return rest.trimmed();
}

// "Bill=note [*] duck; bank" gives the word "Bill", the translation "note", the picture "bill" and
// the associations "duck" and "bank".
Fields split(const QString &line)
{
    Fields f;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    f.word = (eq < 0 ? line : line.left(eq)).trimmed();
    if (eq < 0)
        return f;
    const QString rest = line.mid(eq + 1);
    const qsizetype open = rest.indexOf(QLatin1Char('['));
    // Searched from the "[" onwards, so a "]" inside the translation does not end the picture
    // part.
    const qsizetype close = open < 0 ? -1 : rest.indexOf(QLatin1Char(']'), open);
    // Associations are read only after a closed bracket. Without any bracket the whole rest is the
    // translation; with an unclosed one the translation ends at the "[" and the text after it is
    // not taken into any field.
    if (open < 0 || close < 0) {
        f.translation = (open < 0 ? rest : rest.left(open)).trimmed();
        return f;
    }
    f.translation = rest.left(open).trimmed();
    f.picture = rest.mid(open + 1, close - open - 1).trimmed();
    if (f.picture == u"*")
        f.picture = f.word.toLower();
    const QString associations = rest.mid(close + 1);
    // Only the first semicolon divides; later ones stay in the additional association.
    const qsizetype semicolon = associations.indexOf(QLatin1Char(';'));
    f.mainAssociation = (semicolon < 0 ? associations : associations.left(semicolon)).trimmed();
    if (semicolon >= 0)
        f.extraAssociation = associations.mid(semicolon + 1).trimmed();
    return f;
}

QString build(const Fields &f)
{
    QString line = f.word + QLatin1Char('=');
    const QString translation = f.translation.trimmed();
    if (!translation.isEmpty())
        line += translation;
    if (!f.picture.isEmpty()) {
        // Compared without case, because split() gives the picture of a "[*]" in lower case: the
        // word "Bill" with the picture "bill" is written as "[*]" again.
        if (f.picture.toLower() == f.word.toLower())
            line += QStringLiteral(" [*]");
        else
            line += QStringLiteral(" [") + f.picture + QLatin1Char(']');
    } else if (!f.mainAssociation.isEmpty() || !f.extraAssociation.isEmpty()) {
        // The empty brackets keep the associations apart: without them split() would read
        // "bill=note duck" as the translation "note duck".
        line += QStringLiteral(" []");
    }
    if (!f.mainAssociation.isEmpty())
        line += QLatin1Char(' ') + f.mainAssociation;
    if (!f.extraAssociation.isEmpty())
        line += (f.mainAssociation.isEmpty() ? QStringLiteral(" ") : QStringLiteral("; "))
            + f.extraAssociation;
    return line;
}

PictureView pictureView(const QString &text)
{
    PictureView view;
    const QString line = text.trimmed();
    const qsizetype open = line.indexOf(QLatin1Char('['));
    if (open < 0)
        return view;
    view.caption = wordPart(line);
    // The first line keeps the word and the "=": "bill=note [*] duck; bank" shows "bill=note",
    // "duck" and "bank", with the caption "bill".
    view.lines << line.left(open).trimmed();
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    // With an unclosed bracket the view has its caption and first line, but no picture name.
    if (close < 0)
        return view;
    QString name = line.mid(open + 1, close - open - 1).trimmed();
    const QString rest = line.mid(close + 1);
    const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
    // Without a semicolon there are two lines instead of three; the second is empty when nothing
    // follows the "]".
    if (semicolon < 0) {
        view.lines << rest.trimmed();
    } else {
        view.lines << rest.left(semicolon).trimmed() << rest.mid(semicolon + 1).trimmed();
    }
    if (name == u"*")
        name = view.caption.toLower();
    view.picture = name;
    return view;
}

} // namespace shortline
