// Loading the whole configuration in its order, and the loader's section lists.
#include "generator/config/config_loader.h"

#include <algorithm>

#include "contract/helpers/text_compare.h"
#include "contract/records/contract.h"
#include "generator/config/config_files.h"
#include "generator/config/config_sections.h"
#include "generator/config/general_options.h"
#include "generator/config/screens.h"
#include "generator/readers/options.h"

namespace {

bool Contains(const std::vector<std::string>& names, const char* name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& other) { return EqualsNoCase(name, other); });
}

}  // namespace

std::vector<std::string> VarOptionValues() {
  std::vector<std::string> values;
  const int count = ArgCount("Var");
  for (int i = 0; i < count; ++i) {
    // The index runs over the occurrences of the option; one without a value is skipped.
    if (const char* value = ArgGetValue("Var", i)) values.emplace_back(value);
  }
  return values;
}

bool AddListSection(ConfigLoader& loader, const char* name) {
  if (Contains(loader.m_ListSections, name)) return false;
  // Inserting at the front means that adding A and then B leaves B, A, the order in which
  // LoadListSections fills the lists.
  loader.m_ListSections.insert(loader.m_ListSections.begin(), name);
  return true;
}

void AddUsedSection(ConfigLoader& loader, const char* name) {
  loader.m_UsedSections.emplace_back(name);
}

bool IsSectionUnused(const ConfigLoader& loader, const char* name) {
  return !Contains(loader.m_UsedSections, name);
}

void LoadConfiguration(ConfigLoader& loader, CContract& contract, const char* cfg,
                       const char* program_path) {
  // Comes before any section is read, because SubstituteVars takes its values from this list.
  loader.m_Vars = VarOptionValues();
  if (!FindConfigFile(loader.m_strMainFile, kConfigFileName, cfg, "MOR_LEND", "SUB",
                      program_path)) {
    ConfigFileNotFound(loader.m_strMainFile);
  }
  LoadGeneralOptions(loader, contract);
  AddUsedSection(loader, "General Options");
  AddUsedSection(loader, "Printer");
  // The screens come before the next steps: pick lists are loaded from the section names collected
  // in m_ListSections, and help text can only be added to columns that already exist.
  LoadSubcontractScreen(loader, contract);
  LoadDataScreen(loader, contract);
  LoadListSections(loader, contract);
  LoadContextHelp(loader, contract);
  LoadMacros(loader);
  AddUsedSection(loader, "Other Reports");
  // Must stay last. It turns each section not yet marked as used into a template, so a step that
  // marks its section later would find it loaded as one.
  LoadTemplateSections(loader, contract);
}
