#pragma once

#include "frame/widgets/Module.h"

class GlobalKeyFilter;

// The application-wide keys F1, F11, F12 and Esc, and the closing of the floating
// short-translation window by typing. The features register what the keys act on
// (GlobalKeyRegistry) in their connect() or when they make the window.
class GlobalKeysModule : public Module
{
public:
    void build(AppContext &context) override;

private:
    GlobalKeyFilter *m_filter = nullptr;
};
