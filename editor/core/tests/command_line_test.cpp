/*
 * Runs a table of argument lists through the command line parser and compares the debug flag, the
 * ini path and the file to open. Switches match in any case and after either "/" or "-".
 */
#include "editor/core/command_line.h"

#include <gtest/gtest.h>

namespace {

using editor::CommandLineInfo;
using editor::ParseCommandLine;

TEST(CommandLine, SwitchesAndTheFileToOpen) {
  struct Case {
    std::vector<std::string> arguments;
    bool bDebug;
    std::string iniPath;
    std::string fileName;
  };
  // A leading slash does not make a switch by itself: "/Logs" is dropped, but a full path is
  // opened. The ini path keeps later equals signs, and the first file wins.
  const Case cases[] = {
      {{}, false, "", ""},
      {{"bid.con"}, false, "", "bid.con"},
      {{"/Debug"}, true, "", ""},
      {{"-debug", "a.con"}, true, "", "a.con"},
      {{"/DEBUGX"}, false, "", ""},
      {{"/ini=/etc/x.ini"}, false, "/etc/x.ini", ""},
      {{"-INI=a=b.ini"}, false, "a=b.ini", ""},
      {{"/IniFile=c.ini"}, false, "", ""},  // only "ini=" counts, not a longer name
      {{"/ini="}, false, "", ""},
      {{"/Logs", "first.con", "second.con"}, false, "", "first.con"},
      {{"/home/user/bids/a.con"}, false, "", "/home/user/bids/a.con"},
      {{"Debug"}, false, "", "Debug"},  // a plain argument is a file, whatever its text
  };
  for (const Case& c : cases) {
    const CommandLineInfo info = ParseCommandLine(c.arguments);
    // Labels a failure; front() must not be called on the empty list.
    const std::string where = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(info.bDebug, c.bDebug) << where;
    EXPECT_EQ(info.strIniPath, c.iniPath) << where;
    EXPECT_EQ(info.strFileName, c.fileName) << where;
  }
}

}  // namespace
