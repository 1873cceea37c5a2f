// Parsing the editor's command line.
#include "editor/core/command_line.h"

#include "contract/helpers/text_compare.h"

#include <string_view>

namespace editor {
namespace {

constexpr std::string_view kIniPrefix = "ini=";

bool IsSwitch(std::string_view argument) {
  if (argument.empty()) return false;
  if (argument.front() == '-') return true;
  if (argument.front() != '/') return false;
  // Without an '=' the count is npos - 1, which substr cuts to the rest, so "/Logs" gives "Logs".
  const std::string_view name = argument.substr(1, argument.find('=') - 1);
  return name.find('/') == std::string_view::npos;
}

void ParseSwitch(const std::string& parameter, CommandLineInfo& info) {
  if (EqualsNoCase(parameter.c_str(), "Debug")) {
    info.bDebug = true;
  } else if (StartsWithNoCase(parameter.c_str(), kIniPrefix)) {
    // Only the first '=' separates, so "ini=a=b.ini" gives "a=b.ini".
    info.strIniPath = parameter.substr(parameter.find('=') + 1);
  }
}

}  // namespace

CommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLineInfo info;
  for (const std::string& argument : arguments) {
    if (IsSwitch(argument)) {
      ParseSwitch(argument.substr(1), info);
    } else if (info.strFileName.empty()) {
      // The first name wins, whereas a repeated "ini=" switch replaces the earlier path. An empty
      // argument leaves the name empty, so a later one can still fill it.
      info.strFileName = argument;
    }
  }
  return info;
}

}  // namespace editor
