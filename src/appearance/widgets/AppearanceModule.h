#pragma once

#include "frame/widgets/Module.h"

class Appearance;

// The colour schemes, the typed word's colours and the font groups of the windows.
class AppearanceModule : public Module
{
public:
    void build(AppContext &context) override;
    void declareSettings(SettingsTable &table) override;

private:
    Appearance *m_appearance = nullptr;
};
