/*
 * Works out the order in which letters are taught from the exercise texts themselves.
 * readExerciseTexts gathers the texts, letterSteps reduces them to the new letters per exercise
 * for one alphabet, and learntLetters joins the steps reached so far.
 */
#include "exercises/Curriculum.h"

#include "exercises/ExerciseCatalogue.h"
#include "exercises/ExerciseText.h"

#include <QTextDocument>
#include <algorithm>

namespace curriculum {

// Texts "Aba" and "ab" give the steps "ab" and "": a text without new letters still counts, one
// with no letter of the alphabet gives no step.
QList<LetterStep> letterSteps(const QList<ExerciseText> &texts, QStringView alphabet)
{
    QList<LetterStep> steps;
    QString known;
    for (const ExerciseText &t : texts) {
        LetterStep step { t.exercise, {} };
        bool uses = false;
        for (const QChar c : t.text) {
            const QChar letter = c.toLower();
            if (!alphabet.contains(letter))
                continue;
            uses = true;
            if (!known.contains(letter)) {
                known += letter;
                step.letters += letter;
            }
        }
        if (uses)
            steps.append(step);
    }
    return steps;
}

QString learntLetters(const QList<LetterStep> &steps, const QList<int> &finishedExercises)
{
    int furthest = -1;
    for (const LetterStep &step : steps) {
        if (finishedExercises.contains(step.exercise))
            furthest = std::max(furthest, step.exercise);
    }
    QString letters;
    for (const LetterStep &step : steps) {
        // Steps 3, 5 and 8 with only 5 finished give the letters of 3 and 5, as earlier steps
        // count even if unfinished.
        if (step.exercise <= furthest || (furthest < 0 && letters.isEmpty()))
            letters += step.letters;
    }
    return letters;
}

QList<ExerciseText> readExerciseTexts(const ProgramFolder &folder)
{
    ExerciseCatalogue catalogue(folder);
    QList<ExerciseText> texts;
    for (int index = 0; index < ExerciseCatalogue::BuiltInCount; ++index) {
        // The index is zero-based, exercise numbers start at one.
        if (isLineExercise(index + 1))
            continue;
        QTextDocument doc;
        if (!catalogue.loadDescription(index, &doc))
            continue;
        const QString text = cutExerciseText(plainTextCrLf(doc));
        if (!text.isEmpty())
            texts.append({ index + 1, text });
    }
    return texts;
}

} // namespace curriculum
