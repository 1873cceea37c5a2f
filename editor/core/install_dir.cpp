// Registering the install directory.
#include "editor/core/install_dir.h"

#include "contract/helpers/path_parts.h"
#include "contract/settings/settings_store.h"
#include "editor/core/app_profile.h"
#include "platform/module_path.h"

#include <cstring>
#include <string>
#include <vector>

namespace editor {

void RegisterInstallDir() {
  CSettingsStore store;
  const std::string key(kProfileKey);
  store.Open(key.c_str(), "Directories");
  char szValue[kSettingsValueSize];
  const char* pszInstallDir = store.Read("InstallDir", szValue);
  if (pszInstallDir == nullptr || *pszInstallDir == '\0') {
    const std::string modulePath = GetModulePath();
    std::vector<char> folder(modulePath.size() + 1);
    const char* pszFolder = GetPathParts(folder.data(), folder.size(), modulePath.c_str(), kPathDrive | kPathDirectory);
    // A folder too long for a settings value would be stored cut short: a wrong folder.
    if (pszFolder != nullptr && std::strlen(pszFolder) < kSettingsValueSize) store.Write("InstallDir", pszFolder);
  }
  store.Close();
}

}  // namespace editor
