#pragma once

#include "frame/widgets/Module.h"
#include "frame/widgets/TranslationViews.h"
#include "settings/SettingsReader.h"
#include "translation/PanelPresence.h"

#include <QMap>
#include <QPointer>

class AppContext;
class Dictionary;
class EditDictionaryDialog;
class GlobalKeyRegistry;
class InputWindows;
class OutsideDictionary;
class PictureWindow;
class QAction;
class QTimer;
class ShortDictionary;
class TranslationPanel;
class TranslationPanelWidget;

// The translation panel in the lower panel (F8), the short-translation dictionary's commands, its
// editor and its picture window. The panel's widgets are made when it is first opened.
class TranslationModule : public Module, public TranslationViews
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
    int fullHeight() const { return m_presence.height(false); }
    int compactHeight() const { return m_presence.height(true); }

    // TranslationViews
    void whenViewsMade(std::function<void()> handler) override;
    QWidget *dictionaryList() const override;
    QList<QTextEdit *> textViews() const override;
    QList<QTextEdit *> wordViews() const override;
    bool panelOnScreen() const override;

private:
    void syncShown();
    void rememberHeight();
    bool onExecutionPage() const;
    void applyFonts();
    QAction *option(const QString &name, const QString &caption, bool on, const QString &shortcut = {});

    AppContext *m_context = nullptr;
    InputWindows *m_inputs = nullptr;
    GlobalKeyRegistry *m_keys = nullptr;
    Dictionary *m_dictionary = nullptr;
    ShortDictionary *m_short = nullptr;
    TranslationPanel *m_panel = nullptr;
    OutsideDictionary *m_outside = nullptr;
    QPointer<TranslationPanelWidget> m_widget;
    QPointer<PictureWindow> m_picture;
    QPointer<EditDictionaryDialog> m_editor;
    QTimer *m_pictureTimer = nullptr;
    QAction *m_compactView = nullptr; // NCompactView, on the panel
    QList<std::function<void()>> m_viewsMade;

    QAction *m_showShortLine = nullptr; // N109
    QAction *m_showPicture = nullptr; // N157
    QAction *m_hideOnBlank = nullptr; // PPerHideP
    QAction *m_moveAside = nullptr; // NPolPPer
    QAction *m_editAfter = nullptr; // N169
    QAction *m_ctrlCC = nullptr; // N252
    QAction *m_ctrlInsIns = nullptr; // N253
    QAction *m_save = nullptr; // N100

    PanelPresence m_presence;
    int m_widths[4] = { 185, 185, 0, 182 };
    QMap<QString, FontGroup> m_fonts;
    QColor m_abbrColour, m_simvColour, m_perColour;
};
