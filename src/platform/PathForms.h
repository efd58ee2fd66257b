#pragma once

#include "platform/ProgramFolder.h"

#include <QString>

// Short forms of the paths kept in the settings file: a path under the program folder is stored as
// "..." and the rest, so the folder can be moved.
//
// Form A (VYP99, VYP100): root + "/" + rest  <->  "..." + rest        ("...Texts/a.txt")
// Form B (filenameUPR, SOUNDFILE, STRFILE<n>): root + "/" + rest  <->  ".../" + rest  (".../Sys/Error.wav")
//
// The root is compared exactly, letter case included. Form B matches only at a folder boundary, so a
// sibling folder whose name merely starts like the program folder ("/prog2" beside "/prog") is not
// shortened, nor is the program folder itself ("..." alone would not expand again). Other paths are
// stored as they are.
QString shortenPathA(const QString &path, const ProgramFolder &folder);
// A value starting with "..." gets root + "/" in place of the dots.
QString expandPathA(const QString &stored, const ProgramFolder &folder);
QString shortenPathB(const QString &path, const ProgramFolder &folder);
// A value longer than three characters starting with "..." gets root in place of the dots.
QString expandPathB(const QString &stored, const ProgramFolder &folder);
