#pragma once

#include "platform/KeyboardLayout.h"
#include "tirogon/WordPool.h"

#include <QString>
#include <QStringList>

class ProgramFolder;

// What the targets are made of, for both languages: the words of the shipped texts (the exercises,
// the phrases, the Txt folder) and the letters in the curriculum's order, all of them and those the
// pupil has learnt.
class GameMaterial
{
public:
    using Language = KeyboardLayout::Language;

    // Texts larger than this in the Txt folder are a pupil's books, not word lists: left out.
    static constexpr qint64 MaxTextBytes = 1024 * 1024;

    static GameMaterial read(const ProgramFolder &folder, const QString &pupilDataFolder);

    // The letters of the alphabet in the curriculum's order.
    QString allLetters(Language l) const { return part(l).all; }
    QString learntLetters(Language l) const { return part(l).learnt; }
    const QStringList &words(Language l) const { return part(l).words; }
    // The targets for a game: of the learnt letters, or of every letter.
    WordPool pool(Language l, bool everyLetter) const;

    void set(Language l, QStringList words, QString allLetters, QString learntLetters);

private:
    struct Part
    {
        QStringList words;
        QString all;
        QString learnt;
    };
    const Part &part(Language l) const { return l == Language::Russian ? m_russian : m_english; }

    Part m_russian;
    Part m_english;
};
