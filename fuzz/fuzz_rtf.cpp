// The RTF reader (saved windows, descriptions, cards): any bytes read without harm, and what was
// read writes and reads again.
#include "FuzzInput.h"

#include "platform/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument doc;
    if (!rtf::read(fuzz::view(data, size), &doc))
        return 0;
    const QByteArray written = rtf::write(doc);
    QTextDocument again;
    if (!rtf::read(written, &again))
        __builtin_trap();
    return 0;
}
