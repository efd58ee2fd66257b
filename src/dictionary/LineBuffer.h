#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The lines of a Windows-1251 text file kept as the file's own bytes with the span of each line,
// decoded only when a line is asked for: tens of thousands of short lines cost about the size of
// the file instead of one QString each. Lines changed or added in memory are kept apart.
class LineBuffer
{
public:
    LineBuffer() = default;
    // Lines end at CR LF, LF or a lone CR; a final line break does not add an empty last line.
    static LineBuffer fromBytes(QByteArray bytes);
    static LineBuffer fromLines(const QStringList &lines);

    qsizetype size() const { return qsizetype(m_spans.size()); }
    QString at(qsizetype i) const;
    void set(qsizetype i, const QString &line);
    void append(const QString &line);
    void remove(qsizetype i);

    // The file's bytes: every line ended by CR LF.
    QByteArray toBytes() const;

private:
    struct Span
    {
        qint32 start; // into m_bytes, or into m_own when length is -1
        qint32 length;
    };
    QByteArray m_bytes;
    std::vector<Span> m_spans;
    QStringList m_own;
};
