/*
 * Decides which section of the report body is due next, as a state machine over rows and their
 * sub-items. The state, row index and sub-item index live in the context: AdvanceReportState moves
 * them one step, and ReportSectionName turns the resulting state into the name of the template
 * section to print. The functions hold no position of their own, so changing those context fields
 * between calls changes the walk.
 */
#include "report/templates/report_walk.h"

#include "contract/records/contract.h"
#include "report/templates/current_records.h"
#include "report/templates/report_context.h"

namespace tmpl {

const char* ReportSectionName(std::int32_t nState) {
  switch (nState) {
    case kReportSubListStart: return "Report Sub List Start";
    case kReportSubStart: return "Report Sub Start";
    case kReportSubItemListHeader: return "Report SubItem List Header";
    case kReportSubItem: return "Report SubItem";
    case kReportSubItemListFooter: return "Report SubItem List Footer";
    case kReportSubEnd: return "Report Sub End";
    case kReportSubListEnd: return "Report Sub List End";
    case kReportSubNoItems: return "Report Sub No Items";
    default: return nullptr;
  }
}

bool AdvanceReportState(ReportContext* pContext) {
  if (pContext == nullptr) return false;
  const CWinMeta* pLayer = pContext->m_pWinMeta;
  if (pContext->m_pContract == nullptr || pLayer == nullptr) {
    pContext->m_nState = kReportWalkEnded;
    return false;
  }
  // Fetched before the move, so in the cases below it is the row being left, not the one goToRow
  // selects.
  const CSubcontract* pRow = CurrentRow(pContext);
  const LayerIndex& index = IndexOfLayer(pContext, *pLayer);
  // The row that comes next, or the end of the row list.
  const auto goToRow = [pContext](int nRow) {
    if (nRow == -1) {
      pContext->m_nState = kReportSubListEnd;
    } else {
      pContext->m_nSubIndex = nRow;
      pContext->m_nState = kReportSubStart;
    }
  };
  switch (pContext->m_nState) {
    case kReportStart:
      pContext->m_nState = kReportSubListStart;
      break;
    case kReportSubListStart:
      goToRow(index.m_nFirst);
      break;
    case kReportSubStart:
      pContext->m_nState = pRow != nullptr && index.m_usesSubItems[static_cast<std::size_t>(pContext->m_nSubIndex)]
                               ? kReportSubItemListHeader
                               : kReportSubNoItems;
      break;
    case kReportSubItemListHeader:
      if (pRow != nullptr && pRow->GetSubItemCount() > 0) {
        // The previous row left this index past its last sub-item, so it must restart here.
        pContext->m_nSubItemIndex = 0;
        pContext->m_nState = kReportSubItem;
      } else {
        pContext->m_nState = kReportSubItemListFooter;
      }
      break;
    case kReportSubItem:
      // With two sub-items the index goes 0 to 1 and the state stays; at 2 the footer follows.
      ++pContext->m_nSubItemIndex;
      if (pRow == nullptr || pContext->m_nSubItemIndex >= pRow->GetSubItemCount()) {
        pContext->m_nState = kReportSubItemListFooter;
      }
      break;
    case kReportSubItemListFooter:
    case kReportSubNoItems:
      pContext->m_nState = kReportSubEnd;
      break;
    case kReportSubEnd:
      goToRow(pRow != nullptr ? index.m_next[static_cast<std::size_t>(pContext->m_nSubIndex)] : -1);
      break;
    // The list end lands here, and so does a walk already over, which therefore stays over.
    default:
      pContext->m_nState = kReportWalkEnded;
      break;
  }
  return pContext->m_nState != kReportWalkEnded;
}

}  // namespace tmpl
