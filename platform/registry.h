// The current user's registry, kept in one profile file (profile_file.h):
// $XDG_CONFIG_HOME/Vandrel/Pelquist/Tessaly.ini, or ~/.config/Vandrel/Pelquist/Tessaly.ini when
// XDG_CONFIG_HOME is unset or not an absolute path. A key below HKEY_CURRENT_USER, given by its
// path ("Software\Vandrel\Pelquist\Tessaly\Directories"), is the section named
// "HKEY_CURRENT_USER\" followed by the path; its string values are the section's name=value lines.
// Key and value names compare case-insensitively. The file and its folders are made on the first
// write. Every call reads the file afresh, so changes made by another store are seen at once.
#pragma once

#include "platform/profile_file.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kCurrentUserSectionPrefix = "HKEY_CURRENT_USER\\";

// Section name of a key path in the registry file or a settings file.
std::string CurrentUserSection(std::string_view keyPath);

// Path of the registry file; empty when the user's home folder is not known.
std::string RegistryFilePath();

// Creates the key when it is missing; false when it neither exists nor can be made.
bool RegistryCreateKey(std::string_view keyPath);
// The value's text (also an empty one); none when the key or the value is missing.
std::optional<std::string> RegistryReadValue(std::string_view keyPath, std::string_view name);
// Sets the value, creating the key when needed.
bool RegistryWriteValue(std::string_view keyPath, std::string_view name, std::string_view value);
// Every value of the key in stored order; none when the key is missing.
std::optional<ProfileEntries> RegistryEnumValues(std::string_view keyPath);
// Deletes the key with its values; false when it is missing. Its subkeys are keys of their own.
bool RegistryDeleteKey(std::string_view keyPath);
