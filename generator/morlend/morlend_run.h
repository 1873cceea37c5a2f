// What one run of the generator keeps: the configuration loader's state, the timestamp file's
// path, the script engine, and the contract file names written so far.
#pragma once

#include <map>
#include <string>

#include "generator/config/config_loader.h"
#include "generator/morlend/script_hooks.h"
#include "generator/morlend/timestamp_file.h"

struct MorlendRun {
  explicit MorlendRun(morlend::ScriptHooks& hooks) : m_Hooks(hooks) {}

  morlend::ScriptHooks& m_Hooks;
  ConfigLoader m_Config;
  std::string m_strTimestampPath = kDefaultTimestampFile;
  std::map<std::string, std::string> m_WrittenFiles;  // contract file name -> contract ID
};
