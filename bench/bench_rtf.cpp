// Reading RTF that is built to be slow: a font table of thousands of fonts, every letter in
// another font. The reading time must stay bounded (well under a second) whatever the file.
//
// Usage: bench_rtf [fonts]
#include "platform/Rtf.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int fonts = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
    for (int i = 0; i < fonts; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
    rtf += "}";
    for (int i = 0; i < fonts; ++i)
        rtf += "\\f" + QByteArray::number(i) + " a";
    rtf += "}";
    QTextDocument doc;
    QElapsedTimer t;
    t.start();
    const bool ok = rtf::read(rtf, &doc);
    std::printf("%d fonts, %lld KB, each letter in its own font: read %s in %.1f ms\n", fonts,
                qint64(rtf.size() / 1024), ok ? "ok" : "FAILED", t.nsecsElapsed() / 1e6);
    return ok ? 0 : 1;
}
