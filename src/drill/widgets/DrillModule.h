#pragma once

#include "drill/FindText.h"
#include "frame/widgets/Module.h"
#include "settings/SettingsReader.h"

#include <QList>
#include <QString>

#include <optional>

class AppContext;
class ChoiceGrid;
class FindRowsDialog;
class FindTextDialog;
class GlobalKeyRegistry;
class InputWindows;
class QAction;
class QSplitter;
class QTextEdit;
class QWidget;
class TranslationDrill;
class TranslationViews;
class TypingSession;

// The translation-choice drill: the grid beside the input window, its commands in the input window's
// context menu and its options.
class DrillModule : public Module
{
public:
    void build(AppContext &context) override;
    void connect(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;

    TranslationDrill *drill() const { return m_drill; }
    // The grid is made when it is first shown; null until then.
    ChoiceGrid *grid() const { return m_grid; }

    // "Выбрать правильный перевод  [F12]": shows the grid (switching on the speaking it needs) or hides it.
    void toggleGrid();
    // "Выделенное в ошибки перевода".
    void selectionToErrors();

    // The find dialogs: TFormFindStr over the short dictionary list, TFormFind over a window of the
    // translation panel. Each is made when first opened.
    void openFindRows();
    void findRowsNext();
    void refreshFindNext();
    void openFindText(QTextEdit *target, const QString &initialText = {});
    void findTextNext();
    // "Найти..." (Ctrl+F) and "Найти далее" (F3) on the translation panel's list and windows.
    void attachFindCommands();
    findtext::History &rowsHistory() { return m_rowsHistory; }
    findtext::History &textHistory() { return m_textHistory; }
    FindRowsDialog *findRowsDialog() const { return m_findRows; }
    FindTextDialog *findTextDialog() const { return m_findText; }

private:
    void installGrid();
    ChoiceGrid *ensureGrid();
    void applyGridLook(const FontGroup &look);
    // The grid's width while it is on screen, else -1.
    int gridWidthOnScreen() const;
    void buildActions();
    void applyShown();
    void applySide();
    void onClicked(int position);
    void onRightPicked(const QString &word);
    void onRowWord(const QString &word, bool clicked);
    void onWordHighlighted(const QString &word, int start);

    AppContext *m_context = nullptr;
    InputWindows *m_inputs = nullptr;
    QTextEdit *m_description = nullptr;
    TranslationViews *m_views = nullptr;
    TypingSession *m_session = nullptr;
    GlobalKeyRegistry *m_keys = nullptr;
    TranslationDrill *m_drill = nullptr;
    ChoiceGrid *m_grid = nullptr;
    QSplitter *m_splitter = nullptr;
    std::optional<FontGroup> m_gridLook; // the stored font and colours, kept until the grid exists
    QWidget *m_input = nullptr;
    QAction *m_toggle = nullptr;
    QList<QAction *> m_positionActions;
    QAction *m_optionActions[4] = {};
    QAction *m_speakTwin = nullptr;
    bool m_clicking = false;
    findtext::History m_rowsHistory;
    findtext::History m_textHistory;
    FindRowsDialog *m_findRows = nullptr;
    FindTextDialog *m_findText = nullptr;
    // The highlight the grid was last filled for: a redraw of the same highlight keeps the answer.
    QString m_filledWord;
    int m_filledStart = -1;
};
