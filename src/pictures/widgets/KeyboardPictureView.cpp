#include "pictures/widgets/KeyboardPictureView.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

// Image1: draws the picture centred, shrunk proportionally when the space is smaller than the
// picture, at its own size otherwise; the panel's colour shows around it.
class KeyboardPictureImage : public QWidget
{
public:
    explicit KeyboardPictureImage(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("Image1"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }

    void setFile(const QString &file)
    {
        m_file = file;
        m_fileSize = QSize();
        m_pixmap = QPixmap();
        update();
    }

protected:
    // The picture is decoded at the size it is drawn (JPEG decodes a reduced picture directly), so a
    // picture shrunk into the panel keeps only its shrunk pixels; a new size decodes it again.
    void paintEvent(QPaintEvent *) override
    {
        if (m_file.isEmpty())
            return;
        if (!m_fileSize.isValid()) {
            QImageReader reader(m_file);
            m_fileSize = reader.size();
            if (!m_fileSize.isValid()) { // a format without its size in a header: read it whole
                m_pixmap = QPixmap::fromImage(reader.read());
                m_fileSize = m_pixmap.size();
            }
        }
        QSize size = m_fileSize;
        if (size.width() > width() || size.height() > height())
            size.scale(this->size(), Qt::KeepAspectRatio);
        if (size.isEmpty())
            return;
        if (m_pixmap.size() != size) {
            QImageReader reader(m_file);
            if (size != m_fileSize)
                reader.setScaledSize(size);
            m_pixmap = QPixmap::fromImage(reader.read());
        }
        if (m_pixmap.isNull())
            return;
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, m_pixmap);
    }

private:
    QString m_file;
    QSize m_fileSize; // from the file's header; invalid until first drawn
    QPixmap m_pixmap;
};

KeyboardPictureView::KeyboardPictureView(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setMinimumHeight(0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_image = new KeyboardPictureImage(this);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("PictureCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    QPalette captionPalette = m_caption->palette();
    captionPalette.setColor(QPalette::WindowText, Qt::red);
    m_caption->setPalette(captionPalette);
    layout->addWidget(m_image, 0, 0);
    layout->addWidget(m_caption, 0, 0);
    setPanelColour(m_colour);
}

bool KeyboardPictureView::showPicture(const QString &file)
{
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        showMissing();
        return false;
    }
    m_file = file;
    m_image->setFile(file);
    m_caption->clear();
    m_image->show();
    return true;
}

void KeyboardPictureView::showMissing()
{
    m_image->hide();
    m_caption->setText(QStringLiteral("Файл не найден"));
}

void KeyboardPictureView::setPanelColour(const QColor &colour)
{
    m_colour = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

int KeyboardPictureView::naturalHeight() const
{
    return m_file.isEmpty() ? 0 : QImageReader(m_file).size().height();
}

bool KeyboardPictureView::pictureVisible() const
{
    return !m_image->isHidden();
}

QString KeyboardPictureView::caption() const
{
    return m_caption->text();
}
