#pragma once

#include "platform/KeyboardLayout.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One game as the records keep it.
struct GameResult
{
    QDateTime finished;
    KeyboardLayout::Language language = KeyboardLayout::Language::Russian;
    int score = 0;
    int level = 1;
    int speed = 0; // right characters per minute
    int accuracy = 0; // percent
    int seconds = 0; // of play, pauses not counted
};

// The pupil's games: the file "tirogon.txt" in the pupil's data folder, beside the tutor's own
// files of that pupil and in their encoding: Windows-1251 text, CR LF. One game a line, its
// fields separated by tabs:
//
//     date DD.MM.YYYY, time HH:MM, language ("ru" or "en"), score, level,
//     speed (characters per minute), accuracy (percent), seconds of play
//
// Lines beginning with "#" are notes (the file's first line names the columns). A line that does
// not read as a game is kept as it stands and written back, so a hand-edited file loses nothing.
class GameRecords
{
public:
    static QString fileName() { return QStringLiteral("tirogon.txt"); }

    // A missing file gives no games and true; an unreadable one false and a message.
    bool load(const QString &path, QString *error = nullptr);
    // Atomic; creates the folder.
    bool save(const QString &path, QString *error = nullptr) const;

    const QList<GameResult> &games() const { return m_games; }
    void add(const GameResult &game);

    // The best games of a language: the highest score first, an earlier game before a later one
    // of the same score (who got there first keeps the place).
    QList<GameResult> best(KeyboardLayout::Language language, int count) const;
    // Whether a game would have the language's highest score, above every game kept so far.
    bool wouldLead(const GameResult &game) const;
    // The language of the last game, or Russian.
    KeyboardLayout::Language lastLanguage() const;

    static QString formatLine(const GameResult &game);
    static std::optional<GameResult> parseLine(const QString &line);
    static QString header();

private:
    QStringList m_lines;
    QList<GameResult> m_games; // in file order
};
