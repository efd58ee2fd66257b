#include "platform/Rtf.h"

#include "platform/TextFiles.h"

#include <QFile>

namespace rtf {

bool isRtf(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

bool readFile(const QString &path, QTextDocument *doc, QString *error)
{
    QFile file(path);
    if (!file.exists()) {
        if (error)
            *error = QStringLiteral("file not found");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > kMaxBytes) {
        if (error)
            *error = QStringLiteral("too large");
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return read(bytes, doc, error);
}

bool writeFile(const QString &path, const QTextDocument &doc, QString *error)
{
    // The same careful write as the list files: the folder checked, unbuffered so that a short
    // write shows, the path named in the message.
    return textfiles::writeBytes(path, write(doc), error);
}

} // namespace rtf
