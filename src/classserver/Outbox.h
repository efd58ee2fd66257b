#pragma once

#include "classserver/SentResult.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace classserver {

// The results of one pupil that the class server has not accepted yet: the file "outbox.txt" in
// the pupil's folder, written again (atomically) at every change, so a result finished while the
// server is away, or when the program ends before it went, is sent later. A line that cannot be
// read stays in the file as it is and is never sent; a file that cannot be read is never written
// over.
class Outbox
{
public:
    static QString fileName() { return QStringLiteral("outbox.txt"); }

    explicit Outbox(QString path = {});
    const QString &path() const { return m_path; }

    // A missing file is an empty outbox.
    bool load(QString *error = nullptr);
    // The result is kept in memory even when the file cannot be written (then false).
    bool add(const SentResult &result, QString *error = nullptr);
    // Takes out the results the server accepted.
    bool remove(const QSet<QUuid> &ids, QString *error = nullptr);

    const QList<SentResult> &results() const { return m_results; }
    qsizetype size() const { return m_results.size(); }

private:
    bool write(QString *error);

    QString m_path;
    QList<SentResult> m_results;
    QStringList m_unreadLines;
    bool m_writable = true;
};

} // namespace classserver
