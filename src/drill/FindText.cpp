/*
 * Searches list rows and window text for the find dialogs and keeps their search histories. Both
 * searches go from the present place to the end and may then ask to start again from the top.
 * Messages go through Prompts, and the caller gets just the place found.
 */
#include "drill/FindText.h"

#include "platform/Prompts.h"

#include <QTextDocument>

namespace findtext {

namespace {

QString notFound(const QString &text)
{
    return QStringLiteral("Текст \"") + text + QStringLiteral("\" не найден.");
}

} // namespace

void History::setEntries(const QStringList &entries)
{
    m_entries = entries.mid(0, MaxEntries);
}

void History::add(const QString &text)
{
    // Removing first keeps one copy: with 100 entries, a repeated text leaves 100, while a new one
    // makes 101 and the oldest goes. The comparison is case-sensitive.
    m_entries.removeAll(text);
    m_entries.prepend(text);
    while (m_entries.size() > MaxEntries)
        m_entries.removeLast();
}

int scanRows(const std::function<QString(int)> &row, int from, int to, int skip, const QString &pattern,
    RowMatch match)
{
    const QString p = pattern.toLower();
    for (int i = from; i < to; ++i) {
        if (i == skip)
            continue;
        const QString r = row(i).toLower();
        // An empty pattern fits any row, so the first one not skipped is returned.
        if (match == RowMatch::StartsWith ? r.startsWith(p) : r.contains(p))
            return i;
    }
    return -1;
}

int searchRows(const std::function<QString(int)> &row, int rowCount, int selected, const QString &text,
    RowMatch match, Prompts &prompts)
{
    if (rowCount <= 1)
        return -1;
    const int start = selected < 0 || selected >= rowCount - 1 ? 0 : selected;
    // With 10 rows and row 3 selected, this pass tests rows 4 to 9, and the one after the question
    // rows 0 to 2.
    int found = scanRows(row, start, rowCount, start, text, match);
    if (found >= 0)
        return found;
    if (start > 0 && prompts.question(QStringLiteral("Внимание"), QStringLiteral("Начать поиск с начала?"))) {
        found = scanRows(row, 0, start, start, text, match);
        if (found >= 0)
            return found;
    }
    prompts.information(QStringLiteral("Внимание!"), notFound(text));
    return -1;
}

QTextCursor searchDocument(QTextDocument *document, const QTextCursor &from, const QString &text,
    bool wholeWord, bool matchCase, Prompts &prompts)
{
    QTextDocument::FindFlags flags;
    if (wholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    // The end of the selection rather than the caret: the caret may stand at the selection's
    // start, and the same match would be found again.
    const int start = from.hasSelection() ? from.selectionEnd() : from.position();
    QTextCursor found = document->find(text, start, flags);
    if (!found.isNull())
        return found;
    if (start > 0
        && prompts.question(
            QStringLiteral("Внимание"), notFound(text) + QStringLiteral(" Начать поиск с начала?"))) {
        // This pass covers the whole text, so it can return the match that is already selected.
        found = document->find(text, 0, flags);
        if (!found.isNull())
            return found;
    } else if (start > 0) {
        // The question has already said that the text was not found, so a refusal needs no second
        // message.
        return {};
    }
    prompts.information(QStringLiteral("Внимание!"), notFound(text));
    return {};
}

QString findNextCaption(const QString &text)
{
    if (text.size() < 50)
        return QStringLiteral("Найти далее \"") + text + QStringLiteral("\"");
    return QStringLiteral("Найти далее");
}

} // namespace findtext
