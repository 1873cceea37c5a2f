// A subcontracting layer: column descriptions, rows with one cell per column, named data
// filters, the screen template lines and the default values of new rows.
#pragma once

#include <cstdint>
#include <vector>

#include "contract/records/data_array.h"
#include "contract/records/data_filter.h"
#include "contract/records/data_map.h"
#include "contract/records/data_object.h"
#include "contract/records/field_info.h"
#include "contract/records/record_fields.h"
#include "contract/records/string_list.h"
#include "contract/records/subcontract.h"

class CWinMeta : public CDataObject<CWinMeta> {
 public:
  CWinMeta() = default;
  ~CWinMeta() override;
  // Flags, numbers and texts; appends copies of the columns, the rows (flags and cells, not
  // parents or sub-items), the filters and both text lists.
  void Copy(const CWinMeta& other) override;

  int GetColumnCount() const { return m_Columns.GetSize(); }

  // A row with nCells empty cells (-1: one per column), appended for nIndex -1, otherwise
  // inserted there; no row for an index below -1.
  CSubcontract* AddSubcontract(int nIndex, int nCells);
  // ResolveParent of every row in order, as if each row's parent link started empty.
  void ResolveParents();
  // The index of each row's parent in this layer, by row index; -1 for a top-level row (or a
  // parent outside the layer).
  std::vector<int> GetParentIndexes() const;
  // Row indexes ordered by their number of ancestors, fewest first (rows of one depth in
  // index order), from GetParentIndexes.
  static std::vector<int> GetRowsTopDown(const std::vector<int>& parents);
  // Each row's number of ancestors, by row index, from GetParentIndexes.
  static std::vector<int> GetRowDepths(const std::vector<int>& parents);
  // For each row, by index: UsesSubItems(true), each row's chain taken in one step.
  std::vector<char> GetRowsUsingSubItems() const;

  // Row indexes: -1 is the last row; no row means false or null.
  bool RecalcRowComplete(int nRow, bool bSkipTarnhold);
  // -1 recomputes every row and is true only when all are complete.
  bool RecalcComplete(int nRow, bool bSkipTarnhold);
  // Every row's bit 5 from its sub-items, bit 6 from its children (set when it has none) and then
  // bit 0, in one pass: where RecalcSubItemsComplete and then RecalcChildrenComplete of each row,
  // deepest rows first, end when every parent is a row of the layer. True when all are complete.
  bool RecalcCompleteFromSubItems(bool bSkipTarnhold);
  bool IsRowComplete(int nRow) const;
  CCellData* GetCell(int nRow, int nColumn) const;

  // Depth-first walk over the rows, parents before children: start at GetFirstChild(-1)
  // and follow GetFirstChild until -1.
  int GetFirstChild(int nRow) const;
  int GetNextSibling(int nRow) const;
  // The row indexes in the order of that walk, found in one pass over the rows.
  std::vector<int> GetWalkOrder() const;

  // The lowest of 1 to 199 that no row uses, as the row's eight-digit number.
  void AssignNewNumber(CSubcontract* pRow) const;
  bool IsCellRequired(int nRow, int nColumn) const;
  // The first row whose number equals the trimmed text, in any letter case.
  CSubcontract* FindSubcontract(const char* pszNumber) const;

  std::uint16_t m_wFlags = 0;  // bit 2: warn about typed editable-list cells
  double fValue = 0;
  double fSubcontractedTotal = 0;
  std::int32_t iValue = 0;
  std::uint8_t bySubWidth = 0;
  std::uint8_t bySubDecimals = 0;
  std::int32_t iFontSize = 0;
  char* pszErrorMsg = nullptr;
  char* pszValue = nullptr;
  char* pszFontName = nullptr;
  CDataArray<CFieldInfo> m_Columns;
  CDataArray<CSubcontract> m_Rows;
  CDataMap<CDataFilter> m_Filters;
  CSAStringArray m_TemplateLines;
  CSAStringArray m_DefaultValues;  // "column name,default text"

 private:
  // Every row deepest first; with bFromSubItems bit 5 too, and bit 6 also for rows without
  // children.
  bool RecalcRowsBottomUp(bool bSkipTarnhold, bool bFromSubItems);
};

namespace records {
// A layer's screen font, which the contract file writes for every layer.
inline constexpr auto kLayerFontFields = std::tuple{
    Text(3091, &CWinMeta::pszFontName),
    Word(3092, &CWinMeta::iFontSize),
};
// The fields that the contract file writes for the prime layer only, in writing order.
inline constexpr auto kPrimeLayerFields = std::tuple{
    Word(3078, &CWinMeta::m_wFlags),
    Pair(3079, &CWinMeta::bySubWidth, &CWinMeta::bySubDecimals),
    Real(3080, &CWinMeta::fValue),
    Real(3081, &CWinMeta::fSubcontractedTotal),
    Text(3084, &CWinMeta::pszErrorMsg),
    Text(3086, &CWinMeta::pszValue),
    Word(3087, &CWinMeta::iValue),
};
// Every field of a layer; its columns, rows, filters and lines are records and lists of their own.
inline constexpr auto kLayerFields = std::tuple_cat(kLayerFontFields, kPrimeLayerFields);
}  // namespace records
