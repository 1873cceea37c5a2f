// Finding the main configuration file and reading keys and sections with a fall-back file.
#include "generator/config/config_files.h"

#include <cstdlib>
#include <cstring>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/find_file_no_case.h"
#include "contract/helpers/path_parts.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "generator/readers/section_reader.h"

namespace {

// Key values are read from lines of at most 511 characters.
constexpr std::size_t kConfigValueSize = kIniLineSize;

constexpr char kSeparators[] = "/\\";

bool HasText(const char* text) { return text != nullptr && *text != '\0'; }

bool EndsWithSeparator(const std::string& path) {
  // The empty test must come first, since back() on an empty string is undefined.
  return !path.empty() && std::strchr(kSeparators, path.back()) != nullptr;
}

// The folder with a separator at its end, followed by the file name.
std::string InFolder(std::string folder, const char* file_name) {
  // Both "conf" and "conf/" lead to "conf/MORLEND.CFG", without a doubled separator.
  if (!EndsWithSeparator(folder)) folder += '/';
  return folder + file_name;
}

// The place that the first applying rule names.
std::string ConfigFileCandidate(const char* file_name, const char* explicit_path,
                                const char* first_variable, const char* second_variable,
                                const char* program_path) {
  // An explicit path without a final separator is taken as a file name: "conf" means a file called
  // conf, never the folder.
  if (HasText(explicit_path)) {
    std::string path = explicit_path;
    return EndsWithSeparator(path) ? path + file_name : path;
  }
  for (const char* variable : {first_variable, second_variable}) {
    // The name is tested before getenv, which needs a real string. A variable that is set but
    // empty counts as unset, and the next one is tried.
    const char* folder = variable != nullptr ? std::getenv(variable) : nullptr;
    // The first variable with text settles the place, even if the file is not in that folder;
    // nothing here looks at the disk.
    if (HasText(folder)) return InFolder(folder, file_name);
  }
  // A program path without a separator tells nothing about its folder, so the bare file name is
  // used, relative to the current folder.
  if (program_path != nullptr && FindChars(program_path, kSeparators) != nullptr)
    return GetPathParts(program_path, kPathDrive | kPathDirectory) + file_name;
  return file_name;
}

// True when the other file is to be searched after the main file.
bool UsesOtherFile(const std::string& main_file, const char* other_file) {
  // When both names are the same file a second search could only repeat the first, so it is left
  // out.
  return HasText(other_file) && !EqualsNoCase(other_file, main_file);
}

// Keeps a missing key (no value) apart from a key with empty text (an empty string).
// GetConfigValue and ReadPathKey depend on this difference.
std::optional<std::string> ValueIn(const char* file, const char* section, const char* key) {
  char value[kConfigValueSize];
  if (IniGetValue(file, section, key, value) == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

bool FindConfigFile(std::string& path, const char* file_name, const char* explicit_path,
                    const char* first_variable, const char* second_variable,
                    const char* program_path) {
  // Stored before the search, so that after a failure path still names the place tried;
  // LoadConfiguration hands it to ConfigFileNotFound.
  path = ConfigFileCandidate(file_name, explicit_path, first_variable, second_variable,
                             program_path);
  const std::string found = FindFileNoCase(path);
  if (found.empty()) return false;
  path = found;
  return true;
}

// Does not return, and LoadConfiguration relies on that: it goes straight on to loading after the
// call.
void ConfigFileNotFound(const std::string& path) {
  FatalError(
      "Cannot find configuration file %s.  \n"
      "This file must be located in one of the following places:\n"
      "\n"
      "   1> In the current subdirectory.\n"
      "   2> In the same directory as the executable file MORLEND.EXE.\n"
      "   3> In the directory pointed to by the MORLEND environment variable\n"
      "   4> Specified with the /Cfg command line option.\n"
      "\n",
      path.c_str());
}

std::optional<std::string> GetConfigValue(const std::string& main_file, const char* other_file,
                                          const char* section, const char* key) {
  std::optional<std::string> value = ValueIn(main_file.c_str(), section, key);
  // The fall-back works key by key. A key that is present but empty in the main file is a value
  // too and keeps the other file from being asked.
  if (!value && UsesOtherFile(main_file, other_file)) value = ValueIn(other_file, section, key);
  return value;
}

FileHandle OpenConfigSection(const std::string& main_file, const char* other_file,
                             const char* section, std::string* opened) {
  const char* name = main_file.c_str();
  FileHandle file(IniOpenSection(name, section));
  if (!file && UsesOtherFile(main_file, other_file)) {
    name = other_file;
    file.reset(IniOpenSection(name, section));
  }
  // When neither file has the section, opened keeps its earlier content, so callers must test the
  // handle first.
  if (file && opened != nullptr) *opened = name;
  return file;
}

// Looks in the main file only. With "conf/MORLEND.CFG" as the main file, "report.cfg" becomes
// "conf/report.cfg", while "sub/report.cfg" stays as written and so is relative to the current
// folder.
std::string ReadPathKey(const std::string& main_file, const char* section, const char* key) {
  const std::optional<std::string> value = ValueIn(main_file.c_str(), section, key);
  if (!value || value->empty()) return main_file;
  if (FindChars(value->c_str(), kSeparators) != nullptr) return *value;
  return GetPathParts(main_file.c_str(), kPathDrive | kPathDirectory) + *value;
}
