#pragma once

#include <QObject>
#include <QStringList>
#include <vector>

// The short-translation dictionary's two parallel lists: the words as written and their translation
// lines ("word=перевод, перевод; ещё"). Its word list also serves the look-up as the list of base forms.
//
// Words are found through one array of row numbers sorted by the word without regard to case (rows
// of equal words in their own order), a few hundred kilobytes instead of hash tables over 46 000
// strings; the array can be made off the user-interface thread (sortedRows()).
class ShortDictionary : public QObject
{
    Q_OBJECT
public:
    explicit ShortDictionary(QObject *parent = nullptr);

    // rows: sortedRows(words) when it was made already, else it is made here.
    void setLists(QStringList words, QStringList lines, std::vector<qint32> rows = {});
    static std::vector<qint32> sortedRows(const QStringList &words);

    qsizetype wordCount() const { return m_words.size(); }
    qsizetype lineCount() const { return m_lines.size(); }
    // Line i, empty when i is out of range.
    QString word(qsizetype i) const { return i >= 0 && i < m_words.size() ? m_words.at(i) : QString(); }
    QString line(qsizetype i) const { return i >= 0 && i < m_lines.size() ? m_lines.at(i) : QString(); }

    // The first row whose word equals word (with or without regard to case), or -1; a found row
    // becomes the selected row.
    qsizetype findShortTranslation(const QString &word, bool respectCase);
    // Only looks: the selection stays.
    qsizetype indexOf(const QString &word, bool respectCase) const;
    qsizetype selectedRow() const { return m_selected; }

Q_SIGNALS:
    void listsChanged();
    void rowSelected(qsizetype row);

private:
    QStringList m_words;
    QStringList m_lines;
    std::vector<qint32> m_rows;
    qsizetype m_selected = -1;
};
