#pragma once

#include <memory>
#include <vector>

class Module;

// The features of the program, in the order they are built: a module may use what the modules
// before it published.
std::vector<std::unique_ptr<Module>> makeModules();
