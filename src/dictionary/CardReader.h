#pragma once

#include <QString>

// Reads one card of the dictionary text (UTF-16LE) from its first line up to an empty line: reading
// stops after a line feed that directly follows a line feed (the second one is not kept), at the end
// of the file, or at kMaxUnits code units. The 87 MB text is never loaded whole.
namespace cardreader {

inline constexpr int kMaxUnits = 64000;

// An unreadable file or a position outside it gives an empty card.
QString read(const QString &dslPath, qint64 position);

} // namespace cardreader
