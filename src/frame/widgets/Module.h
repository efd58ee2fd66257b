#pragma once

class AppContext;
class SettingsTable;

// One feature of the program. The main window builds every module in the order of the module list:
// build() makes the feature's logic objects (published in the context for the modules after it), its
// pages, actions and menu items; windows it owns are made when first opened. connect() runs once every
// module is built. declareSettings() adds the feature's settings blocks; their order across features is
// the settings order of the application.
class Module
{
public:
    virtual ~Module() = default;
    virtual void build(AppContext &context) = 0;
    virtual void connect(AppContext &) { }
    virtual void declareSettings(SettingsTable &) { }
    // The main window is shown for the first time.
    virtual void firstShown() { }
    // The user pressed a key or a mouse button for the first time: what an idle window does not
    // need (the sound device, the speech engine) may start loading now.
    virtual void firstInput() { }
};
