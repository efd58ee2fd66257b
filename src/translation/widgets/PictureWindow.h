#pragma once

#include "dictionary/ShortLine.h"

#include <QPoint>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The picture window of short translations (TFormPanelPer): always on top, without a title bar and
// dragged by its picture area; it shows a short-translation line's translation, picture and
// associations. The top area is 39 pixels high without a picture and 270 with one.
class PictureWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TopWithout = 39;
    static constexpr int TopWith = 270;

    explicit PictureWindow(QWidget *parent = nullptr);

    // Fills the text and the picture (imagePath empty or missing: no picture), growing or shrinking
    // the window by the difference of the top area, upwards.
    void fill(const shortline::PictureView &view, const QString &imagePath);
    bool hasPicture() const;
    int topHeight() const;
    QPlainTextEdit *text() const { return m_text; }
    QCheckBox *dontShowBox() const { return m_dontShow; }
    QCheckBox *hideOnBlankBox() const { return m_hideOnBlank; }
    QAction *dontShowAction() const { return m_dontShowAction; }
    QAction *moveAsideAction() const { return m_moveAside; }

    // Shows without taking the focus from the window that has it.
    void showInactive();


Q_SIGNALS:
    // "Не показывать больше": the option that shows the window is turned off.
    void dontShowAgain();
    void fontRequested();
    void colourRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *m_top;
    QLabel *m_image;
    QPlainTextEdit *m_text;
    QPushButton *m_close;
    QCheckBox *m_dontShow;
    QCheckBox *m_hideOnBlank;
    QAction *m_dontShowAction;
    QAction *m_moveAside;
    QPoint m_dragFrom;
};
