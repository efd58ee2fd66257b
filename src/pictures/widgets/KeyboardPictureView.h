#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QLabel;

// The keyboard picture on its panel colour: centred, scaled down to fit and never enlarged. A missing
// picture leaves the panel showing "Файл не найден" in red. Used under the pages (in the lower panel)
// and as the dialog's preview.
class KeyboardPictureView : public QWidget
{
    Q_OBJECT
public:
    explicit KeyboardPictureView(QWidget *parent = nullptr);

    // Loads the file into the picture and clears the caption; false (and the missing state) when the
    // file does not exist or cannot be read.
    bool showPicture(const QString &file);
    // Hides the picture and shows "Файл не найден"; the colour stays.
    void showMissing();
    void setPanelColour(const QColor &colour);
    QColor panelColour() const { return m_colour; }

    bool pictureVisible() const;
    QString caption() const;
    // The loaded picture's own height; 0 before any picture was loaded.
    int naturalHeight() const { return m_pixmap.height(); }

private:
    QColor m_colour = Qt::black;
    QPixmap m_pixmap;
    QWidget *m_image;
    QLabel *m_caption;
};
