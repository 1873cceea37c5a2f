/*
 * Reads and writes named texts in one of two back ends, chosen once in the constructor. Open
 * records the key as m_strSection or m_hKey, and reading, writing, enumerating and deleting work
 * on that one until Close empties both. Reads go through ReadValue, which fetches the full text,
 * and CopyValue, which decides whether it may be handed out in the caller's buffer.
 * ReadWithDefault runs the whole cycle itself and leaves the store closed.
 */
#include "contract/settings/settings_store.h"

#include "contract/helpers/absolute_path.h"
#include "contract/helpers/path_parts.h"
#include "platform/ini_path.h"
#include "platform/module_path.h"
#include "platform/profile_file.h"
#include "platform/registry.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// The program's file with the extension of its name replaced by ".m_ini" (appended when the name
// has none). Only the name's own '.' counts, not one in a folder.
std::string SettingsFileBeside(const std::string& strModule) {
  char szParts[4096];
  const bool bHasExtension = *GetPathParts(szParts, strModule.c_str(), kPathName | kPathExtension) != '\0';
  if (!bHasExtension) return strModule + ".m_ini";
  GetPathParts(szParts, strModule.c_str(), kPathDrive | kPathDirectory | kPathName);
  return std::string(szParts) + ".m_ini";
}

std::string JoinKey(const char* pszKeyPath, const char* pszSubkey) {
  std::string strKey = pszKeyPath != nullptr ? pszKeyPath : "";
  if (pszSubkey != nullptr && *pszSubkey != '\0') strKey.append("\\").append(pszSubkey);
  return strKey;
}

}  // namespace

CSettingsStore::CSettingsStore() {
  std::string strPath = GetIniPath();
  if (!strPath.empty()) {
    // A path that was named is final: if no such file exists, the file beside the program is not
    // tried and the registry is used.
    strPath = MakePathAbsolute(strPath);
  } else if (const std::string strModule = GetModulePath(); !strModule.empty()) {
    strPath = SettingsFileBeside(strModule);
  }
  if (strPath.empty()) return;
  m_strIniPath = NativePath(strPath);
  std::error_code error;
  // The error_code overload does not throw; a missing file or a folder gives false, so the
  // registry is used.
  m_bUseFile = std::filesystem::is_regular_file(m_strIniPath, error);
}

CSettingsStore::~CSettingsStore() { Close(); }

bool CSettingsStore::Open(const char* pszKeyPath, const char* pszSubkey) {
  Close();
  const std::string strKey = JoinKey(pszKeyPath, pszSubkey);
  if (m_bUseFile) {
    m_strSection = CurrentUserSection(strKey);
  } else if (RegistryCreateKey(strKey)) {
    m_hKey = strKey;
  }
  // A key that the registry could not create leaves m_hKey empty, so later reads give null and
  // writes false.
  return true;
}

std::optional<std::string> CSettingsStore::ReadValue(const char* pszName) const {
  if (pszName == nullptr) return std::nullopt;
  if (m_bUseFile) {
    if (m_strSection.empty()) return std::nullopt;
    return GetProfileValue(m_strIniPath, m_strSection, pszName);
  }
  return m_hKey ? RegistryReadValue(*m_hKey, pszName) : std::nullopt;
}

char* CSettingsStore::CopyValue(const std::optional<std::string>& value,
                                char (&szBuffer)[kSettingsValueSize]) const {
  szBuffer[0] = '\0';
  // 255 characters plus the terminator fill the buffer exactly; 256 are refused rather than cut.
  // An empty value counts as missing only in a settings file.
  if (!value || value->size() >= kSettingsValueSize || (m_bUseFile && value->empty())) return nullptr;
  std::memcpy(szBuffer, value->c_str(), value->size() + 1);
  return szBuffer;
}

char* CSettingsStore::Read(const char* pszName, char (&szBuffer)[kSettingsValueSize]) const {
  return CopyValue(ReadValue(pszName), szBuffer);
}

bool CSettingsStore::Write(const char* pszName, const char* pszText) {
  if (pszName == nullptr || pszText == nullptr) return false;
  if (m_bUseFile) return !m_strSection.empty() && SetProfileValue(m_strIniPath, m_strSection, pszName, pszText);
  return m_hKey && RegistryWriteValue(*m_hKey, pszName, pszText);
}

char* CSettingsStore::ReadWithDefault(const char* pszKeyPath, const char* pszName,
                                      char (&szBuffer)[kSettingsValueSize], const char* pszDefault) {
  Open(pszKeyPath, nullptr);
  const std::optional<std::string> value = ReadValue(pszName);
  char* pszResult = CopyValue(value, szBuffer);
  // CopyValue gives null for a missing and for an overlong value alike; the length tells them
  // apart, so that a stored long text is not replaced by the default.
  const bool bTooLong = value && value->size() >= kSettingsValueSize;
  if (pszResult == nullptr && !bTooLong && pszDefault != nullptr && *pszDefault != '\0' &&
      Write(pszName, pszDefault)) {
    pszResult = Read(pszName, szBuffer);
  }
  Close();
  return pszResult;
}

bool CSettingsStore::EnumValues(CRegStrValueList& values) const {
  if (m_bUseFile) {
    if (m_strSection.empty()) return false;
    const std::optional<ProfileEntries> entries = GetProfileEntries(m_strIniPath, m_strSection);
    if (!entries || entries->empty()) return false;
    for (const auto& [strName, strValue] : *entries) {
      // Unlike Read, this cuts a long value, 300 characters to 255, instead of dropping it.
      if (!strValue.empty()) values.emplace_back(strName, strValue.substr(0, kSettingsValueSize - 1));
    }
    // True even when every name had an empty value and nothing was appended.
    return true;
  }
  const std::optional<ProfileEntries> entries = m_hKey ? RegistryEnumValues(*m_hKey) : std::nullopt;
  if (!entries) return false;
  for (const auto& [strName, strValue] : *entries) values.emplace_back(strName, strValue);
  return true;
}

bool CSettingsStore::DeleteKey(const char* pszSubkey) {
  if (pszSubkey == nullptr || *pszSubkey == '\0') return false;
  if (m_bUseFile) {
    // m_strSection already holds the full section name, so the subkey is joined to it directly.
    return !m_strSection.empty() && DeleteProfileSection(m_strIniPath, JoinKey(m_strSection.c_str(), pszSubkey));
  }
  return m_hKey && RegistryDeleteKey(JoinKey(m_hKey->c_str(), pszSubkey));
}

bool CSettingsStore::Close() {
  m_strSection.clear();
  m_hKey.reset();
  return true;
}
