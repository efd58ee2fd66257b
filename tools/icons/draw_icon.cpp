// Draws the program's icon in the PNG sizes of the hicolor theme, from the same shapes as
// data/desktop/ru.daktilon.Daktilon.svg: a keyboard key with the letter Д and the home-row bump.
//
// usage: dk_draw_icon <output folder>   (writes <size>x<size>/ru.daktilon.Daktilon.png)

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 }) {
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
        const QString dir = QStringLiteral("%1/%2x%2").arg(out).arg(size);
        QDir().mkpath(dir);
        if (!image.save(dir + QStringLiteral("/ru.daktilon.Daktilon.png")))
            return 1;
    }
    return 0;
}
