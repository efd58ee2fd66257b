/*
 * Serves the lines of a text file one by one, at random or in sequence, and remembers a position
 * per file name; two free functions search a list and turn a line number into an index. load()
 * fills m_lines, and m_index marks the current line, which the picking methods move and
 * replaceCurrentLine() edits. next() joins these steps for an exercise and reads a file only when
 * fewer than two lines are held. When no line with text is found, the picking methods fall back on
 * placeholder().
 */
#include "lines/LineExercise.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace {

bool hasText(const QString &line)
{
    return !line.trimmed().isEmpty();
}

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

} // namespace

LineExercise::LineExercise(QObject *parent)
    : QObject(parent)
    , m_random(QRandomGenerator::global())
{ }

// A failed read empties the list, so lines of the previous file can't be served under the new
// name. m_index is left as it was; the methods that use it check its range first.
bool LineExercise::load(const QString &path)
{
    linefile::Lines read = linefile::read(path);
    if (read.status != textfiles::ReadStatus::Ok) {
        m_lines.clear();
        return false;
    }
    m_lines = std::move(read.lines);
    return true;
}

int LineExercise::firstWithText(int from) const
{
    for (int i = qMax(0, from); i < m_lines.size(); ++i) {
        if (hasText(m_lines[i]))
            return i;
    }
    return -1;
}

QString LineExercise::randomLine()
{
    if (m_lines.isEmpty()) {
        m_index = 0;
        return placeholder();
    }
    // The number of draws is limited so that a file of blank lines can't hold the loop forever.
    // When all draws fail, m_index keeps its old value.
    for (int draw = 0; draw < RandomDraws; ++draw) {
        const int i = int(m_random->bounded(qint64(m_lines.size())));
        if (hasText(m_lines[i])) {
            m_index = i;
            return m_lines[i];
        }
    }
    return placeholder();
}

// Unlike randomLine() this accepts a blank line; an empty list gives index 0 and, through value(),
// an empty string.
QString LineExercise::anyRandomLine()
{
    m_index = m_lines.isEmpty() ? 0 : int(m_random->bounded(qint64(m_lines.size())));
    return m_lines.value(m_index);
}

QString LineExercise::firstLine()
{
    const int i = firstWithText(0);
    if (i < 0) {
        m_index = 0;
        return placeholder();
    }
    m_index = i;
    return m_lines[i];
}

QString LineExercise::nextLine()
{
    if (m_lines.isEmpty()) {
        m_index = 0;
        return placeholder();
    }
    // Wraps at the end: from index 4 of 5 lines it goes to 0.
    int i = m_index + 1;
    if (i < 0 || i >= m_lines.size())
        i = 0;
    if (!hasText(m_lines[i])) {
        // Looks for text below the blank line first and then from the top. If the whole list is
        // blank, m_index still moves on to i.
        int found = firstWithText(i + 1);
        if (found < 0)
            found = firstWithText(0);
        if (found < 0) {
            m_index = i;
            return placeholder();
        }
        i = found;
    }
    m_index = i;
    return m_lines[i];
}

QString LineExercise::lineAtIndexOrFirst()
{
    if (m_index < 0 || m_index >= m_lines.size())
        m_index = 0;
    // value() gives an empty string for an empty list, so that case also ends in firstLine() and
    // its placeholder.
    if (hasText(m_lines.value(m_index)))
        return m_lines[m_index];
    return firstLine();
}

// Gives the next line and the file to record for it; nullopt means that the file could not be
// read.
std::optional<LineExercise::Next> LineExercise::next(
    int exercise, const QString &currentFile, const QString &phraseFile)
{
    Next result;
    result.file = currentFile;
    const bool randomOrder = exercise != 100;
    // With two or more lines held neither path is opened, so a caller that changes the file has to
    // load it beforehand.
    if (m_lines.size() >= 2) {
        result.line = randomOrder ? randomLine() : nextLine();
        return result;
    }
    QString path = currentFile;
    // Exercise 98 reads the phrase file but still reports currentFile. The others turn to the
    // phrase file only when there is no current one, and then report it.
    if (exercise == 98) {
        path = phraseFile;
    } else if (currentFile.isEmpty()) {
        path = phraseFile;
        result.file = phraseFile;
    }
    if (!load(path))
        return std::nullopt;
    // In sequence, the phrase file resumes at m_index itself, while another file goes on to the
    // line after it.
    if (randomOrder)
        result.line = randomLine();
    else if (QFileInfo(path) == QFileInfo(phraseFile))
        result.line = lineAtIndexOrFirst();
    else
        result.line = nextLine();
    return result;
}

