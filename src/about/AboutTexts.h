#pragma once

#include <QString>

// What the about and licence windows say.
namespace about {

// The licence the program is distributed under: the text of the file at `path` (the program
// folder's LICENSE), or a short notice naming it when the file cannot be read.
QString licenceText(const QString &path);

// The about window's text (rich text): name, version, purpose, licence and where the data lives.
QString aboutText(const QString &programFolder, const QString &userFolder);

} // namespace about
