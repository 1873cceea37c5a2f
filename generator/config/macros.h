// The hand-off of the configuration's "Macros" section to the script engine.
#pragma once

#include <cstdio>

struct ConfigLoader;

// Starts the script engine on the macro source of the open file, placed after the section's
// header line. The engine is not part of this build yet: a section holding any source ends the
// run saying so, an empty one leaves the engine off.
void StartMacros(const ConfigLoader& loader, std::FILE* file, const char* file_name);
