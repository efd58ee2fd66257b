#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;

// RTF <-> QTextDocument for the typing windows' saved content, description files, cards and documents.
//
// What survives a write and a read: the text, paragraphs (empty ones and a trailing empty one included),
// text and background colours, bold, italic, underline, strike-out, super/subscript, font family and size,
// paragraph alignment, links. A paragraph is one block; every written paragraph ends with \par, and a
// \par that ends the file does not start another, empty paragraph.
//
// The reader skips what it does not show (style sheet, document info, pictures, headers, field
// instructions, any {\* ...} destination it does not know) and keeps a field's visible result.
// Hostile input cannot crash it: nesting, file size and paragraph count are bounded, and a file
// that ends inside a group is rejected as truncated.
namespace rtf {

// Starts with "{\rtf" after an optional UTF-8 byte order mark and blanks.
bool isRtf(QByteArrayView bytes);

// Replaces doc's content (and clears its undo history and modified flag). On error returns false,
// leaves doc as it was and sets *error to a short technical message in English.
bool read(QByteArrayView bytes, QTextDocument *doc, QString *error = nullptr);

// \ansi\ansicpg1251, every font with \fcharset204, characters Windows-1251 has as \'hh, others as \uN?.
// Plain 7-bit ASCII output.
QByteArray write(const QTextDocument &doc);

// A missing or unreadable file gives false with *error set.
bool readFile(const QString &path, QTextDocument *doc, QString *error = nullptr);
// Written atomically: a failed write leaves the old file as it was. Creates the parent folder.
// On error *error names the path (in Russian, as the list files' errors).
bool writeFile(const QString &path, const QTextDocument &doc, QString *error = nullptr);

// Inputs larger than this are refused by read() and readFile().
inline constexpr qsizetype kMaxBytes = 32 * 1024 * 1024;

} // namespace rtf
