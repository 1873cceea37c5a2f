// The configuration loader: finds the main configuration file and reads it, with the further files
// it names, into the template contract of a run.
#pragma once

#include <string>
#include <vector>

#include "generator/config/config_values.h"

class CContract;

// The rectangle of the last layout field read; empty layout positions continue from it.
struct LayoutRect {
  int iLeft = 0;
  int iTop = 0;
  int iWidth = 0;
  int iHeight = 0;
};

// What the loader keeps for one run: the four files, the section lists, the description formats,
// the "Var" values and the last layout field.
struct ConfigLoader {
  std::string m_strMainFile;
  std::string m_strScreenCfg;  // the further files; each is the main file unless named
  std::string m_strReportCfg;
  std::string m_strSubmitCfg;
  std::vector<std::string> m_UsedSections;  // sections that never become template sections
  std::vector<std::string> m_ListSections;  // pick-list sections of the screens, newest first
  std::vector<int> m_ShortDescriptionFormat{kDescIdescr, kDescPisupdes};
  std::vector<int> m_LongDescriptionFormat{kDescIdescrl, kDescIdescr2, kDescPisupdes, kDescPisupde2,
                                           kDescExtra};
  std::vector<std::string> m_Vars;  // "name=value" texts for SubstituteVars, in the order given
  LayoutRect m_PreviousField;
};

// The name the main configuration file has unless "Cfg" names another.
inline constexpr char kConfigFileName[] = "MORLEND.CFG";

// Loads the whole configuration into the template contract: the main file found from the "Cfg"
// value (null or empty: none) or the program path, then the general options, both screens, the
// pick lists, context help, macros and the template sections. The "Var" values are taken from the
// option block. Every failure raises FatalError.
void LoadConfiguration(ConfigLoader& loader, CContract& contract, const char* cfg,
                       const char* program_path);

// The "Var" option values of the option block, in the order given (none before ArgBuildBlk).
std::vector<std::string> VarOptionValues();

// Remembers a pick-list section name once (any case), newest first; true when it was new.
bool AddListSection(ConfigLoader& loader, const char* name);

// Adds a name to the sections that never become template sections.
void AddUsedSection(ConfigLoader& loader, const char* name);

// True when the name (any case) is not among the used sections.
bool IsSectionUnused(const ConfigLoader& loader, const char* name);
