#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class ProgramFolder;

// The order in which the exercises teach the letters. Each exercise's text uses only the letters of
// the exercises before it and the ones it brings, so the letters in the order they first appear in
// the texts, exercise by exercise, are the curriculum's order; nowhere else is it written down.
namespace curriculum {

inline constexpr QStringView RussianAlphabet = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
inline constexpr QStringView EnglishAlphabet = u"abcdefghijklmnopqrstuvwxyz";

struct ExerciseText
{
    int exercise = 0;
    QString text;
};

// One exercise that uses the alphabet, with the letters it is the first to use (lower case, in the
// order they appear; empty for an exercise that only practises letters taught before).
struct LetterStep
{
    int exercise = 0;
    QString letters;
};

// The steps of one alphabet, in the order of the texts given (exercise order).
QList<LetterStep> letterSteps(const QList<ExerciseText> &texts, QStringView alphabet);

// The letters of the steps up to the furthest finished exercise that uses the alphabet, in the
// curriculum's order; the first step's letters (the home row) before any is finished.
QString learntLetters(const QList<LetterStep> &steps, const QList<int> &finishedExercises);

// The texts of the numbered exercises that have one (not the line exercises 98–100), cut from their
// descriptions as the exercise page cuts them.
QList<ExerciseText> readExerciseTexts(const ProgramFolder &folder);

} // namespace curriculum
