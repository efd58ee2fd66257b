#pragma once

#include "frame/widgets/Module.h"

#include <QIcon>
#include <QObject>

class AppContext;
class KeyboardPictureState;
class KeyboardPictureView;
class PictureCatalogue;
class PicturesDialog;
class QAction;
class QMenu;

// The keyboard pictures: the picture in the lower panel, its four commands (F9–F12), the size
// commands of its context menu, the catalogue dialog TForm2 and the KLAV settings.
class PicturesModule : public QObject, public Module
{
    Q_OBJECT
public:
    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;

    // ActionHSKL: shows the picture in the lower panel, or hides it.
    void toggleKeyboard();
    void showPrevious();
    void showNext();
    // ActionRSL: the catalogue dialog, modal.
    void openDialog();
    // A size command: the lower panel at this share of the picture's own height.
    void sizeToPicture(int percent);

    PicturesDialog *dialog() const { return m_dialog; }
    KeyboardPictureView *view() const { return m_view; }

private:
    bool pictureHidden() const;
    void showSelectedEntry();
    void chooseEntry(int number);
    void setPictureActive(bool active);
    void updateStepActions();
    void setShownIcon(bool shown);
    void yieldToTranslationPanel();
    void lowerPanelResized(int height, bool byUser);
    void pageShown();
    void applyShowSetting();
    void withdrawPicture();
    bool showToSave() const;

    AppContext *m_context = nullptr;
    PictureCatalogue *m_catalogue = nullptr;
    KeyboardPictureState *m_state = nullptr;
    KeyboardPictureView *m_view = nullptr;
    PicturesDialog *m_dialog = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_showHide = nullptr;
    QAction *m_choose = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QIcon m_shownIcon;
    QIcon m_hiddenIcon;
    // The picture's commands other than show/hide are on: it is shown at a usable height.
    bool m_pictureActive = false;
};
