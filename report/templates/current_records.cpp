/*
 * Finds the subcontract row, sub-item and contract item a report run stands at, from the indexes
 * in its context. The sub-item and item come from one search, whose result is kept in the context
 * and reused while a section runs and contract, row and index stay the same.
 */
#include "report/templates/current_records.h"

#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "report/templates/report_context.h"

namespace tmpl {

namespace {

// Looked up again unless a section is running and it was found for this row and sub-item index.
const CurrentRecords& FindCurrentRecords(ReportContext* pContext) {
  const CContract* pContract = pContext->m_pContract;
  const CSubcontract* pRow = CurrentRow(pContext);
  const std::int32_t nSubItem = pContext->m_nSubItemIndex;
  CurrentRecords& current = pContext->m_sections.m_current;
  if (pContext->m_sections.m_nDepth > 0 && current.m_bKnown && current.m_pContract == pContract &&
      current.m_pRow == pRow && current.m_nSubItem == nSubItem) {
    return current;
  }
  // Stored as known before the search, so a search that finds nothing is remembered too.
  current = CurrentRecords{true, pContract, pRow, nSubItem};
  if (pRow == nullptr || pContract == nullptr || nSubItem < 0) return current;
  std::int32_t nFound = 0;
  for (const auto& pItem : pContract->m_Items) {
    if (!IsItemRow(pItem.get())) continue;
    const CSubItem* pSubItem = pRow->FindSubItem(pItem->pszLineNumber);
    // Counts only items the row has a sub-item for. With items A, B, C and sub-items for A and C,
    // index 1 gives C.
    if (pSubItem == nullptr || nFound++ != nSubItem) continue;
    current.m_pSubItem = pSubItem;
    current.m_pItem = pContract->FindItem(pItem->pszLineNumber);
    break;
  }
  return current;
}

}  // namespace

const CSubcontract* RowAt(const CWinMeta* pLayer, std::int32_t nRow) {
  return pLayer != nullptr && nRow >= 0 ? pLayer->m_Rows.GetAt(nRow) : nullptr;
}

const CSubcontract* CurrentRow(const ReportContext* pContext) {
  return RowAt(pContext->m_pWinMeta, pContext->m_nSubIndex);
}

const CSubItem* CurrentSubItem(ReportContext* pContext) { return FindCurrentRecords(pContext).m_pSubItem; }

const CItem* CurrentItem(ReportContext* pContext) { return FindCurrentRecords(pContext).m_pItem; }

bool IsItemRow(const CItem* pItem) { return pItem != nullptr && !IsFlagSet(pItem->m_wFlags, kItemSection); }

}  // namespace tmpl
