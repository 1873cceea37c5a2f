// Line-by-line reading of configuration sections and @-variable substitution.
#include "generator/config/config_lines.h"

#include <algorithm>

#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/helpers/text_reader.h"
#include "generator/config/config_loader.h"
#include "generator/readers/blanks.h"
#include "generator/readers/section_reader.h"
#include "generator/readers/value_list.h"

namespace {

// A "Var" name and value keep at most this many characters each.
constexpr std::size_t kVarTextMax = 63;

std::string Trimmed(char* text) { return readers::TrimBothEnds(text); }

}  // namespace

int ReadSectionLine(std::FILE* file, std::string& line) {
  char buffer[kConfigLineMax + 1];
  if (ReadTextLine(file, buffer, ";", static_cast<int>(sizeof buffer)) == -1) {
    // Cleared so that the caller does not see the previous line again at the end of the file.
    line.clear();
    return kLineAtEnd;
  }
  line = buffer;
  // The header's text is already in line at this point; the caller can take the section name from
  // there, as the file has moved past it.
  return IniIsHeader(buffer) ? kLineAtHeader : kLineRead;
}

void SubstituteVars(const ConfigLoader& loader, std::string& line) {
  for (std::size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at + 1)) {
    for (const std::string& variable : loader.m_Vars) {
      const std::size_t equals = variable.find('=');
      // An entry without '=' makes equals npos, so the whole entry, up to 63 characters, is the
      // name and its value is empty.
      const std::string name = variable.substr(0, std::min(equals, kVarTextMax));
      // Names match as prefixes, so list order decides: with DIR listed before DIR2, "@DIR2" takes
      // DIR's value and keeps the "2".
      if (!StartsWithNoCase(line.c_str() + at + 1, name)) continue;
      const std::string value =
          equals == std::string::npos ? std::string() : variable.substr(equals + 1, kVarTextMax);
      line.replace(at, name.size() + 1, value);
      if (line.size() > kConfigLineMax) line.resize(kConfigLineMax);
      break;
    }
  }
}

void ForEachKeyLine(const ConfigLoader& loader, std::FILE* file, bool substitute,
                    const std::function<void(const std::string& name, const std::string& value)>& visit) {
  std::string line;
  char name[kConfigLineMax + 1];
  char value[kConfigLineMax + 1];
  while (ReadSectionLine(file, line) == kLineRead) {
    // Tested before substitution, so a line that only becomes blank through an empty variable is
    // still visited.
    if (IsBlank(line.c_str())) continue;
    if (substitute) SubstituteVars(loader, line);
    // Both buffers hold a whole line of the greatest length, so either part fits however the line
    // is split.
    KvSplit(name, sizeof name, value, sizeof value, line.c_str());
    visit(Trimmed(name), Trimmed(value));
  }
}
