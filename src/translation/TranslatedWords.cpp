/*
 * Keeps two parallel string lists behind a Qt list model: the display text comes from the words
 * and the tooltip from the lines. Loaded lists may differ in length until repair() rebuilds the
 * twin, so the methods that move or remove a row touch the twin only where it has that row.
 * Changes of the selection go through setSelectedRow(), which emits its signal only when the
 * number differs from m_selected.
 */
#include "translation/TranslatedWords.h"

TranslatedWords::TranslatedWords(QObject *parent)
    : QAbstractListModel(parent)
{ }

int TranslatedWords::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_words.size());
}

QVariant TranslatedWords::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_words.at(index.row());
    // value() gives an empty string where the twin is shorter than the words.
    if (role == Qt::ToolTipRole)
        return m_lines.value(index.row());
    return {};
}

void TranslatedWords::changed()
{
    beginResetModel();
    endResetModel();
}

void TranslatedWords::setLists(const QStringList &words, const QStringList &lines)
{
    beginResetModel();
    m_words = words;
    m_lines = lines;
    endResetModel();
    setSelectedRow(m_words.isEmpty() ? -1 : 0);
}

void TranslatedWords::repair(const std::function<QString(const QString &)> &lineOf)
{
    QStringList lines;
    lines.reserve(m_words.size());
    for (const QString &word : std::as_const(m_words)) {
        const QString line = lineOf ? lineOf(word) : QString();
        lines.append(line.isEmpty() ? word : line);
    }
    m_lines = lines;
    changed();
}

void TranslatedWords::record(const QString &word, const QString &line, bool caseInsensitive)
{
    int found = -1;
    int first = -1;
    for (int i = 0; i < m_words.size() && first < 0; ++i)
        if (QString::compare(m_words.at(i), word, Qt::CaseInsensitive) == 0)
            first = i;
    if (first >= 0) {
        if (caseInsensitive) {
            found = first;
        } else {
            // Walk down over the entries equal without regard to case until one is the word itself.
            for (int i = first; i < m_words.size(); ++i) {
                // Only neighbouring case variants are walked over: with Run, run, go in the list,
                // recording run gives first 0 and found 1.
                if (QString::compare(m_words.at(i), word, Qt::CaseInsensitive) != 0)
                    break;
                if (m_words.at(i) == word) {
                    found = i;
                    break;
                }
            }
        }
    }
    beginResetModel();
    if (found >= 0) {
        // A known word keeps its stored line; the line argument is used only for a new entry.
        m_words.move(found, 0);
        if (found < m_lines.size())
            m_lines.move(found, 0);
    } else {
        m_words.prepend(word);
        m_lines.prepend(line.isEmpty() ? word : line);
    }
    while (m_words.size() > MaxEntries)
        m_words.removeLast();
    while (m_lines.size() > MaxEntries)
        m_lines.removeLast();
    endResetModel();
    // Row 0 may hold another word now. Without this reset, setSelectedRow(0) would return early
    // when row 0 was selected before, and no signal would go out.
    m_selected = -1;
    setSelectedRow(0);
}

void TranslatedWords::moveToTop(int row)
{
    if (row <= 0 || row >= m_words.size())
        return;
    beginResetModel();
    m_words.move(row, 0);
    if (row < m_lines.size())
        m_lines.move(row, 0);
    endResetModel();
    m_selected = -1;
    setSelectedRow(0);
}

void TranslatedWords::remove(int row)
{
    if (row < 0 || row >= m_words.size())
        return;
    beginRemoveRows({}, row, row);
    m_words.removeAt(row);
    if (row < m_lines.size())
        m_lines.removeAt(row);
    endRemoveRows();
    // The row that slides into the gap is selected, or else the new last one: removing row 2 of 3
    // gives min(2, 1) = 1.
    const int selected = std::min(row, int(m_words.size()) - 1);
    m_selected = -1;
    setSelectedRow(selected);
}

void TranslatedWords::clear()
{
    beginResetModel();
    m_words.clear();
    m_lines.clear();
    endResetModel();
    setSelectedRow(-1);
}

void TranslatedWords::setSelectedRow(int row)
{
    // A row past the end counts as no selection.
    if (row >= m_words.size())
        row = -1;
    if (row == m_selected)
        return;
    m_selected = row;
    Q_EMIT selectedRowChanged(row);
}
