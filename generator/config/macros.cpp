// The "Macros" hand-off: starts the script engine and compiles the section's source.
#include "generator/config/macros.h"

#include <cstdlib>

#include "contract/helpers/text_reader.h"
#include "generator/readers/options.h"
#include "script/engine/script_engine.h"

namespace {

// The engine's options. Only "Log" is declared on the command line; "Opt", "Debug" and "Stack"
// always take these defaults.
constexpr int kDefaultOptFlags = 255;
constexpr int kDefaultDebug = 0;
constexpr int kDefaultStackWords = 6144;

}  // namespace

void StartMacros(const ConfigLoader&, std::FILE* file, const char* file_name) {
  const char* log = ArgGetValue("Log", 0);
  ScriptInit(log == nullptr ? 0 : std::atoi(log), kDefaultOptFlags, kDefaultDebug,
             kDefaultStackWords);
  ScriptCompile(file, file_name, g_lLineNumber);
}
