#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QRandomGenerator;

// Operations on the word lists of the statistics page. Entries join a word and a number:
// "word  count" (problem words, translation errors, frequent words, sound errors) or
// "word speed" (word speeds). The selected words list holds copies of such entries.
namespace wordlists {

// Where an entry keeps its number: after its first blank, or from its last blank on (sound errors).
enum class NumberAt { FirstBlank, LastBlank };

// The entry's number read as an integer that may have leading blanks; nothing when it is not one.
std::optional<int> entryNumber(const QString &entry, NumberAt at);

// The selected words list after adding the chosen source entries (top to bottom). An entry whose
// word is already in the list as it was before is skipped unless words may repeat.
QStringList selectInto(const QStringList &selected, const QStringList &chosen, bool repeatWords);

// `count` draws from `source`, each entry equally likely; a draw whose exact entry is already in
// the selected list is dropped (not redrawn) unless words may repeat.
QStringList randomChoice(const QStringList &selected, const QStringList &source, int count, bool repeatWords,
    QRandomGenerator &random);

// The count field of the random choice: 1 when empty, clamped to 1 … 100; nothing when not a number.
std::optional<int> choiceCount(const QString &text);

// The list without the given rows.
QStringList withoutRows(const QStringList &list, QList<int> rows);

enum class SortKey {
    Words, // as the entries read
    NumberHighest, // error count or frequency, highest first
    SpeedLowest, // word speed, slowest first
};
// Sorts in Russian alphabetical order ignoring case, the number turned into a prefix for the
// numeric sorts. Returns false, leaving the list as it was, when an entry's number is not whole.
bool sortEntries(QStringList &list, SortKey key, NumberAt at = NumberAt::FirstBlank);

// Clipboard text of entries: whole, or only their words (the entry trimmed, cut before its last
// blank and trimmed again; an entry without a blank gives an empty line).
QString copyText(const QStringList &entries, bool wordsOnly);

// A translation choice of the drill: a wrong choice adds 5 for a new word, 3 to a weight of 0 and 2
// to any other; a right one takes 1 away, never below 0. With `sessionWordSpeeds` given (wrong
// choices count as typed at the lowest speed), a wrong choice also records the word at speed 1.
void recordTranslationResult(QStringList &translationErrors, const QString &word, bool correct,
    QStringList *sessionWordSpeeds = nullptr);

// The text the selected words become as an exercise: each entry up to and including its first blank.
QString selectedWordsText(const QStringList &selected);

// "Выбранные слова (n)"
QString selectedCaption(int count);

// The frequent words that come with the program, highest frequency first.
QStringList builtInFrequentWords();

} // namespace wordlists
