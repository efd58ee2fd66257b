/*
 * Gathers the words and letters that the game's targets are drawn from, for both languages. read()
 * collects the texts, works out the letter order and the learnt letters from the exercises, and
 * hands each language's share to set(). pool() later pairs the stored words with one of the two
 * letter sets, without going back to the disk.
 */
#include "tirogon/GameMaterial.h"

#include "exercises/Curriculum.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFiles.h"
#include "tirogon/TutorFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Steps "fj" and "dk" with the alphabet "abcdfjk" give "fjdkabc". The duplicate check covers only
// the alphabet's pass; the steps' letters are joined as they come.
QString inCurriculumOrder(const QList<curriculum::LetterStep> &steps, QStringView alphabet)
{
    QString letters;
    for (const curriculum::LetterStep &step : steps)
        letters += step.letters;
    // Letters no exercise teaches come last, in the alphabet's order.
    for (const QChar c : alphabet) {
        if (!letters.contains(c))
            letters += c;
    }
    return letters;
}

} // namespace

GameMaterial GameMaterial::read(const ProgramFolder &folder, const QString &pupilDataFolder)
{
    const QList<curriculum::ExerciseText> exercises = curriculum::readExerciseTexts(folder);
    QList<QString> texts;
    for (const curriculum::ExerciseText &e : exercises)
        texts.append(e.text);
    // Phrases that cannot be read are skipped, not treated as an error.
    if (const std::optional<QString> phrases = textfiles::readText(folder.path(u"Sys/phrases.up")))
        texts.append(*phrases);
    const QFileInfoList samples
        = QDir(folder.path(u"Txt")).entryInfoList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name);
    for (const QFileInfo &file : samples) {
        // Checked before reading, so that a large book is never loaded; a file of exactly
        // MaxTextBytes is still taken.
        if (file.size() > MaxTextBytes)
            continue;
        if (const std::optional<QString> text = textfiles::readText(file.absoluteFilePath()))
            texts.append(*text);
    }

    const QList<int> finished = tutorfiles::finishedExercises(pupilDataFolder);
    GameMaterial material;
    for (const Language l : { Language::Russian, Language::English }) {
        const QStringView alphabet
            = l == Language::Russian ? curriculum::RussianAlphabet : curriculum::EnglishAlphabet;
        // Both languages share the same exercises and finished list; the alphabet passed in is
        // what tells them apart.
        const QList<curriculum::LetterStep> steps = curriculum::letterSteps(exercises, alphabet);
        QString learnt = curriculum::learntLetters(steps, finished);
        const QString all = inCurriculumOrder(steps, alphabet);
        // Without exercise files every letter counts: something to type is better than nothing.
        if (learnt.isEmpty())
            learnt = all;
        material.set(l, WordPool::wordsOfTexts(texts, alphabet), all, learnt);
    }
    return material;
}

void GameMaterial::set(Language l, QStringList words, QString allLetters, QString learntLetters)
{
    Part &p = l == Language::Russian ? m_russian : m_english;
    p.words = std::move(words);
    p.all = std::move(allLetters);
    p.learnt = std::move(learntLetters);
}

WordPool GameMaterial::pool(Language l, bool everyLetter) const
{
    return WordPool(part(l).words, everyLetter ? part(l).all : part(l).learnt);
}
