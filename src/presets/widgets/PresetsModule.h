#pragma once

#include "frame/widgets/Module.h"

#include <QLatin1String>
#include <QString>

class AppContext;
class InputWindows;
class QAction;
class QActionGroup;
class QTextEdit;
class TextOptions;
class TranslationDrillState;
class TranslationViews;
class WordSounds;

// "&4. Быстрые настройки  " (the nine training modes) and the colour scheme commands "&Светлая" /
// "&Темная" of "&3. Вид  " and the text windows' context menus. Both only drive options and looks
// that other features own, through those features' own commands.
class PresetsModule : public Module
{
public:
    void build(AppContext &context) override;
    void connect(AppContext &context) override;

    void applyPreset(int index);
    void chooseScheme(bool dark);

private:
    // Another feature's command by the id its owner exports.
    QAction *command(QLatin1String id) const;
    void buildSchemeMenus();
    void showSchemeMarks();

    AppContext *m_context = nullptr;
    InputWindows *m_inputs = nullptr;
    QTextEdit *m_description = nullptr;
    TextOptions *m_textOptions = nullptr;
    WordSounds *m_sounds = nullptr;
    TranslationDrillState *m_drill = nullptr;
    TranslationViews *m_translationViews = nullptr;
    QAction *m_light = nullptr;
    QAction *m_dark = nullptr;
    QActionGroup *m_schemeGroup = nullptr;
};
