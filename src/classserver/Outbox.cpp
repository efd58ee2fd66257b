/*
 * Keeps the waiting results in memory and in the file together: load() sorts the lines into
 * results and unread lines, and add() and remove() change the memory first, then have write() put
 * the whole file out anew.
 */
#include "classserver/Outbox.h"

#include "platform/TextFiles.h"

namespace classserver {

Outbox::Outbox(QString path)
    : m_path(std::move(path))
{ }

bool Outbox::load(QString *error)
{
    m_results.clear();
    m_unreadLines.clear();
    // Set again at each load, so a file that has become readable can be written once more.
    m_writable = true;
    const textfiles::Lines file = textfiles::readLines(m_path);
    if (file.status == textfiles::ReadStatus::Missing)
        return true;
    if (file.status == textfiles::ReadStatus::Unreadable) {
        m_writable = false;
        if (error)
            *error = file.error;
        return false;
    }
    for (const QString &line : file.lines) {
        if (line.isEmpty())
            continue;
        if (std::optional<SentResult> result = parseOutboxLine(line))
            m_results.append(*result);
        else
            m_unreadLines.append(line);
    }
    return true;
}

bool Outbox::add(const SentResult &result, QString *error)
{
    m_results.append(result);
    return write(error);
}

bool Outbox::remove(const QSet<QUuid> &ids, QString *error)
{
    const qsizetype removed
        = m_results.removeIf([&ids](const SentResult &r) { return ids.contains(r.id); });
    // With nothing taken out the file is left alone, and the call succeeds even when the file may
    // not be written.
    return removed == 0 || write(error);
}

bool Outbox::write(QString *error)
{
    if (!m_writable) {
        if (error)
            *error = QStringLiteral("файл %1 не читается, и он не перезаписывается").arg(m_path);
        return false;
    }
    // The unread lines go first, so they may change place in the file but are not lost.
    QStringList lines = m_unreadLines;
    for (const SentResult &r : m_results)
        lines.append(outboxLine(r));
    return textfiles::writeLines(m_path, lines, error);
}

} // namespace classserver
