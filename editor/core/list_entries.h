// What the list of a form's cell holds: entries cut from the column's pick list through the data
// filter its list source names, each keeping its index in the pick list, which is the index a cell
// stores whatever the control leaves out.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

class CContract;
class CFieldInfo;
class CWinMeta;

namespace editor {

// A cell's list index is a 16-bit number in the contract file: entries past it cannot be chosen.
inline constexpr int kMaxListIndex = std::numeric_limits<short>::max();
// Room for the pick-list loader's error text, which names a list file's full path.
inline constexpr std::size_t kListErrorSize = 1024;

struct ListEntry {
  std::string text;
  int nPickIndex = -1;
};

// The entry's characters iFirstColumn to iLastColumn of the column (1-based, 0: to the end),
// without trailing blanks and tabs.
std::string ListEntryPart(const char* pszEntry, const CFieldInfo& column);

// The list name of a list source: trimmed, and the part after the first ':' when one follows its
// first character ("file:list" names the list "list").
std::string ListNameOf(const char* pszListSource);

struct ListFill {
  std::vector<ListEntry> entries;
  std::string strError;  // the pick list's loading error; empty when it loaded or gave no reason
};

// The entries of a column's control: "", "Yes" and "No" for a yes/no list; for a text, list or
// editable list the parts of its pick list's entries that the layer's filter named by the whole
// list source accepts (every entry without such a filter); nothing for other types.
ListFill FillListEntries(CContract* pContract, const CWinMeta& layer, const CFieldInfo& column);

// The position of the entry with the pick-list index; -1 when it is not listed (or for -1).
int FindEntryRow(const std::vector<ListEntry>& entries, int nPickIndex);

}  // namespace editor
