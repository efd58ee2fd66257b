/*
 * Holds a quiz of ten numbered translations for one word and reports changes by signals, without
 * drawing anything. fillFor looks the word up in the short dictionary, puts its line at a random
 * position and fills the others with differing translations, from the translated words first and
 * the dictionary after. The first choose or dontKnow fixes the answer, weighs it into the error
 * list and reveals the words behind the rows; later picks ask for a row's word to be looked up.
 * The three row arrays share one index, the position.
 */
#include "drill/TranslationDrill.h"

#include "dictionary/ShortDictionary.h"
#include "session/TypingTimer.h"
#include "stats/WordLists.h"
#include "translation/TranslatedWords.h"
#include "wordlists/WordListOps.h"

#include <QRandomGenerator>

namespace {

const QChar Equals = QLatin1Char('=');

// Attempts at the whole dictionary for one row before the row is left empty: a dictionary with
// fewer than ten different translations cannot fill every row.
constexpr int DictionaryAttempts = 1000;

// Plain ASCII letters count, so fill never looks up a word made of Cyrillic letters or digits
// alone.
bool hasLatinLetter(const QString &word)
{
    for (QChar c : word) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            return true;
    }
    return false;
}

// Three characters for positions 0 to 9, as in "4. "; reveal and choose cut the prefix off by that
// length, so it must not change.
QString rowPrefix(int position)
{
    return QString::number(position) + QStringLiteral(". ");
}

} // namespace

TranslationDrill::TranslationDrill(ShortDictionary *dictionary, WordLists *lists, QObject *parent)
    : QObject(parent)
    , m_dictionary(dictionary)
    , m_lists(lists)
{ }

void TranslationDrill::setOn(Option o, bool on)
{
    if (m_options[o] == on)
        return;
    m_options[o] = on;
    Q_EMIT optionChanged(o, on);
}

void TranslationDrill::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged(shown);
}

TranslationDrill::OpeningNeeds TranslationDrill::openingNeeds(bool speaksBeforeTyping) const
{
    return { !speaksBeforeTyping, !isOn(SpeakOnPick) };
}

void TranslationDrill::open(const QString &word, bool hiddenText)
{
    // Shown first: the grid takes its place beside the input window before its rows are filled.
    setShown(true);
    setHiddenText(hiddenText);
    fillFor(word);
}

void TranslationDrill::close(int gridWidth)
{
    if (gridWidth >= 0)
        setWidth(gridWidth);
    setShown(false);
}

void TranslationDrill::setSide(Side side)
{
    if (m_side == side)
        return;
    m_side = side;
    Q_EMIT sideChanged(side);
}

void TranslationDrill::setHiddenText(bool hidden)
{
    if (m_hiddenText == hidden)
        return;
    m_hiddenText = hidden;
    Q_EMIT rowsChanged();
}

QString TranslationDrill::heading() const
{
    const QString tail = QStringLiteral(" » - выбрать перевод: (Ctrl+№)");
    if (m_hiddenText)
        return QStringLiteral(" « ?") + tail;
    return QStringLiteral(" « ") + m_drillWord + tail;
}

QString TranslationDrill::translationOf(const QString &line)
{
    // The line "cat=кот[x]" gives "кот"; the bracket is looked for after the "=", so one in the
    // word itself cuts nothing.
    const qsizetype eq = line.indexOf(Equals);
    if (eq < 0)
        return {};
    QString t = line.mid(eq + 1);
    const qsizetype bracket = t.indexOf(QLatin1Char('['));
    if (bracket >= 0)
        t.truncate(bracket);
    return t;
}

int TranslationDrill::random(int bound) const
{
    if (bound <= 0)
        return 0;
    if (m_random)
        return m_random(bound);
    return int(QRandomGenerator::global()->bounded(bound));
}

bool TranslationDrill::acceptable(const QString &translation, int correct, int upTo) const
{
    // A line with nothing after "=" offers no choice.
    if (translation.trimmed().isEmpty() || translation == translationOf(m_rowLines[correct]))
        return false;
    // Rows are filled upwards, so for row 5 rows 0 to 4 are compared; the right row was checked
    // above, and rows left empty have no line.
    for (int q = 0; q < upTo; ++q) {
        if (q != correct && !m_rowLines[q].isEmpty() && translation == translationOf(m_rowLines[q]))
            return false;
    }
    return true;
}

QString TranslationDrill::wrongFromTranslated(int correct, int position) const
{
    const QStringList &lines = m_translated->lines();
    const int n = int(lines.size());
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int start = random(n);
        // Walks from the random start to the nearest line with "=", wrapping round: with 12 lines
        // and start 9 it tries 9, 10, 11, 0 and so on. An unacceptable line ends the walk and a
        // new start is drawn. fill has checked that the list is not empty, which the modulo needs.
        for (int k = 0; k < 10; ++k) {
            const QString &line = lines.at((start + k) % n);
            if (!line.contains(Equals))
                continue;
            if (acceptable(translationOf(line), correct, position))
                return line;
            break;
        }
    }
    return {};
}

