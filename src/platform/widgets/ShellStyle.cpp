#include "platform/widgets/ShellStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

namespace {

// One of Qt's own icon files and the size of its picture.
struct IconFile
{
    const char *name;
    QSize size;
};

// A standard icon made of Qt's own PNG files, read when the icon is first drawn, and only in the
// size drawn. Qt's own icons read every file at once, and their reader asks every image plugin
// installed whether it can read the file before it tries its built-in PNG reader: the tool bar's
// extension button alone, usually never shown, cost a millisecond on the way to the first window.
class StyleFileIconEngine : public QIconEngine
{
public:
    explicit StyleFileIconEngine(QList<IconFile> files)
        : m_files(std::move(files))
        , m_pixmaps(m_files.size())
    {
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return fitted(m_files[pick(size)].size, size);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const qsizetype i = pick(size);
        if (m_pixmaps[i].isNull()) {
            QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1.png")
                                    .arg(QLatin1String(m_files[i].name)),
                "png");
            reader.setAutoDetectImageFormat(false);
            m_pixmaps[i] = QPixmap::fromImage(reader.read());
        }
        QPixmap result = m_pixmaps[i];
        const QSize wanted = fitted(result.size(), size);
        if (!result.isNull() && result.size() != wanted)
            result = result.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && !result.isNull()) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            result = QApplication::style()->generatedIconPixmap(mode, result, &option);
        }
        return result;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap picture = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        if (picture.isNull())
            return;
        picture.setDevicePixelRatio(ratio);
        QRect target(QPoint(), (QSizeF(picture.size()) / ratio).toSize());
        target.moveCenter(rect.center());
        painter->drawPixmap(target, picture);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const IconFile &file : m_files)
            sizes.append(file.size);
        return sizes;
    }

    QIconEngine *clone() const override { return new StyleFileIconEngine(*this); }
    QString key() const override { return QStringLiteral("StyleFileIconEngine"); }

private:
    // The picture's size shrunk to fit into the space, never enlarged.
    static QSize fitted(QSize picture, const QSize &space)
    {
        if (picture.width() > space.width() || picture.height() > space.height())
            picture.scale(space, Qt::KeepAspectRatio);
        return picture;
    }

    // The smallest file that fills the space, else the largest.
    qsizetype pick(const QSize &space) const
    {
        qsizetype best = m_files.size() - 1;
        for (qsizetype i = m_files.size() - 1; i >= 0; --i) {
            if (m_files[i].size.width() >= space.width() || m_files[i].size.height() >= space.height())
                best = i;
        }
        return best;
    }

    QList<IconFile> m_files; // from the smallest
    QList<QPixmap> m_pixmaps;
};

} // namespace

QIcon ShellStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    QList<IconFile> files;
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        if (option && option->direction == Qt::RightToLeft)
            files = { { "toolbar-ext-h-rtl-8", { 8, 5 } }, { "toolbar-ext-h-rtl-16", { 16, 10 } },
                { "toolbar-ext-h-rtl-32", { 32, 20 } } };
        else
            files = { { "toolbar-ext-h-8", { 8, 5 } }, { "toolbar-ext-h-16", { 16, 10 } },
                { "toolbar-ext-h-32", { 32, 20 } } };
        break;
    case SP_ToolBarVerticalExtensionButton:
        files = { { "toolbar-ext-v-5", { 5, 8 } }, { "toolbar-ext-v-10", { 10, 16 } },
            { "toolbar-ext-v-20", { 20, 32 } } };
        break;
    case SP_BrowserReload:
        files = { { "refresh-24", { 24, 24 } }, { "refresh-32", { 32, 32 } } };
        break;
    case SP_FileDialogDetailedView:
        files = { { "viewdetailed-16", { 16, 16 } }, { "viewdetailed-32", { 32, 32 } },
            { "viewdetailed-128", { 128, 128 } } };
        break;
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    return QIcon(new StyleFileIconEngine(std::move(files)));
}
