// Adding, deleting and moving subcontractors in the tree and the prime layer.
#include "editor/core/tree_edits.h"

#include "contract/checks/subcontract_totals.h"
#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "editor/core/pane_kinds.h"
#include "editor/core/tree_build.h"


namespace editor {
namespace {

// Edits the prime layer's rows and the tree's nodes together, so that nValue of the three kinds
// tested here stays the index of the node's row. Adding puts the row last and leaves the other
// indexes alone, deleting shifts later rows down and lowers their nodes' indexes to match, and
// re-parenting keeps the row in place and replaces only its nodes. These three edits recompute
// flags and totals through RecalcAfterTreeEdit and tell the observer at the end.
bool HoldsRowIndex(int nKind) {
  return nKind == kNodeSubcontractor || nKind == kNodeSubItems || nKind == kNodeDebugView;
}

// Every node below the start whose row index is above the deleted one moves down by one.
void LowerIndexesAbove(TreeNode& start, int nDeleted) {
  for (const auto& child : start.children) {
    // After row 2 is deleted, a node with 3 gets 2 and one with 4 gets 3, while 1 stays. Kinds
    // whose value is not a row index must be left alone.
    if (HoldsRowIndex(child->nKind) && child->nValue > nDeleted) --child->nValue;
    LowerIndexesAbove(*child, nDeleted);
  }
}

// The row of a subcontractor node; null for none or any other node.
CSubcontract* SubRowOf(const CContract& contract, const TreeNode* pNode) {
  if (pNode == nullptr || pNode->nKind != kNodeSubcontractor) return nullptr;
  return RowOfNode(&contract, *pNode);
}

void MarkModified(CContract& contract) { SetFlag(&contract.m_wFlags, kContractModified, 1); }

}  // namespace

void RecalcAfterTreeEdit(CContract& contract, CSubcontract* pFormerParent) {
  if (CWinMeta* pLayer = contract.GetWinMeta()) {
    const bool bSkipTarnhold = IsFlagSet(contract.m_wFlags, kContractOnlyAmountChanges);
    // The layer's pass only updates the children flag of rows that still have children.
    if (pFormerParent != nullptr) pFormerParent->RecalcChildrenComplete(*pLayer, bSkipTarnhold);
    pLayer->RecalcComplete(-1, bSkipTarnhold);
  }
  // Runs even when the contract has no prime layer, and otherwise after the completeness passes.
  CalcSubcontractTotals(&contract);
}

TreeNode* AddSubcontractor(TreeNodes& nodes, CContract& contract, TreeNode* pParentNode, bool bDebug) {
  CWinMeta* pLayer = contract.GetWinMeta();
  if (pLayer == nullptr) return nullptr;
  CSubcontract* pParentRow = SubRowOf(contract, pParentNode);
  // With no parent row the node goes under the "Subcontractors" node, and the null passed to
  // SetParent below leaves the row at the top.
  if (pParentRow == nullptr) pParentNode = TreeNodes::FindNode(nodes.Root(), kNodeSubcontractors, -1);
  // Checked before the row is added, so that giving up here leaves no row without a node.
  if (pParentNode == nullptr) return nullptr;
  CSubcontract* pRow = pLayer->AddSubcontract(-1, -1);
  pLayer->AssignNewNumber(pRow);
  pRow->SetParent(pParentRow);
  pRow->SetName(kNewSubcontractorName);
  pRow->ApplyDefaultValues(pLayer);
  RecalcAfterTreeEdit(contract);
  // The new row is the last one, so its index is the count less one: added to four rows, it has
  // index 4.
  TreeNode& node = AppendRowSubtree(nodes, *pParentNode, contract, pLayer->m_Rows.GetSize() - 1, bDebug);
  MarkModified(contract);
  nodes.NotifyChanged();
  return &node;
}

int DeleteSubtree(TreeNodes& nodes, CContract& contract, TreeNode& node) {
  // The index advances only past children that stay. The recursive call erases the child from this
  // same vector, so the next sibling slides into position i.
  for (std::size_t i = 0; i < node.children.size();) {
    TreeNode& child = *node.children[i];
    if (child.nKind == kNodeSubcontractor) {
      DeleteSubtree(nodes, contract, child);
    } else {
      ++i;
    }
  }
  // Read only once the children are gone, since deleting them can lower this node's own index: a
  // node at row 5 with a child at row 3 holds 4 by now.
  const int nDeleted = node.nValue;
  CSubcontract* pRow = SubRowOf(contract, &node);
  // The parent is fetched while the row is still in the layer; after RemoveAt the same index names
  // the following row or none.
  CSubcontract* pParentRow = pRow != nullptr ? pRow->GetParent() : nullptr;
  if (TreeNode* pSubs = TreeNodes::FindNode(nodes.Root(), kNodeSubcontractors, -1)) LowerIndexesAbove(*pSubs, nDeleted);
  if (CWinMeta* pLayer = contract.GetWinMeta()) pLayer->m_Rows.RemoveAt(nDeleted);
  // Destroys the node, so nothing after this may use it; the index to return was copied above.
  nodes.Remove(node);
  RecalcAfterTreeEdit(contract, pParentRow);
  nodes.NotifyChanged();
  return nDeleted;
}

void Reparent(TreeNodes& nodes, CContract& contract, TreeNode& dragged, TreeNode& target, bool bDebug) {
  CSubcontract* pRow = SubRowOf(contract, &dragged);
  if (pRow == nullptr) return;
  // The row keeps its index through the move, but the dragged node that holds it is destroyed
  // below, so the index is copied first.
  const int nRow = dragged.nValue;
  CSubcontract* pFormerParent = pRow->GetParent();
  // SubRowOf gives null for the "Subcontractors" node, which makes the row top-level.
  pRow->SetParent(SubRowOf(contract, &target));
  // Destroys everything below the dragged node too, so the target must not lie there. DropAccepted
  // refuses such targets.
  nodes.Remove(dragged);
  AppendRowSubtree(nodes, target, contract, nRow, bDebug);
  MarkModified(contract);
  RecalcAfterTreeEdit(contract, pFormerParent);
  nodes.NotifyChanged();
}

void SetUsesSubItems(TreeNodes& nodes, CContract& contract, TreeNode& node, bool bUse) {
  CSubcontract* pRow = SubRowOf(contract, &node);
  if (pRow == nullptr) return;
  SetFlag(&pRow->m_wFlags, kSubUsesSubItems, bUse ? 1 : 0);
  // The row's own flag is not enough: when an ancestor does not use sub-items, the node stays
  // hidden even though bUse is true.
  const bool bUses = pRow->UsesSubItems(true);
  TreeNode* pFirst = node.FirstChild();
  // Only the first child is looked at, which works because the items node is inserted at position
  // 0. Other children must not be put before it.
  if (pFirst != nullptr && pFirst->nKind == kNodeSubItems) {
    if (!bUses) nodes.Remove(*pFirst);
  } else if (bUses) {
    nodes.Insert(node, kNodeSubItems, node.nValue, 0);
  }
}

void RefreshItemNodes(TreeNodes& nodes, CContract& contract, int nRow) {
  const CWinMeta* pLayer = contract.GetWinMeta();
  if (pLayer == nullptr) return;
  const CSubcontract* pAncestor = nRow >= 0 ? pLayer->m_Rows.GetAt(nRow) : nullptr;
  if (pAncestor == nullptr) return;
  for (int i = 0; i < pLayer->m_Rows.GetSize(); ++i) {
    const CSubcontract* pRow = pLayer->m_Rows.GetAt(i);
    if (i == nRow || pRow == nullptr || !pRow->HasAncestor(pAncestor)) continue;
    // Passing the row's own flag back leaves that flag as it was, so only the node's presence
    // follows the change in the ancestor.
    if (TreeNode* pNode = nodes.FindSubNode(i)) SetUsesSubItems(nodes, contract, *pNode, pRow->UsesSubItems(false));
  }
}

}  // namespace editor
