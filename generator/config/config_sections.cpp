// Pick-list sections, context help, the macros hand-off and the report template sections.
#include "generator/config/config_sections.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/helpers/text_reader.h"
#include "contract/records/contract.h"
#include "generator/config/config_files.h"
#include "generator/config/config_lines.h"
#include "generator/config/config_loader.h"
#include "generator/config/macros.h"
#include "generator/readers/run_state.h"
#include "generator/readers/section_reader.h"

namespace {

constexpr char kContextHelp[] = "Context Help";
constexpr char kMacros[] = "Macros";

// The longest template section body kept, line ends included; its buffer has room for the NUL.
constexpr std::size_t kTemplateBodyLimit = 36000;
constexpr std::size_t kSectionNameSize = kIniLineSize;

// Adds to the existing help instead of replacing it, with one space between: "Enter" and "a date"
// give "Enter a date". The joined text is built in its own string because the old pszHelp is part
// of it.
void AppendHelp(CFieldInfo& column, const std::string& text) {
  std::string help = column.pszHelp != nullptr ? column.pszHelp : "";
  if (!help.empty()) help += ' ';
  help += text;
  ReplaceString(&column.pszHelp, help.c_str());
}

void AppendHelpTo(CWinMeta* layer, const std::string& name, const std::string& text) {
  if (layer == nullptr) return;
  // Does not stop at the first match: each column of that name in the layer gets the text.
  for (int i = 0; i < layer->GetColumnCount(); ++i) {
    CFieldInfo* column = layer->m_Columns.GetAt(i);
    if (column != nullptr && EqualsNoCase(column->pszName, name)) AppendHelp(*column, text);
  }
}

// The further files and the main file, in the order template sections are taken from them,
// each once (any case) and none empty.
std::vector<std::string> TemplateFiles(const ConfigLoader& loader) {
  std::vector<std::string> files;
  // The order sets precedence, since LoadTemplatesOf keeps the first definition of a name: a
  // section in the SubmitCfg file wins over one in the main file. When no further file is named,
  // all four are the main file and the list shrinks to one entry.
  for (const std::string* file : {&loader.m_strSubmitCfg, &loader.m_strScreenCfg,
                                  &loader.m_strReportCfg, &loader.m_strMainFile}) {
    if (file->empty()) continue;
    const bool seen = std::any_of(files.begin(), files.end(), [&](const std::string& other) {
      return EqualsNoCase(other.c_str(), *file);
    });
    if (!seen) files.push_back(*file);
  }
  return files;
}

void LoadTemplatesOf(const ConfigLoader& loader, const std::string& file_name,
                     CContract& contract) {
  FileHandle file(OpenTextFile(file_name.c_str()));
  // A file named in the configuration that cannot be opened ends the run; it is not skipped.
  if (!file) ConfigFileNotFound(file_name);
  std::vector<char> name(kSectionNameSize);
  std::vector<char> body(kTemplateBodyLimit + 1);
  // Zero means that a section was read; any other result ends this file.
  while (IniReadNextSection(file.get(), name.data(), name.size(), body.data(), body.size()) == 0) {
    // Tested before the duplicate check, so a used section such as "Printer" may appear in several
    // files without a warning.
    if (!IsSectionUnused(loader, name.data())) continue;
    // The contract collects templates over all files, so this finds repeats within one file as
    // well as across files.
    if (contract.FindPlate(name.data()) != nullptr) {
      ReportWarning("Section '%s' redefinition", name.data());
      continue;
    }
    contract.AddPlate(name.data(), body.data());
  }
}

}  // namespace

void LoadListSections(ConfigLoader& loader, CContract& contract) {
  for (const std::string& name : loader.m_ListSections) {
    // Made before the section is read, so a section without "Data" lines still leaves an empty
    // list under its name.
    CSAStringArray* list = contract.NewStringArray(name.c_str(), kSavedLists);
    FileHandle file =
        OpenConfigSection(loader.m_strMainFile, loader.m_strScreenCfg.c_str(), name.c_str());
    if (!file) {
      FatalError("Could not find Section %s in file %s", name.c_str(),
                 loader.m_strScreenCfg.c_str());
    }
    ForEachKeyLine(loader, file.get(), true, [&](const std::string& key, const std::string& value) {
      // Each "Data" line adds one entry; lines with other keys are ignored.
      if (EqualsNoCase(key.c_str(), "Data")) list->Add(value.c_str());
    });
  }
}

void LoadContextHelp(ConfigLoader& loader, CContract& contract) {
  // Marked before the section is looked for, because it may also stand in a file that
  // OpenConfigSection does not reach, and must not become a template from there.
  AddUsedSection(loader, kContextHelp);
  FileHandle file =
      OpenConfigSection(loader.m_strMainFile, loader.m_strScreenCfg.c_str(), kContextHelp);
  if (!file) return;
  // Substitution is off here, so an '@' in a help text stays as written. Several lines with the
  // same name are joined by AppendHelp.
  ForEachKeyLine(loader, file.get(), false, [&](const std::string& name, const std::string& text) {
    AppendHelpTo(contract.m_pWinMeta.get(), name, text);
    AppendHelpTo(contract.m_pWinMeta2.get(), name, text);
  });
}

void LoadMacros(ConfigLoader& loader) {
  AddUsedSection(loader, kMacros);
  std::string file_name;
  // The main file's section wins, and file_name receives the name of the file really opened, so
  // that StartMacros gets the matching pair.
  FileHandle file = OpenConfigSection(loader.m_strMainFile, loader.m_strReportCfg.c_str(), kMacros,
                                      &file_name);
  if (file) StartMacros(loader, file.get(), file_name.c_str());
}

void LoadTemplateSections(ConfigLoader& loader, CContract& contract) {
  // Emptied first, so that redefinitions are judged only among the files of this load.
  contract.m_Plates.DeleteAll();
  for (const std::string& file : TemplateFiles(loader)) LoadTemplatesOf(loader, file, contract);
}
