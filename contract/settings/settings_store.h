// Named text values that follow the user, kept either in the registry (platform/registry.h) or,
// when a settings file is in use, in that profile file. Keys are registry-style paths below
// HKEY_CURRENT_USER; in a settings file a key is the section "HKEY_CURRENT_USER\" + key path, so
// both back ends hold the same values under corresponding names. Values are texts of at most 255
// characters. Nothing is ever shown to the user: failures come back as null or false.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A value of at most 255 characters and its terminator.
inline constexpr std::size_t kSettingsValueSize = 256;

class CRegStrValue {
 public:
  CRegStrValue(std::string strName, std::string strValue)
      : m_strName(std::move(strName)), m_strValue(std::move(strValue)) {}

  std::string m_strName;
  std::string m_strValue;
};

using CRegStrValueList = std::vector<CRegStrValue>;

class CSettingsStore {
 public:
  // Chooses the back end once: the settings file named on the command line (GetIniPath, made
  // absolute against the program's file) or else the program's file with the extension ".m_ini",
  // when that file exists; otherwise the registry. A missing file is neither made nor reported.
  CSettingsStore();
  ~CSettingsStore();
  CSettingsStore(const CSettingsStore&) = delete;
  CSettingsStore& operator=(const CSettingsStore&) = delete;

  // Closes what was open and opens the key path, followed by '\' and the subkey when one is given
  // (the registry makes the key when it is missing). Always true.
  bool Open(const char* pszKeyPath, const char* pszSubkey);
  // The buffer holding the value; null when the value is missing, longer than 255 characters, or
  // empty in a settings file (the registry gives an empty value as an empty text).
  char* Read(const char* pszName, char (&szBuffer)[kSettingsValueSize]) const;
  // Stores the text as the value of that name in the open key.
  bool Write(const char* pszName, const char* pszText);
  // Opens the key and reads the value; when nothing was read and a non-empty default is given,
  // writes the default and reads again; closes. A value that is there but too long for the buffer
  // is left alone. The result of the last read.
  char* ReadWithDefault(const char* pszKeyPath, const char* pszName,
                        char (&szBuffer)[kSettingsValueSize], const char* pszDefault);
  // Appends every (name, value) of the open key in stored order. A settings file skips names whose
  // value is empty and gives at most 255 characters of each value. False when no key is open
  // (registry) or the section holds no names (settings file).
  bool EnumValues(CRegStrValueList& values) const;
  // Deletes the subkey of the open key with all its values.
  bool DeleteKey(const char* pszSubkey);
  // Always true.
  bool Close();

  bool UsesFile() const { return m_bUseFile; }
  // The settings file looked for, as this system opens it; empty when none could be named.
  const std::string& GetIniFilePath() const { return m_strIniPath; }

 private:
  std::optional<std::string> ReadValue(const char* pszName) const;
  char* CopyValue(const std::optional<std::string>& value, char (&szBuffer)[kSettingsValueSize]) const;

  std::string m_strIniPath;
  bool m_bUseFile = false;
  std::string m_strSection;           // settings file: the open section, empty when closed
  std::optional<std::string> m_hKey;  // registry: the open key's path
};
