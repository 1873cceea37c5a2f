// The recent-file list of the File menu: most recent first, kept in the profile's section
// "Recent File List" as "File1" to "File9".
#pragma once

#include "editor/core/app_profile.h"

#include <string>
#include <vector>

namespace editor {

class RecentFiles {
 public:
  // Reads the entries, skipping empty ones.
  void Load(const AppProfile& profile);
  // Writes every slot, empty ones included, so removed entries disappear.
  void Save(AppProfile& profile) const;
  // Puts the path first, removing an older entry of it and the oldest beyond the limit.
  void Add(const std::string& strPath);
  // Removes the entry at the index (one that could not be opened); nothing when out of range.
  void Remove(std::size_t nIndex);
  const std::vector<std::string>& Entries() const { return m_entries; }

 private:
  std::vector<std::string> m_entries;
};

}  // namespace editor