QString TranslationDrill::wrongFromDictionary(int correct, int position) const
{
    const int n = int(m_dictionary->lineCount());
    if (n == 0)
        return {};
    for (int attempt = 0; attempt < DictionaryAttempts; ++attempt) {
        const int start = random(n);
        for (int k = 0; k < n; ++k) {
            const QString line = m_dictionary->line((start + k) % n);
            if (!line.contains(Equals))
                continue;
            if (acceptable(translationOf(line), correct, position))
                return line;
            break;
        }
    }
    return {};
}

int TranslationDrill::fill(const QString &word)
{
    const int correct = random(Positions);
    m_choice = -1;
    m_revealed = false;
    m_rows.fill(QString());
    m_rowWords.fill(QString());
    m_rowLines.fill(QString());

    const qsizetype index = hasLatinLetter(word) && m_dictionary ? m_dictionary->indexOf(word, false) : -1;
    // The rows are already empty here, so a failed lookup still has to be announced, or the old
    // ones would stay on screen.
    if (index < 0) {
        Q_EMIT rowsChanged();
        return -1;
    }
    // A word whose line gives no translation has no right answer to offer: the grid shows only its
    // heading, as for a word the dictionary lacks.
    const QString line = m_dictionary->line(index);
    if (translationOf(line).trimmed().isEmpty()) {
        Q_EMIT rowsChanged();
        return -1;
    }
    m_rows[correct] = rowPrefix(correct) + translationOf(line);
    m_rowWords[correct] = word;
    m_rowLines[correct] = line;

    // The two lists must be equally long and hold at least three entries. One failed search turns
    // this source off for the remaining rows, which then come from the dictionary.
    bool translatedUsable = m_options[FromTranslatedWords] && m_translated && m_translated->words().size() > 2
        && m_translated->lines().size() > 2 && m_translated->words().size() == m_translated->lines().size();
    for (int p = 0; p < Positions; ++p) {
        if (p == correct)
            continue;
        QString wrong;
        if (translatedUsable) {
            wrong = wrongFromTranslated(correct, p);
            if (wrong.isEmpty())
                translatedUsable = false;
        }
        if (wrong.isEmpty())
            wrong = wrongFromDictionary(correct, p);
        if (wrong.isEmpty())
            continue; // the dictionary has no other translation left: the row stays empty
        m_rows[p] = rowPrefix(p) + translationOf(wrong);
        m_rowWords[p] = wrong.left(wrong.indexOf(Equals));
        m_rowLines[p] = wrong;
    }
    Q_EMIT rowsChanged();
    return correct;
}

void TranslationDrill::fillFor(const QString &word)
{
    // Set before fill, whose rowsChanged makes the grid read the heading with the new word.
    m_drillWord = word;
    m_correct = fill(word);
}

void TranslationDrill::clearRows()
{
    m_rows.fill(QString());
    m_rowWords.fill(QString());
    m_rowLines.fill(QString());
    m_choice = -1;
    m_revealed = false;
    Q_EMIT rowsChanged();
}

void TranslationDrill::reveal()
{
    // Turns "3. кот" into "3. cat=кот"; a second run would put the word in twice, hence the
    // m_revealed test. The callers emit rowsChanged.
    if (m_correct < 0 || m_revealed)
        return;
    m_revealed = true;
    for (int p = 0; p < Positions; ++p) {
        if (!m_rowWords[p].isEmpty())
            m_rows[p] = rowPrefix(p) + m_rowWords[p] + Equals + m_rows[p].mid(3);
    }
}

void TranslationDrill::choose(int position)
{
    if (position < 0 || position >= Positions)
        return;
    if (m_choice < 0) {
        // Set before the signals, so the grid already sees the choice as made; its repaint comes
        // ahead of whatever rightPicked starts.
        m_choice = position;
        const bool right = position == m_correct;
        recordResult(m_drillWord, right);
        reveal();
        Q_EMIT rowsChanged();
        if (right)
            Q_EMIT rightPicked(m_drillWord, m_rowLines[position]);
        return;
    }
    const QString row = m_rows[position];
    const qsizetype eq = row.indexOf(Equals);
    if (eq < 0)
        return;
    // In "3. cat=кот" the "=" is at 6, so three characters from index 3 give "cat".
    const QString word = row.mid(3, eq - 3);
    if (!word.trimmed().isEmpty())
        Q_EMIT rowWordRequested(word);
}

void TranslationDrill::dontKnow()
{
    if (m_choice >= 0)
        return;
    // Any value from 0 up marks the question as answered, so a later pick is not weighed again.
    m_choice = dontKnowPosition(m_correct);
    recordResult(m_drillWord, false);
    reveal();
    Q_EMIT rowsChanged();
}

void TranslationDrill::recordResult(const QString &word, bool right)
{
    if (!m_lists)
        return;
    QStringList errors = m_lists->list(WordLists::TranslationErrors);
    // Speeds take part for a wrong answer with the grid shown, the option on and a timer present;
    // a copy is handed over by pointer and then written back.
    const bool slowest = !right && m_shown && m_options[ErrorsAsSlowest] && m_timer;
    QStringList speeds = slowest ? m_timer->wordSpeeds() : QStringList();
    wordlists::recordTranslationResult(errors, word, right, slowest ? &speeds : nullptr);
    m_lists->setList(WordLists::TranslationErrors, errors);
    if (slowest)
        m_timer->setWordSpeeds(speeds);
}
