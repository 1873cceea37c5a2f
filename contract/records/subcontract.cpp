/*
 * Keeps a row's cells, parent link, sub-items and completeness flags in step. The parent is held
 * twice, as a pointer and as the number in cell 3: SetParent writes both, while ResolveParent
 * rebuilds the pointer from the cell. Completeness flows upward: sub-items and child rows decide
 * bits 5 and 6, these and the required cells decide bit 0, and RecalcComplete repeats that for
 * each ancestor. RecalcComplete takes the row's own bits 5 and 6 as they stand, so after a change
 * to sub-items or children the matching Recalc method has to run instead.
 */
#include "contract/records/subcontract.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/records/field_copy.h"
#include "contract/records/win_meta.h"

CSubcontract::CSubcontract(int nCells) {
  SetFlag(&m_wFlags, kSubUsesSubItems, 1);
  SetFlag(&m_wFlags, kSubAllSubItemsComplete, 1);
  SetFlag(&m_wFlags, kSubAllChildrenComplete, 1);
  m_Cells.Reserve(nCells);
  // Cells are made here because SetCellText never creates one; it gives null for a column beyond
  // them.
  for (int i = 0; i < nCells; ++i) m_Cells.AddNew(-1);
}

CSubcontract::~CSubcontract() = default;

void CSubcontract::Copy(const CSubcontract& other) {
  records::CopyFields(*this, other, records::kSubcontractFields);
  // The array's Copy appends, so the cells land in their own columns only when this row starts
  // without any.
  m_Cells.Copy(other.m_Cells);
}

bool CSubcontract::HasAncestor(const CSubcontract* pRow) const {
  if (pRow == nullptr) return false;
  for (const CSubcontract* p = m_pParent; p != nullptr; p = p->m_pParent) {
    if (p == pRow) return true;
  }
  return false;
}

bool CSubcontract::AcceptsParent(const CSubcontract* pParent) const {
  // With A above B, A refuses B as its parent because B has A as an ancestor; this keeps the walks
  // up the parents finite.
  return pParent == nullptr || (pParent != this && !pParent->HasAncestor(this));
}

bool CSubcontract::SetParent(CSubcontract* pParent) {
  if (!AcceptsParent(pParent)) return false;
  m_pParent = pParent;
  SetCellText(pParent != nullptr ? pParent->GetNumber() : "", kParentNumberColumn);
  return true;
}

void CSubcontract::ResolveParent(const CWinMeta& layer) {
  CSubcontract* candidate = layer.FindSubcontract(GetCellText(kParentNumberColumn));
  // If two unlinked rows name each other, the first resolved gets its parent and the second
  // becomes top-level. Cell 3 keeps its text either way.
  m_pParent = AcceptsParent(candidate) ? candidate : nullptr;
}

bool CSubcontract::UsesSubItems(bool bInherit) const {
  for (const CSubcontract* row = this; row != nullptr; row = row->m_pParent) {
    if (!IsFlagSet(row->m_wFlags, kSubUsesSubItems)) return false;
    if (!bInherit) break;
  }
  return true;
}

const char* CSubcontract::GetCellText(int nColumn) const {
  // The array reads -1 as its last element, so without this test column -1 would return the last
  // cell.
  if (nColumn < 0) return nullptr;
  const CCellData* cell = m_Cells.GetAt(nColumn);
  return cell != nullptr ? cell->m_psz : nullptr;
}

const char* CSubcontract::SetCellText(const char* pszText, int nColumn) {
  if (nColumn < 0) return nullptr;
  CCellData* cell = m_Cells.GetAt(nColumn);
  if (cell == nullptr) return nullptr;
  // Recalculation sets most computed cells to the texts they already hold.
  if (cell->m_psz != nullptr && pszText != nullptr && std::strcmp(cell->m_psz, pszText) == 0) return cell->m_psz;
  ReplaceString(&cell->m_psz, pszText);
  return cell->m_psz;
}

void CSubcontract::SetNumber(int nNumber) {
  char text[16];
  // The precision pads with zeros: 12 gives "00000012". The longest int takes 11 characters and
  // the terminator, which fits.
  std::snprintf(text, sizeof text, "%.8d", nNumber);
  SetCellText(text, kNumberColumn);
}

void CSubcontract::SetUsesSixty(bool bUsesSixty) { SetFlag(&m_wFlags, kSubUsesSixty, bUsesSixty ? 1 : 0); }

CSubItem* CSubcontract::FindSubItem(const char* pszLineNumber) const {
  const auto* slot = m_SubItems.Find(NameKeyOf(pszLineNumber));
  return slot != nullptr ? slot->get() : nullptr;
}

CSubItem* CSubcontract::AddSubItem(const char* pszLineNumber) {
  // The map owns the sub-item; the pointer returned is good until that sub-item is removed or
  // replaced.
  return m_SubItems.Store(NameKeyOf(pszLineNumber), std::make_unique<CSubItem>()).get();
}

