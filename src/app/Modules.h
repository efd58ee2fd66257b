#pragma once

#include <QStringList>

#include <memory>
#include <vector>

class Module;

// The features of the program, in the order they are built: a module may use what the modules
// before it published.
std::vector<std::unique_ptr<Module>> makeModules();

// The order of the settings blocks for Load settings and for Save settings. Loading runs handlers
// that read values loaded before them; saving gives a fresh settings file its order of sections.
QStringList settingsLoadOrder();
QStringList settingsSaveOrder();
