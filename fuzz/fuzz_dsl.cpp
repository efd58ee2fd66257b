// The dictionary text: a card read from any bytes at any position, and rendered with and without
// examples.
#include "FuzzInput.h"

#include "dictionary/CardReader.h"
#include "dictionary/CardRenderer.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first four bytes choose the position, the rest is the file.
    if (size < 4)
        return 0;
    qint32 position;
    std::memcpy(&position, data, 4);
    const QString path = fuzz::writeFile(QStringLiteral("dict.dsl"), fuzz::view(data + 4, size - 4));
    for (const qint64 at : { qint64(0), qint64(position) }) {
        const QString card = cardreader::read(path, at);
        for (const bool withExamples : { false, true }) {
            QTextDocument doc;
            QTextCursor cursor(&doc);
            cardrenderer::render(card, cursor, withExamples);
        }
    }
    return 0;
}
