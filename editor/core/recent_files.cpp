// The recent-file list.
#include "editor/core/recent_files.h"

#include "editor/core/command_ids.h"

#include <algorithm>

namespace editor {
namespace {

// Keeps the recent paths in memory, newest first and without repeats, and copies them to and from
// numbered profile slots. Changes made by Add and Remove reach the profile only through Save.
constexpr std::string_view kRecentSection = "Recent File List";

// Slots count from 0 in the code and from 1 in the profile: slot 0 is "File1".
std::string SlotName(int nSlot) { return "File" + std::to_string(nSlot + 1); }

}  // namespace

void RecentFiles::Load(const AppProfile& profile) {
  m_entries.clear();
  for (int nSlot = 0; nSlot < kRecentFileCount; ++nSlot) {
    std::string path = profile.GetString(kRecentSection, SlotName(nSlot), "");
    if (!path.empty()) m_entries.push_back(std::move(path));
  }
}

void RecentFiles::Save(AppProfile& profile) const {
  for (int nSlot = 0; nSlot < kRecentFileCount; ++nSlot) {
    const std::size_t nIndex = static_cast<std::size_t>(nSlot);
    profile.WriteString(kRecentSection, SlotName(nSlot), nIndex < m_entries.size() ? m_entries[nIndex] : "");
  }
}

void RecentFiles::Add(const std::string& strPath) {
  // Erasing first lets a path already listed move to the front without pushing out another; the
  // comparison is exact, case included.
  m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), strPath), m_entries.end());
  m_entries.insert(m_entries.begin(), strPath);
  if (m_entries.size() > static_cast<std::size_t>(kRecentFileCount)) m_entries.resize(kRecentFileCount);
}

void RecentFiles::Remove(std::size_t nIndex) {
  if (nIndex < m_entries.size()) m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(nIndex));
}

}  // namespace editor
