// The hand-off of the configuration's "Macros" section to the script engine.
#pragma once

#include <cstdio>

struct ConfigLoader;

// Starts the script engine ("Log" read as a number is the compiler's trace mask) and compiles the
// macro source of the open file, placed after the section's header line. A compile error, already
// printed, ends the program with exit code 1.
void StartMacros(const ConfigLoader& loader, std::FILE* file, const char* file_name);
