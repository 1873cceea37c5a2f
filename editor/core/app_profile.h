// The editor's per-user profile: integer and text values in sections below the registry key
// "Software\Vandrel\Pelquist\Tessaly", kept in the platform's registry file.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// The program's registry key; the settings store's "InstallDir" lives below it too.
inline constexpr std::string_view kProfileKey = "Software\\Vandrel\\Pelquist\\Tessaly";

class AppProfile {
 public:
  // The number stored under the section and name; the default when missing or not a number.
  int GetInt(std::string_view section, std::string_view name, int nDefault) const;
  // The text stored under the section and name; the default when missing.
  std::string GetString(std::string_view section, std::string_view name,
                        std::string_view defaultText) const;
  // Stores a number as its decimal text.
  bool WriteInt(std::string_view section, std::string_view name, int nValue);
  bool WriteString(std::string_view section, std::string_view name, std::string_view text);
};

}  // namespace editor
