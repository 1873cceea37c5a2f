// The editor's command line: switches begin with '-' or '/'; the first other argument is the file
// to open. "Debug" (any case) turns the debug nodes on; a switch whose first four characters are
// "ini=" (any case) names the settings file by the text after its first '='. Other switches (such
// as "/Logs") are ignored. Because Linux paths begin with '/', an argument beginning with '/' is a
// switch only when the part before its first '=' holds no further '/' ("/ini=/home/a.ini" is a
// switch, "/home/a.con" a file).
#pragma once

#include <string>
#include <vector>

namespace editor {

struct CommandLineInfo {
  bool bDebug = false;
  std::string strIniPath;   // empty when no "ini=" switch was given
  std::string strFileName;  // empty when no file was named
};

// Parses the arguments after the program's name.
CommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace editor
