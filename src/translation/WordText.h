#pragma once

#include <QString>

namespace wordtext {

// The word with punctuation blanked out (same length): first the trailing run of . " ' , < > ( ) ; : [ ] ! ?,
// then every ! " ( ) , : ; < > ? [ ] inside. Apostrophes and full stops inside a word stay.
QString stripSoundPunctuation(const QString &word);

} // namespace wordtext
