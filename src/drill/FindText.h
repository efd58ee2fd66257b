#pragma once

#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <functional>

class Prompts;
class QTextDocument;

// The two find dialogs' searches: rows of the short dictionary list and the text of a window, with
// their histories of search texts.
namespace findtext {

// The search texts used, newest first, at most 100.
class History
{
public:
    static constexpr int MaxEntries = 100;

    const QStringList &entries() const { return m_entries; }
    void setEntries(const QStringList &entries);
    // A text used again moves to the top; the entry beyond the limit is dropped.
    void add(const QString &text);

private:
    QStringList m_entries;
};

enum class RowMatch { Contains, StartsWith };

// The first row of [from, to) other than skip that holds the pattern (both in lower case), or -1.
int scanRows(const std::function<QString(int)> &row, int from, int to, int skip, const QString &pattern,
    RowMatch match);

// Searching the list: from the selected row (0 when it is the last) to the end, then, when the user
// agrees, from the first row. Returns the row found or -1 after the not-found message. Nothing is
// searched in a list of one row.
int searchRows(const std::function<QString(int)> &row, int rowCount, int selected, const QString &text,
    RowMatch match, Prompts &prompts);

// Searching a window's text after the cursor's selection (or at its caret), to the end; when it
// started later than 0 and found nothing, the user may restart from the beginning. Returns the found
// text selected, or a null cursor after the messages.
QTextCursor searchDocument(QTextDocument *document, const QTextCursor &from, const QString &text,
    bool wholeWord, bool matchCase, Prompts &prompts);

// "Найти далее" with the search text when it is shorter than 50 characters.
QString findNextCaption(const QString &text);

} // namespace findtext
