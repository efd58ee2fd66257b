#pragma once

#include <QColor>
#include <QWidget>

class KeyboardPictureImage;
class QLabel;

// The keyboard picture on its panel colour: centred, scaled down to fit and never enlarged. A missing
// picture leaves the panel showing "Файл не найден" in red. Used under the pages (in the lower panel)
// and as the dialog's preview.
class KeyboardPictureView : public QWidget
{
    Q_OBJECT
public:
    explicit KeyboardPictureView(QWidget *parent = nullptr);

    // Puts the file into the picture and clears the caption; false (and the missing state) when the
    // file does not exist. The picture is decoded when first drawn, so loading the settings at start
    // costs no more than a look at the file.
    bool showPicture(const QString &file);
    // Hides the picture and shows "Файл не найден"; the colour stays.
    void showMissing();
    void setPanelColour(const QColor &colour);
    QColor panelColour() const { return m_colour; }

    bool pictureVisible() const;
    QString caption() const;
    // The picture's own height, from its header; 0 before any picture was put in.
    int naturalHeight() const;
    QString file() const { return m_file; }

private:
    QColor m_colour = Qt::black;
    QString m_file;
    KeyboardPictureImage *m_image;
    QLabel *m_caption;
};
