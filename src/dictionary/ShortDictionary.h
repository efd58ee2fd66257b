#pragma once

#include "dictionary/LineBuffer.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

// The short-translation dictionary's two parallel lists: the words as written and their translation
// lines ("word=перевод, перевод [picture] association; more"). Its word list also serves the look-up
// as the list of base forms. Row i of one list always belongs to row i of the other.
//
// Both lists are kept as their files' bytes (LineBuffer). Words are found through one array of row
// numbers sorted by the word without regard to case (rows of equal words in their own order); the
// array can be made off the user-interface thread (sortedRows()).
//
// The rows as shipped cannot be deleted; the rows after them were added by the user.
class ShortDictionary : public QObject
{
    Q_OBJECT
public:
    explicit ShortDictionary(QObject *parent = nullptr);

    // Called once, before the lists are first read or changed, unless they were set before: the
    // files are read at their first use or by a load started earlier, never on the way to the
    // first window.
    void setLoader(std::function<void()> loader)
    {
        if (!m_listsSet)
            m_loader = std::move(loader);
    }
    // The lists are here: reading them does not call the loader.
    bool listsReady() const { return !m_loader; }

    // rows: sortedRows(words) when it was made already, else it is made here. shippedRows < 0: every
    // row loaded counts as shipped.
    void setBuffers(
        LineBuffer words, LineBuffer lines, std::vector<qint32> rows = {}, qsizetype shippedRows = -1);
    void setLists(const QStringList &words, const QStringList &lines, qsizetype shippedRows = -1);
    static std::vector<qint32> sortedRows(const LineBuffer &words);

    qsizetype wordCount() const
    {
        ensureLoaded();
        return m_words.size();
    }
    qsizetype lineCount() const
    {
        ensureLoaded();
        return m_lines.size();
    }
    // Line i, empty when i is out of range.
    QString word(qsizetype i) const
    {
        ensureLoaded();
        return m_words.at(i);
    }
    QString line(qsizetype i) const
    {
        ensureLoaded();
        return m_lines.at(i);
    }

    // The word's row, selected: the first row equal to the word without regard to case; respecting
    // case, a later row of the same word written exactly as asked ("Bill") or in lower case
    // ("bill", "BILL") is preferred. -1 when the word is absent; the selection then stays.
    qsizetype findShortTranslation(const QString &word, bool respectCase);
    // Only looks: the first row equal to word (exactly when respectCase), or -1.
    qsizetype indexOf(const QString &word, bool respectCase) const;
    // The first row whose line's word part (before "=") equals word without regard to case.
    qsizetype indexOfLineWord(const QString &word) const;

    qsizetype selectedRow() const { return m_selected; }
    void selectRow(qsizetype row);
    // The short-translation line: the selected row's line.
    QString selectedLine() const { return line(m_selected); }

    // Editing. Every change marks the lists as changed until they are saved.
    qsizetype shippedRows() const
    {
        ensureLoaded();
        return m_shipped;
    }
    bool canRemove(qsizetype row) const { return row >= m_shipped && row < wordCount(); }
    void setLine(qsizetype row, const QString &line);
    // A new row at the end; returns it.
    qsizetype append(const QString &word, const QString &line);
    // Only a row added by the user; the selection stays on the same index (the previous one when the
    // last row went).
    bool remove(qsizetype row);
    bool isModified() const { return m_modified; }
    // Writes both files of the Dic folder (dicFolder ends with '/').
    bool save(const QString &dicFolder, QString *error = nullptr);

Q_SIGNALS:
    void listsChanged();
    void rowSelected(qsizetype row);
    void lineChanged(qsizetype row);
    void rowAboutToBeInserted(qsizetype row);
    void rowInserted(qsizetype row);
    void rowAboutToBeRemoved(qsizetype row);
    void rowRemoved(qsizetype row);
    void modifiedChanged(bool modified);

private:
    void ensureLoaded() const
    {
        if (m_loader)
            runLoader();
    }
    void runLoader() const;
    void setModified(bool modified);
    // The sorted rows of the words equal to word without regard to case.
    std::pair<std::vector<qint32>::const_iterator, std::vector<qint32>::const_iterator> equalRange(
        const QString &word) const;

    mutable std::function<void()> m_loader;
    LineBuffer m_words;
    LineBuffer m_lines;
    std::vector<qint32> m_rows;
    qsizetype m_shipped = 0;
    qsizetype m_selected = -1;
    bool m_modified = false;
    bool m_listsSet = false;
};
