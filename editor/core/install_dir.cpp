// Registering the install directory.
#include "editor/core/install_dir.h"

#include "contract/helpers/path_parts.h"
#include "contract/settings/settings_store.h"
#include "editor/core/app_profile.h"
#include "platform/module_path.h"

#include <string>

namespace editor {

void RegisterInstallDir() {
  CSettingsStore store;
  const std::string key(kProfileKey);
  store.Open(key.c_str(), "Directories");
  char szValue[kSettingsValueSize];
  const char* pszInstallDir = store.Read("InstallDir", szValue);
  if (pszInstallDir == nullptr || *pszInstallDir == '\0') {
    const std::string modulePath = GetModulePath();
    char szFolder[kSettingsValueSize];
    if (GetPathParts(szFolder, modulePath.c_str(), kPathDrive | kPathDirectory) != nullptr) {
      store.Write("InstallDir", szFolder);
    }
  }
  store.Close();
}

}  // namespace editor
