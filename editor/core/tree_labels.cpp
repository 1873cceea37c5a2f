// Labels and status icons of the contract tree's nodes.
#include "editor/core/tree_labels.h"

#include "contract/checks/subcontract_totals.h"
#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "editor/core/item_copy_text.h"
#include "editor/core/pane_kinds.h"
#include "editor/core/record_text.h"
#include "editor/core/tree_build.h"

namespace editor {
namespace {

// Works out what a node shows by switching on its kind, and keeps no state of its own. Labels come
// from fixed texts, the node's stored text or the row's name. Statuses come mostly from flags
// already set on the contract and its rows, so those must be recomputed before an icon can change.
NodeStatus StatusFrom(bool bComplete) { return bComplete ? NodeStatus::Complete : NodeStatus::Incomplete; }

}  // namespace

std::string NodeLabel(const TreeNode& node, const CContract* pContract) {
  switch (node.nKind) {
    case kNodeSubcontractors: return kSubcontractorsLabel;
    case kNodeSubcontractor: {
      const CSubcontract* pRow = RowOfNode(pContract, node);
      return pRow != nullptr ? TextOrEmpty(pRow->GetName()) : kUnknownRowLabel;
    }
    case kNodeSubItems: return kSubItemsLabel;
    case kNodeContractItems: return kContractItemsLabel;
    case kNodeMiscData: return kMiscDataLabel;
    case kNodeTemplateInfo: return kTemplateInfoLabel;
    case kNodeDebugView: return kDebugViewLabel;
    // A kind without a case above shows its stored text, which is empty unless one was given to
    // Insert.
    default: return node.strText;
  }
}

NodeStatus StatusOf(const TreeNode& node, const CContract* pContract) {
  if (pContract == nullptr) return NodeStatus::None;
  switch (node.nKind) {
    // This flag records errors, so its sense is reversed: the contract counts as complete while it
    // is clear.
    case kNodeContract: return StatusFrom(!IsFlagSet(pContract->m_wFlags, kContractBidErrors));
    case kNodeSubcontractors: return StatusFrom(AllSubcontractsComplete(pContract));
    case kNodeSubcontractor: {
      const CSubcontract* pRow = RowOfNode(pContract, node);
      // A missing row counts as incomplete rather than as having no status.
      return StatusFrom(pRow != nullptr && IsFlagSet(pRow->m_wFlags, kSubComplete));
    }
    case kNodeSubItems: {
      const CSubcontract* pRow = RowOfNode(pContract, node);
      return StatusFrom(pRow != nullptr && IsFlagSet(pRow->m_wFlags, kSubAllSubItemsComplete));
    }
    case kNodeMiscData: {
      const CWinMeta* pMisc = pContract->m_pWinMeta2.get();
      // Also ensures that row 0, the only one asked about below, exists.
      if (pMisc == nullptr || pMisc->m_Rows.IsEmpty()) return NodeStatus::None;
      return StatusFrom(pMisc->IsRowComplete(0));
    }
    default: return NodeStatus::None;
  }
}

// The enum's numbers fix the order of the strip: Complete gives 2, or 3 when selected, and None
// gives 4 or 5. Renumbering NodeStatus would pick other icons.
int StatusImage(NodeStatus status, bool bSelected) { return 2 * static_cast<int>(status) + (bSelected ? 1 : 0); }

}  // namespace editor
