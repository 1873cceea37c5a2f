// The configuration files: finding the main file, and reading keys and sections from the main file
// with a further file as the fall-back.
#pragma once

#include <optional>
#include <string>

#include "contract/helpers/file_handle.h"

// Finds the file in one place only, the first rule that applies: the explicit path when not empty
// (a directory when it ends with a separator, the name appended); else the folder of the first
// environment variable, else of the second, when set and not empty; else the program's folder when
// its path has one; else the current folder. A file there whose name differs only in case counts
// when it is the only one. The path tried (the one found, when found) goes to path.
// Example: explicit "conf/" looks for "conf/MORLEND.CFG" whatever the variables say.
bool FindConfigFile(std::string& path, const char* file_name, const char* explicit_path,
                    const char* first_variable, const char* second_variable,
                    const char* program_path);

// Ends the run with the text that tells where the configuration file must be, naming the file.
[[noreturn]] void ConfigFileNotFound(const std::string& path);

// The key's value in the section of the main file or, when the main file lacks it, of the other
// file (when given, not empty and not the main file in any case); none when neither has it.
std::optional<std::string> GetConfigValue(const std::string& main_file, const char* other_file,
                                          const char* section, const char* key);

// The main file placed after the section's header line, or else the other file under the rules of
// GetConfigValue; null when neither has the section. The line counter counts from the opened
// file's start; the name of the file opened goes to opened when given.
FileHandle OpenConfigSection(const std::string& main_file, const char* other_file,
                             const char* section, std::string* opened = nullptr);

// The path of a further file named by the key of the main file's section: the main file when the
// key is absent or empty, the value as written when it holds a separator, else the value in the
// main file's folder.
std::string ReadPathKey(const std::string& main_file, const char* section, const char* key);
