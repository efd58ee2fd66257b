#pragma once

#include <QString>
#include <QStringList>

// One line of the short-translation dictionary:
//   word=translation [picture] main association; additional association
// Blanks around each part do not count when it is read. "[*]" names a picture after the word in
// lower case, "[]" means no picture while associations follow.
namespace shortline {

struct Fields
{
    QString word;
    QString translation;
    QString picture; // a "*" is given as the word in lower case
    QString mainAssociation;
    QString extraAssociation;
};

Fields split(const QString &line);
// The line as written back from the five fields.
QString build(const Fields &fields);

// The text before the first "=", or the whole line when it has none.
QString wordPart(const QString &line);
// The text after "=" up to "[", trimmed; empty for a line without "=".
QString translationPart(const QString &line);

// What the picture window shows for a line; empty lines when the line holds no "[".
struct PictureView
{
    QString caption;
    QStringList lines;
    QString picture;
};
PictureView pictureView(const QString &line);

} // namespace shortline
