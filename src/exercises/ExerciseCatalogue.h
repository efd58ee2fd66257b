#pragma once

#include "platform/ProgramFolder.h"

#include <QStringList>

class QTextDocument;

// Exercises 98–100 are typed line by line from a file (phrases, or a text the pupil chooses).
inline bool isLineExercise(int number)
{
    return number >= 98 && number <= 100;
}

// The numbered exercises: their captions and description files. Entry index i is
// exercise i + 1; Sys/uprsp.ini, when present, replaces the captions line by line.
class ExerciseCatalogue
{
public:
    static constexpr int BuiltInCount = 100;

    explicit ExerciseCatalogue(const ProgramFolder &folder);

    // At start: the captions of Sys/uprsp.ini if that file exists, else the built-in list.
    void loadCaptions();
    const QStringList &captions() const { return m_captions; }
    int count() const { return int(m_captions.size()); }

    QString descriptionPath(int index) const;
    // Loads the description of entry `index` into doc (RTF or plain text). A missing file
    // gives the single line "ОШИБКА. Не найден файл: " and its path; returns whether it existed.
    bool loadDescription(int index, QTextDocument *doc) const;

private:
    ProgramFolder m_folder;
    QStringList m_captions;
};
