#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <functional>

// The translated words list: the words translated, most recent first, at most 100, with a twin list
// that holds, row for row, each word's short-translation line (or the word itself when the short
// dictionary lacks it). The translation-choice drill reads the twin.
class TranslatedWords : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int MaxEntries = 100;

    explicit TranslatedWords(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const QStringList &words() const { return m_words; }
    const QStringList &lines() const { return m_lines; }
    QString word(int row) const { return m_words.value(row); }
    QString line(int row) const { return m_lines.value(row); }
    // Both lists as loaded; unequal counts are left for repair().
    void setLists(const QStringList &words, const QStringList &lines);
    bool needsRepair() const { return m_words.size() != m_lines.size(); }
    // Makes the twin again from the words: lineOf(word) or, when empty, the word.
    void repair(const std::function<QString(const QString &)> &lineOf);

    // A word whose card was shown: an entry equal to it (case counts, or not when caseInsensitive) goes
    // to the top; else it is put at the top with its line. Returns the top row (0).
    void record(const QString &word, const QString &line, bool caseInsensitive = false);
    void moveToTop(int row);
    void remove(int row);
    void clear();

    int selectedRow() const { return m_selected; }
    void setSelectedRow(int row);

Q_SIGNALS:
    void selectedRowChanged(int row);

private:
    void changed();

    QStringList m_words;
    QStringList m_lines;
    int m_selected = -1;
};
