/*
 * Checks a contract for incomplete rows and reports what it finds through the shared error list.
 * CheckContract empties that list, runs the two checks and derives its answer from the error count
 * left there. The checks only add entries, so calling one directly adds to whatever the list
 * already holds.
 */
#include "contract/checks/contract_check.h"

#include "contract/checks/error_list.h"
#include "contract/helpers/flag_word.h"
#include "contract/checks/subcontract_totals.h"

namespace {

constexpr int kEditableListType = 7;
constexpr int kLayerWarnTypedLists = 2;
constexpr int kColumnWarnTyped = 2;
constexpr const char* kRowWord = "Subcontractor";

bool WarnsWhenTyped(const CFieldInfo* column) {
  return column != nullptr && column->iType == kEditableListType && IsFlagSet(column->m_wFlags, kColumnWarnTyped);
}

}  // namespace

void CheckSubcontracts(CContract* pContract) {
  if (pContract == nullptr) return;
  CalcSubcontractTotals(pContract);
  const CWinMeta* layer = pContract->GetWinMeta();
  if (layer == nullptr) return;

  const int nRows = layer->m_Rows.GetSize();
  // Messages number rows from 1 while the entry keeps the index from 0, so row 0 is reported as
  // #1. A null row gives no error.
  for (int i = 0; i < nRows; ++i) {
    const CSubcontract* row = layer->m_Rows.GetAt(i);
    if (row != nullptr && !IsFlagSet(row->m_wFlags, kSubComplete)) {
      AddError(kSeverityError, i, kSubcontractMessageCode,
               "%s Error: %s Entry #%d is incomplete or contains item errors", kRowWord, kRowWord, i + 1);
    }
  }
  if (!IsFlagSet(layer->m_wFlags, kLayerWarnTypedLists)) return;
  for (int i = 0; i < nRows; ++i) {
    for (int j = 0; j < layer->GetColumnCount(); ++j) {
      if (!WarnsWhenTyped(layer->m_Columns.GetAt(j))) continue;
      const CCellData* cell = layer->GetCell(i, j);
      // Text with a list index of -1 is what counts as typed; an empty cell gives no warning.
      if (cell != nullptr && cell->m_psz != nullptr && cell->m_psz[0] != '\0' && cell->m_i == -1) {
        AddError(kSeverityWarning, i, kSubcontractMessageCode, "%s Warning: %s not chosen from list (%s #%d)",
                 kRowWord, cell->m_psz, kRowWord, i + 1);
      }
    }
  }
}

void CheckMiscData(CContract* pContract) {
  if (pContract == nullptr || !IsFlagSet(pContract->m_wFlags, kContractSecondLayer) || !pContract->m_pWinMeta2) {
    return;
  }
  const CSubcontract* first = pContract->m_pWinMeta2->m_Rows.GetAt(0);
  // A second layer without a first row passes without an error.
  if (first != nullptr && !IsFlagSet(first->m_wFlags, kSubComplete)) {
    AddError(kSeverityError, 0, kMiscDataMessageCode, "Data Error: Required fields not entered in Misc Data screen");
  }
}

bool CheckContract(CContract* pContract, bool bCollect) {
  // The reset has to come first, or errors from an earlier check would count against this
  // contract.
  ResetErrorList(bCollect);
  CheckSubcontracts(pContract);
  CheckMiscData(pContract);
  int nErrors = 0;
  GetErrorCounts(&nErrors, nullptr);
  // The flag is written in both cases, so a passing check clears one left by an earlier failure.
  if (pContract != nullptr) SetFlag(&pContract->m_wFlags, kContractBidErrors, nErrors != 0 ? 1 : 0);
  return nErrors == 0;
}
