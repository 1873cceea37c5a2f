// Path of the running program, from /proc/self/exe unless a test or program
// has installed another provider.
#pragma once

#include <functional>
#include <string>

using ModulePathProvider = std::function<std::string()>;

// Full path of the program file; empty when it cannot be determined.
std::string GetModulePath();

// Replaces the provider (an empty function restores /proc/self/exe).
void SetModulePathProvider(ModulePathProvider provider);
