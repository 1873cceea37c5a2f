// The settings file named on the program's command line ("ini="), which the program makes known by
// installing a provider. Without one there is none.
#pragma once

#include <functional>
#include <string>

using IniPathProvider = std::function<std::string()>;

// The settings-file path as given on the command line; empty when none was given.
std::string GetIniPath();

// Replaces the provider (an empty function: no settings file named).
void SetIniPathProvider(IniPathProvider provider);
