#pragma once

#include <QString>
#include <QStringList>

// How the eyes-free mode puts what the screen shows into words for the speech engine. Each text is
// said on its own, so a word of the other language gets its own voice.
namespace spoken {

// A count as said: leading zeros of the panel's fixed-width figures dropped ("0012" is "12").
QString number(const QString &shown);
// "00:01:05" as "1 минута 5 секунд"; a text that is no duration stays as it is.
QString duration(const QString &shown);
// A figure of the information panel ("Скорость:", "250 (хорошо)") as said: "Скорость 250, хорошо".
QString figure(const QString &caption, const QString &value);
// Letter by letter: each character of the word as one text, a capital letter after "заглавная",
// blanks and marks by their names.
QStringList spelling(const QString &word);

} // namespace spoken