bool CSubcontract::RemoveSubItem(const char* pszLineNumber) { return m_SubItems.Erase(NameKeyOf(pszLineNumber)); }

CSubItem* CSubcontract::GetNextSubItemWithKey(SubItemPosition& pos, const char** ppszLineNumber) const {
  const auto* entry = m_SubItems.Next(pos);
  if (entry == nullptr) return nullptr;
  if (ppszLineNumber != nullptr) *ppszLineNumber = entry->key.c_str();
  return entry->value.get();
}

bool CSubcontract::RecalcOwnComplete(const CWinMeta& layer, bool bSkipTarnhold) {
  return RecalcOwnComplete(layer, layer.m_Rows.IndexOf(this), bSkipTarnhold);
}

bool CSubcontract::RecalcOwnComplete(const CWinMeta& layer, int row, bool bSkipTarnhold) {
  bool complete = IsFlagSet(m_wFlags, kSubAllSubItemsComplete) && IsFlagSet(m_wFlags, kSubAllChildrenComplete);
  // A row outside the layer has no required cells there.
  if (row >= 0 && !(bSkipTarnhold && IsFlagSet(m_wFlags, kSubFromTarnhold))) {
    // Stops at the first failure, so a cleared bit 5 or 6 skips the cells altogether.
    for (int column = 0; complete && column < m_Cells.GetSize(); ++column) {
      if (!layer.IsCellRequired(row, column)) continue;
      const char* text = GetCellText(column);
      complete = text != nullptr && text[0] != '\0';
    }
  }
  SetFlag(&m_wFlags, kSubComplete, complete ? 1 : 0);
  return complete;
}

void CSubcontract::RecalcChildrenFlag(const CWinMeta& layer) {
  bool allComplete = true;
  // Rows keep no list of their children, so the whole layer is searched for rows pointing here. A
  // row without children comes out complete.
  for (const auto& row : layer.m_Rows) {
    if (row && row->m_pParent == this && !IsFlagSet(row->m_wFlags, kSubComplete)) {
      allComplete = false;
      break;
    }
  }
  SetFlag(&m_wFlags, kSubAllChildrenComplete, allComplete ? 1 : 0);
}

bool CSubcontract::RecalcComplete(const CWinMeta& layer, bool bSkipTarnhold) {
  // This row's bit 0 must be written before the loop, because the parent's RecalcChildrenFlag
  // reads it.
  const bool complete = RecalcOwnComplete(layer, bSkipTarnhold);
  // Each ancestor takes in the change in turn, up to the top of the tree.
  for (CSubcontract* ancestor = m_pParent; ancestor != nullptr; ancestor = ancestor->m_pParent) {
    ancestor->RecalcChildrenFlag(layer);
    // Needs the bit 6 just set by the line above.
    ancestor->RecalcOwnComplete(layer, bSkipTarnhold);
  }
  return complete;
}

bool CSubcontract::RecalcChildrenComplete(const CWinMeta& layer, bool bSkipTarnhold) {
  RecalcChildrenFlag(layer);
  return RecalcComplete(layer, bSkipTarnhold);
}

void CSubcontract::RecalcSubItemsFlag() {
  bool allComplete = true;
  for (const auto& entry : m_SubItems) {
    if (!IsFlagSet(entry.value->m_wFlags, kSubItemComplete)) {
      allComplete = false;
      break;
    }
  }
  SetFlag(&m_wFlags, kSubAllSubItemsComplete, allComplete ? 1 : 0);
}

bool CSubcontract::RecalcSubItemsComplete(const CWinMeta& layer, bool bSkipTarnhold) {
  RecalcSubItemsFlag();
  return RecalcComplete(layer, bSkipTarnhold);
}

void CSubcontract::ApplyDefaultValues(const CWinMeta* pPrimeLayer) {
  if (pPrimeLayer == nullptr) return;
  for (const std::string& line : pPrimeLayer->m_DefaultValues) {
    const std::size_t comma = line.find(',');
    // Only the first comma splits the line, so "Unit, a, b" gives the name "Unit" and the value
    // "a, b"; a line without a comma is ignored.
    if (comma == std::string::npos) continue;
    const std::string name = line.substr(0, comma);
    const std::size_t start = line.find_first_not_of(" \t\r\n\v\f", comma + 1);
    const std::string value = start != std::string::npos ? line.substr(start) : std::string();
    for (int column = 0; column < pPrimeLayer->m_Columns.GetSize(); ++column) {
      const CFieldInfo* info = pPrimeLayer->m_Columns.GetAt(column);
      if (info == nullptr || !EqualsNoCase(info->pszName, name.c_str())) continue;
      const char* text = GetCellText(column);
      // Filled cells are left alone, so of two lines for one column the first with a non-empty
      // value wins.
      if (text == nullptr || text[0] == '\0') SetCellText(value.c_str(), column);
    }
  }
}
