/*
 * Splits a block of bytes into line spans and decodes a line only when it is asked for. A span
 * points into the loaded bytes or, with length -1, holds an index into the separate list of
 * changed and added lines; reading, changing and writing all branch on that sign. Edits leave the
 * loaded bytes as they are, and toBytes() joins both kinds in span order.
 */
#include "dictionary/LineBuffer.h"

#include "platform/Cp1251.h"

LineBuffer LineBuffer::fromBytes(QByteArray bytes)
{
    LineBuffer buffer;
    buffer.m_bytes = std::move(bytes);
    const char *data = buffer.m_bytes.constData();
    const qint32 n = qint32(buffer.m_bytes.size());
    qint32 start = 0;
    for (qint32 i = 0; i < n; ++i) {
        if (data[i] != '\r' && data[i] != '\n')
            continue;
        // "ab\r\n\ncd" gives the spans {0, 2}, {4, 0} and {5, 2}. An empty line has length 0, so 0
        // could not serve as the mark for an own line.
        buffer.m_spans.push_back({ start, i - start });
        if (data[i] == '\r' && i + 1 < n && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        buffer.m_spans.push_back({ start, n - start });
    return buffer;
}

LineBuffer LineBuffer::fromLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += cp1251::encode(line) + "\r\n";
    return fromBytes(std::move(bytes));
}

QString LineBuffer::at(qsizetype i) const
{
    if (i < 0 || i >= size())
        return {};
    const Span span = m_spans[size_t(i)];
    if (span.length < 0)
        return m_own.at(span.start);
    return cp1251::decode(QByteArrayView(m_bytes.constData() + span.start, span.length));
}

void LineBuffer::set(qsizetype i, const QString &line)
{
    if (i < 0 || i >= size())
        return;
    Span &span = m_spans[size_t(i)];
    if (span.length < 0) {
        m_own[span.start] = line;
        return;
    }
    // The size is taken before the line is appended, which makes it the index the line will get.
    // Later changes of the same line overwrite that string in place.
    span = { qint32(m_own.size()), -1 };
    m_own.append(line);
}

void LineBuffer::append(const QString &line)
{
    m_spans.push_back({ qint32(m_own.size()), -1 });
    m_own.append(line);
}

// Only the span goes, so the indexes into m_own held by other spans stay valid. Lines after i move
// down by one; an index out of range does nothing.
void LineBuffer::remove(qsizetype i)
{
    // A removed own line stays in m_own until the next load: a handful of strings at most.
    if (i >= 0 && i < size())
        m_spans.erase(m_spans.begin() + i);
}

QByteArray LineBuffer::toBytes() const
{
    QByteArray out;
    out.reserve(m_bytes.size() + 64);
    for (const Span &span : m_spans) {
        if (span.length < 0)
            out += cp1251::encode(m_own.at(span.start));
        else
            out.append(m_bytes.constData() + span.start, span.length);
        out += "\r\n";
    }
    return out;
}
