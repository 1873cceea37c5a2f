// A row of a subcontracting layer: one subcontractor of the prime layer, or the single
// row of misc data of the second layer.
#pragma once

#include <cstdint>
#include <memory>

#include "contract/records/cell_data.h"
#include "contract/records/data_array.h"
#include "contract/records/data_object.h"
#include "contract/records/hashed_name_map.h"
#include "contract/records/record_fields.h"
#include "contract/records/sub_item.h"

class CWinMeta;

// Row flag bits.
inline constexpr int kSubComplete = 0;
inline constexpr int kSubUsesSubItems = 1;
inline constexpr int kSubFromTarnhold = 2;
inline constexpr int kSubUsesSixty = 3;
inline constexpr int kSubAllSubItemsComplete = 5;
inline constexpr int kSubAllChildrenComplete = 6;

// Cells with fixed roles in the prime layer.
inline constexpr int kNumberColumn = 0;
inline constexpr int kNameColumn = 2;
inline constexpr int kParentNumberColumn = 3;
inline constexpr int kAmountColumn = 17;
inline constexpr int kOrigAmountColumn = 58;

// Sub-items keyed by item line number, iterated in the hashed name order.
using SubItemMap = CHashedNameMap<std::unique_ptr<CSubItem>>;
using SubItemPosition = HashedNamePosition;

class CSubcontract : public CDataObject<CSubcontract> {
 public:
  // A new row uses sub-items and counts its (absent) sub-items and children as complete.
  explicit CSubcontract(int nCells = 0);
  ~CSubcontract() override;
  // The flag word and copies of the cells; neither sub-items nor the parent link.
  void Copy(const CSubcontract& other) override;

  CSubcontract* GetParent() const { return m_pParent; }
  // Writes the parent's number into cell 3 (empty for none). A parent that is this row or
  // one of its descendants is refused: nothing changes and the result is false.
  bool SetParent(CSubcontract* pParent);
  // The parent becomes the row of the layer numbered as cell 3 says; a blank or unknown
  // number, or one that would close a loop of parents, makes this a top-level row.
  void ResolveParent(const CWinMeta& layer);
  // True when pRow is the parent of this row, or the parent's parent, and so on.
  bool HasAncestor(const CSubcontract* pRow) const;

  // Flag bit 1; with bInherit, every ancestor needs it too.
  bool UsesSubItems(bool bInherit) const;

  // Null outside the row's cells.
  const char* GetCellText(int nColumn) const;
  // Replaces the text by a copy (null clears it) and returns the new text; outside the
  // cells nothing changes and the result is null.
  const char* SetCellText(const char* pszText, int nColumn);
  const char* GetNumber() const { return GetCellText(kNumberColumn); }
  const char* GetName() const { return GetCellText(kNameColumn); }
  const char* GetAmount() const { return GetCellText(kAmountColumn); }
  const char* GetOrigAmount() const { return GetCellText(kOrigAmountColumn); }
  void SetName(const char* pszName) { SetCellText(pszName, kNameColumn); }
  // Eight digits with leading zeros.
  void SetNumber(int nNumber);
  void SetUsesSixty(bool bUsesSixty);

  CSubItem* FindSubItem(const char* pszLineNumber) const;
  // A new, zeroed sub-item under the line number, replacing (and deleting) one stored there.
  CSubItem* AddSubItem(const char* pszLineNumber);
  // Removes and deletes the sub-item; false when there is none under the line number.
  bool RemoveSubItem(const char* pszLineNumber);
  int GetSubItemCount() const { return static_cast<int>(m_SubItems.Size()); }
  SubItemPosition GetSubItemStartPosition() const { return m_SubItems.First(); }
  // The sub-item at the position and its line number (when asked for); the position moves
  // on and is empty after the last. The key stays valid while the sub-item is stored.
  CSubItem* GetNextSubItemWithKey(SubItemPosition& pos, const char** ppszLineNumber) const;
  CSubItem* GetNextSubItem(SubItemPosition& pos) const { return GetNextSubItemWithKey(pos, nullptr); }

  // Recomputes flag bit 0 from bits 5 and 6 and the required cells, then rolls the change up
  // to every ancestor. With bSkipTarnhold a row taken over from Tarnhold skips the cell test.
  bool RecalcComplete(const CWinMeta& layer, bool bSkipTarnhold);
  // Bit 6 from the child rows' bit 0, then RecalcComplete.
  bool RecalcChildrenComplete(const CWinMeta& layer, bool bSkipTarnhold);
  // Bit 5 from the sub-items' bit 5, then RecalcComplete.
  bool RecalcSubItemsComplete(const CWinMeta& layer, bool bSkipTarnhold);

  // Fills empty cells from the prime layer's default-value lines ("column name, value");
  // without a layer nothing changes.
  void ApplyDefaultValues(const CWinMeta* pPrimeLayer);

  std::uint16_t m_wFlags = 0;
  CDataArray<CCellData> m_Cells;
  SubItemMap m_SubItems;

 private:
  friend class CWinMeta;  // recomputes a whole layer bottom-up with the steps below
  // Bit 5 from the sub-items' bit 5, without rolling anything up.
  void RecalcSubItemsFlag();
  bool RecalcOwnComplete(const CWinMeta& layer, bool bSkipTarnhold);
  // The same for the row known to stand at nRow of the layer.
  bool RecalcOwnComplete(const CWinMeta& layer, int nRow, bool bSkipTarnhold);
  void RecalcChildrenFlag(const CWinMeta& layer);
  bool AcceptsParent(const CSubcontract* pParent) const;

  // Not owned. Set only through SetParent and ResolveParent, which keep the rows a forest.
  CSubcontract* m_pParent = nullptr;
};

namespace records {
// A row's own fields; its cells and sub-items are records of their own.
inline constexpr auto kSubcontractFields = std::tuple{Word(4097, &CSubcontract::m_wFlags)};
}  // namespace records
