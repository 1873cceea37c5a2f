// The "Macros" hand-off: the one place that will start and compile the script engine.
#include "generator/config/macros.h"

#include <string>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/string_helpers.h"
#include "generator/config/config_lines.h"

void StartMacros(const ConfigLoader&, std::FILE* file, const char* file_name) {
  std::string line;
  while (ReadSectionLine(file, line) == kLineRead) {
    if (!IsBlank(line.c_str())) {
      FatalError("Mor.cfg: Macros are not available in this build: the [Macros] section of %s "
                 "cannot be run",
                 file_name);
    }
  }
}
