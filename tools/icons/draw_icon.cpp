// Draws the program's icon in the PNG sizes of the hicolor theme, from the same shapes as
// data/desktop/ru.daktilon.Daktilon.svg: a keyboard key with the letter Д and the home-row bump.
// The small sizes also go into a header as plain pixels for the window icon: the program then
// decodes no image on its way to the first window.
//
// usage: dk_draw_icon <output folder> [<pixels header>]
//        (writes <size>x<size>/ru.daktilon.Daktilon.png)

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

QImage draw(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 256.0, size / 256.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x3b, 0x5c));
    p.drawRoundedRect(QRectF(16, 24, 224, 216), 36, 36);
    p.setBrush(QColor(0x3d, 0x6f, 0xa6));
    p.drawRoundedRect(QRectF(32, 32, 192, 176), 28, 28);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(128);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(32, 32, 192, 176), Qt::AlignCenter, QStringLiteral("Д"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd3, 0x4d));
    p.drawRoundedRect(QRectF(100, 184, 56, 10), 5, 5);
    p.end();
    return image;
}

// programIconPixels[]: for each size, the size and then its pixels row by row (ARGB32,
// premultiplied); a size of 0 ends the list.
bool writePixels(const QString &path)
{
    QByteArray text = "// Made by tools/icons/draw_icon.cpp.\n#pragma once\n\n"
                      "inline constexpr unsigned int programIconPixels[] = {\n";
    for (const int size : { 16, 24, 32, 48, 64 }) {
        const QImage image = draw(size);
        text += "    " + QByteArray::number(size) + ",\n";
        for (int y = 0; y < size; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            text += "    ";
            for (int x = 0; x < size; ++x)
                text += "0x" + QByteArray::number(row[x], 16) + ",";
            text += "\n";
        }
    }
    text += "    0,\n};\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 }) {
        const QString dir = QStringLiteral("%1/%2x%2").arg(out).arg(size);
        QDir().mkpath(dir);
        if (!draw(size).save(dir + QStringLiteral("/ru.daktilon.Daktilon.png")))
            return 1;
    }
    if (argc == 3 && !writePixels(QString::fromLocal8Bit(argv[2])))
        return 1;
    return 0;
}
