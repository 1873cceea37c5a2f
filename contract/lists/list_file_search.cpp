#include "contract/lists/list_file_search.h"

#include <vector>

#include "contract/lists/contract_path.h"
#include "contract/helpers/find_file_no_case.h"
#include "contract/helpers/path_parts.h"
#include "platform/module_path.h"

namespace {

// Drive and folder of the path, with their last separator; empty for a path without them (the
// name is then looked for in the current folder).
std::string FolderOf(const std::string& strPath) {
  std::vector<char> folder(strPath.size() + 1);
  GetPathParts(folder.data(), folder.size(), strPath.c_str(), kPathDrive | kPathDirectory);
  return folder.data();
}

}  // namespace

std::string FindListFile(const char* pszFileName) {
  const std::string name = pszFileName != nullptr ? pszFileName : "";
  for (const std::string& folder : {FolderOf(g_szContractPath), FolderOf(GetModulePath())}) {
    if (std::string found = FindFileNoCase(folder + name); !found.empty()) return found;
  }
  std::string found = FindFileNoCase(name);
  return found.empty() ? name : found;
}
