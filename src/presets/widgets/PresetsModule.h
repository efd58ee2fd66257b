#pragma once

#include "frame/widgets/Module.h"

#include <QString>

class AppContext;
class QAction;
class QActionGroup;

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
    QAction *find(const QString &name) const;
    void buildSchemeMenus();
    void showSchemeMarks();

    AppContext *m_context = nullptr;
    QAction *m_light = nullptr;
    QAction *m_dark = nullptr;
    QActionGroup *m_schemeGroup = nullptr;
};
