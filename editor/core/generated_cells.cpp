// The generated remark cells.
#include "editor/core/generated_cells.h"

#include "editor/core/record_text.h"

namespace editor {
namespace {

// A missing cell counts as blank just like an empty one, so the null test must come first.
bool IsBlankCell(const CSubcontract& row, int nColumn) {
  const CCellData* pCell = row.m_Cells.GetAt(nColumn);
  return pCell == nullptr || pCell->IsEmpty();
}

// The generated texts of one remark: type, sequence number, and the identifier, which is made
// for a new remark, dropped with a cleared one and otherwise kept.
struct RemarkTexts {
  std::string strType;
  std::string strSeq;
  std::string strId;
};

// NextId is called only for a remark without an identifier, so saving again keeps the old ones. A
// cleared remark yields three empty strings even when strId still holds text.
RemarkTexts GeneratedTexts(bool bHasRemark, bool bHasId, std::string strId, RemarkIdGenerator& ids) {
  if (!bHasRemark) return {"", "", ""};
  return {kGeneratedRemarkType, kGeneratedRemarkSeq, bHasId ? std::move(strId) : ids.NextId()};
}

void FillRowCells(CSubcontract& row, RemarkIdGenerator& ids) {
  const bool bHasRemark = !IsBlankCell(row, kRemarksColumn);
  const bool bHasId = !IsBlankCell(row, kRemarksIdColumn);
  // The old identifier is copied into a string here, before SetCellText overwrites its column.
  const RemarkTexts texts = GeneratedTexts(bHasRemark, bHasId, TextOrEmpty(row.GetCellText(kRemarksIdColumn)), ids);
  row.SetCellText(texts.strType.c_str(), kRemarksTypeColumn);
  row.SetCellText(texts.strSeq.c_str(), kRemarksSeqColumn);
  row.SetCellText(texts.strId.c_str(), kRemarksIdColumn);
}

void FillSubItemTexts(CSubItem& subItem, RemarkIdGenerator& ids) {
  // Trimming must precede the emptiness test below: a remark of blanks alone then counts as
  // cleared and loses its identifier.
  subItem.m_strRemarks = TrimmedText(subItem.m_strRemarks.c_str());
  RemarkTexts texts =
      GeneratedTexts(!subItem.m_strRemarks.empty(), !subItem.m_strExtra1.empty(), subItem.m_strExtra1, ids);
  subItem.m_strExtra1 = std::move(texts.strId);
  subItem.m_strExtra2 = std::move(texts.strType);
  subItem.m_strExtra3 = std::move(texts.strSeq);
}

}  // namespace

void FillGeneratedCells(CContract& contract, RemarkIdGenerator& ids) {
  CWinMeta* pLayer = contract.GetWinMeta();
  if (pLayer == nullptr) return;
  for (int nRow = 0; nRow < pLayer->m_Rows.GetSize(); ++nRow) {
    CSubcontract& row = *pLayer->m_Rows.GetAt(nRow);
    // The row draws its identifier before its sub-items do, so new identifiers follow the order
    // row, its sub-items, next row.
    FillRowCells(row, ids);
    for (SubItemPosition pos = row.GetSubItemStartPosition(); CSubItem* pSubItem = row.GetNextSubItem(pos);) {
      FillSubItemTexts(*pSubItem, ids);
    }
  }
}

}  // namespace editor