void LineExercise::setLastFile(int exercise, const QString &path)
{
    if (exercise == 99)
        m_lastFile99 = path;
    else if (exercise == 100)
        m_lastFile100 = path;
}

// Keeps one entry per file name, folder left out: index 7 of "texts/a.txt" becomes "a.txt=7". The
// '=' belongs to the prefix so that a name can't match a longer one that begins with it.
void LineExercise::remember(const QString &path, int index)
{
    const QString prefix = fileNameOf(path) + QLatin1Char('=');
    const QString entry = prefix + QString::number(index);
    for (QString &e : m_remembered) {
        if (e.startsWith(prefix)) {
            e = entry;
            return;
        }
    }
    m_remembered.append(entry);
}

QString LineExercise::rememberedValue(const QString &path) const
{
    const QString prefix = fileNameOf(path) + QLatin1Char('=');
    for (const QString &e : m_remembered) {
        if (e.startsWith(prefix))
            return e.sliced(prefix.size());
    }
    return {};
}

// Turns what rememberedValue() returned into an index that is valid for the file as it is now.
// Empty text is no number and gives nullopt; so does "5" for 5 lines, whose indexes end at 4.
std::optional<int> LineExercise::rememberedIndex(const QString &value, int lineCount)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok || n < 0 || n >= lineCount)
        return std::nullopt;
    return n;
}

// Puts the entered text in place of the current line and returns its first line with text. Without
// a valid m_index or any such line it gives nullopt and leaves m_lines alone.
std::optional<QString> LineExercise::replaceCurrentLine(const QString &inputText)
{
    if (m_index < 0 || m_index >= m_lines.size())
        return std::nullopt;
    // A window's text may end its lines with the document's own breaks too.
    QString text = inputText;
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
    QStringList taken;
    for (const QString &line : textfiles::splitLines(text)) {
        if (hasText(line))
            taken.append(line);
    }
    if (taken.isEmpty())
        return std::nullopt;
    m_lines[m_index] = taken.first();
    for (int i = 1; i < taken.size(); ++i)
        m_lines.insert(m_index + i, taken[i]);
    return taken.first();
}

// Searches from beside the selected row to the end of the list in the chosen direction, then calls
// askWrap, which must be set, before going on from the other end. Returns -1 for no match, a
// refused wrap, an empty text or an empty list.
int searchLines(const QStringList &lines, const QString &text, int selected, bool up, bool caseSensitive,
    const std::function<bool()> &askWrap)
{
    const int count = int(lines.size());
    if (text.isEmpty() || count == 0)
        return -1;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto matches = [&](int i) {
        return caseSensitive ? lines[i].contains(text, cs) : lines[i].toLower().contains(text.toLower());
    };
    if (!up) {
        const int start = selected >= count - 1 ? 1 : qMax(0, selected + 1);
        for (int i = start; i < count; ++i) {
            if (matches(i))
                return i;
        }
        if (!askWrap())
            return -1;
        // Covers just the rows the first pass left out: with row 3 of 10 selected it tried 4 to 9,
        // and now 0 to 3 follow, the selected row included.
        for (int i = 0; i < qMin(start, count); ++i) {
            if (matches(i))
                return i;
        }
        return -1;
    }
    const int start = selected <= 0 ? count - 2 : qMin(selected - 1, count - 1);
    for (int i = start; i >= 0; --i) {
        if (matches(i))
            return i;
    }
    if (!askWrap())
        return -1;
    for (int i = count - 1; i > start; --i) {
        if (matches(i))
            return i;
    }
    return -1;
}

// Turns a number counted from 1 into an index and pulls it into range: of 10 lines, 0 gives index
// 0 and 12 gives 9. An empty list returns early because qBound needs its lower bound not to exceed
// the upper.
int lineOfNumber(int number, int count)
{
    if (count <= 0)
        return 0;
    return qBound(1, number, count) - 1;
}
