/*
 * Keeps a pupil's games twice: as the lines of the file and as parsed results. load() fills both
 * lists, add() extends both, and save() writes from the lines alone, which is how text that
 * parseLine() refuses survives. The ranking queries look only at the parsed games.
 */
#include "tirogon/GameRecords.h"

#include "platform/TextFiles.h"

#include <algorithm>

namespace {

const QString dateFormat = QStringLiteral("dd.MM.yyyy");
const QString timeFormat = QStringLiteral("HH:mm");

QString languageCode(KeyboardLayout::Language l)
{
    return l == KeyboardLayout::Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

// Blanks around the number are allowed: " 12 " gives 12, while "-1", "12a" and an empty field give
// nothing.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QString GameRecords::header()
{
    return QStringLiteral("#Тирогон\tдата\tвремя\tязык\tочки\tуровень\tскорость\tточность\tсекунды");
}

// The time is written to the minute, so a game finished at 14:05:37 reads back as 14:05:00. The
// field order must match parseLine().
QString GameRecords::formatLine(const GameResult &game)
{
    return QStringList { game.finished.date().toString(dateFormat), game.finished.time().toString(timeFormat),
        languageCode(game.language), QString::number(game.score), QString::number(game.level),
        QString::number(game.speed), QString::number(game.accuracy), QString::number(game.seconds) }
        .join(QLatin1Char('\t'));
}

std::optional<GameResult> GameRecords::parseLine(const QString &line)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    // Fields after the eighth are ignored, so a line with something added at its end still reads
    // as a game.
    if (fields.size() < 8)
        return std::nullopt;
    const QDate date = QDate::fromString(fields[0].trimmed(), dateFormat);
    const QTime time = QTime::fromString(fields[1].trimmed(), timeFormat);
    const QString language = fields[2].trimmed();
    if (!date.isValid() || !time.isValid() || (language != u"ru" && language != u"en"))
        return std::nullopt;
    std::optional<int> numbers[5];
    for (int i = 0; i < 5; ++i) {
        numbers[i] = wholeNumber(fields[3 + i]);
        if (!numbers[i])
            return std::nullopt;
    }
    GameResult game;
    game.finished = QDateTime(date, time);
    game.language = language == u"en" ? KeyboardLayout::Language::English : KeyboardLayout::Language::Russian;
    game.score = *numbers[0];
    game.level = *numbers[1];
    game.speed = *numbers[2];
    game.accuracy = *numbers[3];
    game.seconds = *numbers[4];
    return game;
}

// Both lists are emptied first, so after a failure the object holds no games rather than those of
// an earlier file.
bool GameRecords::load(const QString &path, QString *error)
{
    m_lines.clear();
    m_games.clear();
    const textfiles::Lines read = textfiles::readLines(path);
    if (read.status == textfiles::ReadStatus::Unreadable) {
        if (error)
            *error = read.error;
        return false;
    }
    m_lines = read.lines;
    for (const QString &line : std::as_const(m_lines)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (const std::optional<GameResult> game = parseLine(line))
            m_games.append(*game);
    }
    return true;
}

bool GameRecords::save(const QString &path, QString *error) const
{
    // The header goes into a copy, and m_lines stays as it was. Any first line beginning with "#"
    // counts as a header, so saving again does not add a second one.
    QStringList lines = m_lines;
    if (lines.isEmpty() || !lines.first().startsWith(QLatin1Char('#')))
        lines.prepend(header());
    return textfiles::writeLines(path, lines, error);
}

// Both lists must grow together: a game missing from m_lines would never be saved, one missing
// from m_games would not be ranked. Nothing reaches the disk before save().
void GameRecords::add(const GameResult &game)
{
    m_lines.append(formatLine(game));
    m_games.append(game);
}

QList<GameResult> GameRecords::best(KeyboardLayout::Language language, int count) const
{
    QList<GameResult> games;
    for (const GameResult &g : m_games) {
        if (g.language == language)
            games.append(g);
    }
    // Scores of 300 at 10:00, 300 at 09:00 and 500 come out as 500, 300 (09:00), 300 (10:00).
    // Games equal in both score and time keep their file order, because the sort is stable.
    std::stable_sort(games.begin(), games.end(), [](const GameResult &a, const GameResult &b) {
        return a.score != b.score ? a.score > b.score : a.finished < b.finished;
    });
    // Only ever shortened: resizing a shorter list would fill it up with empty games.
    if (games.size() > count)
        games.resize(count);
    return games;
}

// Ask before add(): once the game is in the list, its own score counts against it. An equal score
// does not lead, nor does a score of 0.
bool GameRecords::wouldLead(const GameResult &game) const
{
    return game.score > 0 && std::none_of(m_games.cbegin(), m_games.cend(), [&game](const GameResult &g) {
        return g.language == game.language && g.score >= game.score;
    });
}

KeyboardLayout::Language GameRecords::lastLanguage() const
{
    // Last in file order, whatever the dates say.
    return m_games.isEmpty() ? KeyboardLayout::Language::Russian : m_games.last().language;
}
