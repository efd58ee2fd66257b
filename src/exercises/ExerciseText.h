#pragma once

#include <QString>

// Exercises 1–97 keep their text between "Текст:" and "Цель:" of the description;
// 98 names its phrase file between "Текст в файле:" and "Цель:".
// The plain text given here counts a line break as CR LF, as the description
// files are laid out for that: the text in its own paragraph with one empty
// line before and after it is cut exactly.
QString cutExerciseText(const QString &plainCrLf);
QString cutPhraseFileName(const QString &plainCrLf);

// The plain text of a QTextDocument with paragraph breaks written as CR LF.
class QTextDocument;
QString plainTextCrLf(const QTextDocument &doc);
