#pragma once

#include "frame/widgets/Module.h"
#include "settings/SettingsReader.h"

#include <QMap>
#include <QPointer>

class AppContext;
class Dictionary;
class EditDictionaryDialog;
class OutsideDictionary;
class PictureWindow;
class QAction;
class QTimer;
class ShortDictionary;
class TranslationPanel;
class TranslationPanelWidget;

// The translation panel in the lower panel (F8), the short-translation dictionary's commands, its
// editor and its picture window. The panel's widgets are made when it is first opened.
class TranslationModule : public Module
{
public:
    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;

    TranslationPanel *panel() const { return m_panel; }
    TranslationPanelWidget *panelWidget();
    PictureWindow *pictureWindow();
    EditDictionaryDialog *editor();

    // "Перевод слова" (F8): shows the panel, or hides it when shown.
    void toggle();
    void open();
    // The picture window is filled from the short-translation line (TimerPanelPer).
    void pictureTimerFired();
    void togglePicture();
    // Opens the editor of the selected row; returns whether it was shown.
    bool edit();
    void saveShortDictionary();
    void copyToHint(const QString &word, const QString &line, bool withTranslation);
    // A Ctrl+double-clicked word goes to the outside dictionary program (when that kind is allowed).
    void handToOutsideDictionary(QWidget *window, bool withAlt);

    // Heights remembered for the full and the compact view (0: none).
    int fullHeight() const { return m_fullHeight; }
    int compactHeight() const { return m_compactHeight; }

private:
    void syncShown();
    void rememberHeight();
    void applyFonts();
    QAction *option(const QString &name, const QString &caption, bool on, const QString &shortcut = {});

    AppContext *m_context = nullptr;
    Dictionary *m_dictionary = nullptr;
    ShortDictionary *m_short = nullptr;
    TranslationPanel *m_panel = nullptr;
    OutsideDictionary *m_outside = nullptr;
    QPointer<TranslationPanelWidget> m_widget;
    QPointer<PictureWindow> m_picture;
    QPointer<EditDictionaryDialog> m_editor;
    QTimer *m_pictureTimer = nullptr;

    QAction *m_showShortLine = nullptr; // N109
    QAction *m_showPicture = nullptr; // N157
    QAction *m_hideOnBlank = nullptr; // PPerHideP
    QAction *m_moveAside = nullptr; // NPolPPer
    QAction *m_editAfter = nullptr; // N169
    QAction *m_ctrlCC = nullptr; // N252
    QAction *m_ctrlInsIns = nullptr; // N253
    QAction *m_save = nullptr; // N100

    bool m_wanted = false; // SHOWPAN: the panel is to be shown
    int m_fullHeight = 0;
    int m_compactHeight = 225;
    int m_widths[4] = { 185, 185, 0, 182 };
    QMap<QString, FontGroup> m_fonts;
    QColor m_abbrColour, m_simvColour, m_perColour;
};
