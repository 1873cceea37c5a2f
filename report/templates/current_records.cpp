#include "report/templates/current_records.h"

#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "report/templates/report_context.h"

namespace {

// The current sub-item and the contract item of the line number it is stored under, as last
// found for a row and sub-item index.
struct CurrentRecords {
  bool m_bKnown = false;
  const CContract* m_pContract = nullptr;
  const CSubcontract* m_pRow = nullptr;
  std::int32_t m_nSubItem = 0;
  const CSubItem* m_pSubItem = nullptr;
  const CItem* m_pItem = nullptr;
};
CurrentRecords g_current;
int g_nReuses = 0;  // CurrentRecordsReuse objects alive

const CurrentRecords& FindCurrentRecords(const ReportContext* pContext) {
  const CContract* pContract = pContext->m_pContract;
  const CSubcontract* pRow = CurrentRow(pContext);
  const std::int32_t nSubItem = pContext->m_nSubItemIndex;
  if (g_nReuses > 0 && g_current.m_bKnown && g_current.m_pContract == pContract && g_current.m_pRow == pRow &&
      g_current.m_nSubItem == nSubItem) {
    return g_current;
  }
  g_current = CurrentRecords{true, pContract, pRow, nSubItem};
  if (pRow == nullptr || pContract == nullptr || nSubItem < 0) return g_current;
  std::int32_t nFound = 0;
  for (const auto& pItem : pContract->m_Items) {
    if (!IsItemRow(pItem.get())) continue;
    const CSubItem* pSubItem = pRow->FindSubItem(pItem->pszLineNumber);
    if (pSubItem == nullptr || nFound++ != nSubItem) continue;
    g_current.m_pSubItem = pSubItem;
    g_current.m_pItem = pContract->FindItem(pItem->pszLineNumber);
    break;
  }
  return g_current;
}

}  // namespace

const CSubcontract* RowAt(const CWinMeta* pLayer, std::int32_t nRow) {
  return pLayer != nullptr && nRow >= 0 ? pLayer->m_Rows.GetAt(nRow) : nullptr;
}

const CSubcontract* CurrentRow(const ReportContext* pContext) {
  return RowAt(pContext->m_pWinMeta, pContext->m_nSubIndex);
}

const CSubItem* CurrentSubItem(const ReportContext* pContext) { return FindCurrentRecords(pContext).m_pSubItem; }

const CItem* CurrentItem(const ReportContext* pContext) { return FindCurrentRecords(pContext).m_pItem; }

bool IsItemRow(const CItem* pItem) { return pItem != nullptr && !IsFlagSet(pItem->m_wFlags, kItemSection); }

CurrentRecordsReuse::CurrentRecordsReuse() {
  if (g_nReuses++ == 0) g_current = CurrentRecords{};
}

CurrentRecordsReuse::~CurrentRecordsReuse() {
  if (--g_nReuses == 0) g_current = CurrentRecords{};
}
