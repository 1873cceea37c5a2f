/*
 * Maps registry-style calls onto sections of one profile file. Each call settles the file's path
 * first, then passes it with the section name to the profile functions, and nothing is remembered
 * between calls. Creating a key and writing a value go through WritableRegistryFile, which makes
 * the folders; reading, enumerating and deleting use the bare path and so create no folders. An
 * empty path ends a call early with false or none.
 */
#include "platform/registry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// An empty HOME counts as unset and falls through to the password database. There, a zero result
// with a null found means the user has no entry. pw_dir points into buffer, so it has to be copied
// into the returned string before buffer is destroyed.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

// The registry file with its folder made; empty when that fails.
std::string WritableRegistryFile() {
  std::string path = RegistryFilePath();
  if (path.empty()) return path;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  return error ? std::string() : path;
}

}  // namespace

std::string CurrentUserSection(std::string_view keyPath) {
  return std::string(kCurrentUserSectionPrefix).append(keyPath);
}

std::string RegistryFilePath() {
  std::filesystem::path base;
  // A relative value is passed over, as it would tie the file's place to the working directory.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    base = config;
  } else if (std::string home = HomeFolder(); !home.empty()) {
    base = std::filesystem::path(home) / ".config";
  } else {
    return {};
  }
  return (base / "Vandrel" / "Pelquist" / "Tessaly.ini").string();
}

bool RegistryCreateKey(std::string_view keyPath) {
  const std::string path = WritableRegistryFile();
  return !path.empty() && AddProfileSection(path, CurrentUserSection(keyPath));
}

std::optional<std::string> RegistryReadValue(std::string_view keyPath, std::string_view name) {
  const std::string path = RegistryFilePath();
  if (path.empty()) return std::nullopt;
  return GetProfileValue(path, CurrentUserSection(keyPath), name);
}

bool RegistryWriteValue(std::string_view keyPath, std::string_view name, std::string_view value) {
  const std::string path = WritableRegistryFile();
  return !path.empty() && SetProfileValue(path, CurrentUserSection(keyPath), name, value);
}

std::optional<ProfileEntries> RegistryEnumValues(std::string_view keyPath) {
  const std::string path = RegistryFilePath();
  if (path.empty()) return std::nullopt;
  return GetProfileEntries(path, CurrentUserSection(keyPath));
}

bool RegistryDeleteKey(std::string_view keyPath) {
  const std::string path = RegistryFilePath();
  return !path.empty() && DeleteProfileSection(path, CurrentUserSection(keyPath));
}
