#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class QRandomGenerator;

// The targets of one language: words of the shipped texts made only of the letters the pupil has
// learnt, and those letters themselves for the levels of single letters.
class WordPool
{
public:
    WordPool() = default;
    // Keeps the words made only of these letters (lower case).
    WordPool(const QStringList &words, const QString &letters);

    // The words of the texts: runs of the alphabet's letters, lower case, at least two letters long,
    // found in at least two of the texts. The letter exercises open with drill groups made up for
    // that one text ("ффф", "ожвпв"); real words turn up again elsewhere. Sorted, each once.
    static QStringList wordsOfTexts(const QList<QString> &texts, QStringView alphabet);

    const QStringList &words() const { return m_words; }
    const QString &letters() const { return m_letters; }

    // A target of the level's lengths that does not begin with a letter of `taken` (the first
    // letters of the targets on the field, so that the first key always tells which one is meant):
    // a single letter for length 1; else a word, of the nearest lengths there are when none has the
    // level's; a group of the learnt letters when the texts give no word at all. Empty when every
    // letter is taken.
    QString pick(int minLength, int maxLength, QStringView taken, QRandomGenerator &random) const;

private:
    QStringList m_words;
    QString m_letters;
};
