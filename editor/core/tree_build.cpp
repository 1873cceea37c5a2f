// The contract tree's nodes from a contract.
#include "editor/core/tree_build.h"

#include "contract/helpers/flag_word.h"
#include "contract/helpers/text_compare.h"
#include "contract/records/contract.h"
#include "editor/core/pane_kinds.h"

#include <algorithm>

namespace editor {
namespace {

// Inserts the row's own node, then recurses into each row whose entry in parents is nRow, so
// children appear in row order. With parents {-1, 0, -1}, row 0 gets row 1 beneath it and row 2 is
// left for the caller.
void AppendSubtree(TreeNodes& nodes, TreeNode& parent, const CWinMeta& layer, const std::vector<int>& parents,
                   int nRow, bool bDebug) {
  TreeNode& node = nodes.Insert(parent, kNodeSubcontractor, nRow);
  if (layer.m_Rows.GetAt(nRow)->UsesSubItems(true)) nodes.Insert(node, kNodeSubItems, nRow);
  if (bDebug) nodes.Insert(node, kNodeDebugView, nRow);
  for (std::size_t i = 0; i < parents.size(); ++i) {
    if (parents[i] == nRow) AppendSubtree(nodes, node, layer, parents, static_cast<int>(i), bDebug);
  }
}

void AppendTemplateSections(TreeNodes& nodes, TreeNode& root, const CContract& contract) {
  TreeNode& info = nodes.Insert(root, kNodeTemplateInfo, 0);
  std::vector<std::string> names;
  for (const auto& entry : contract.m_Plates) names.emplace_back(entry.key);
  // Sorted without regard to case, so the sections don't follow the container's order.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return CompareNoCase(a.c_str(), b.c_str()) < 0; });
  for (std::string& name : names) nodes.Insert(info, kNodeTemplateSection, 0, -1, std::move(name));
}

}  // namespace

CSubcontract* RowOfNode(const CContract* pContract, const TreeNode& node) {
  // Other kinds are inserted with value 0, which would otherwise be taken for the first row.
  if (node.nKind != kNodeSubcontractor && node.nKind != kNodeSubItems && node.nKind != kNodeDebugView) return nullptr;
  if (pContract == nullptr || pContract->GetWinMeta() == nullptr || node.nValue < 0) return nullptr;
  return pContract->GetWinMeta()->m_Rows.GetAt(node.nValue);
}

TreeNode& AppendRowSubtree(TreeNodes& nodes, TreeNode& parent, const CContract& contract, int nRow, bool bDebug) {
  const CWinMeta& layer = *contract.GetWinMeta();
  // The parent indexes are read from the layer at this point, so any change of parent must be made
  // in the records first.
  AppendSubtree(nodes, parent, layer, layer.GetParentIndexes(), nRow, bDebug);
  // The row's node is the last child of the parent, since its item, debug and child nodes go
  // beneath the row's node itself.
  return *parent.children.back();
}

void BuildTree(TreeNodes& nodes, const CContract* pContract, bool bDebug) {
  // Clearing comes before the null test, so a null contract leaves an empty tree rather than the
  // old one.
  nodes.Clear();
  if (pContract == nullptr) return;
  const CContract& contract = *pContract;
  TreeNode& root = nodes.Insert(nodes.Top(), kNodeContract, 0, -1, contract.pszContractID ? contract.pszContractID : "");
  if (const CWinMeta* pLayer = contract.GetWinMeta()) {
    TreeNode& subs = nodes.Insert(root, kNodeSubcontractors, 0);
    const std::vector<int> parents = pLayer->GetParentIndexes();
    for (std::size_t i = 0; i < parents.size(); ++i) {
      // Starts only at top-level rows, marked -1; nested rows are reached through the recursion
      // and would appear twice if started here too.
      if (parents[i] == -1) AppendSubtree(nodes, subs, *pLayer, parents, static_cast<int>(i), bDebug);
    }
  }
  // The flag alone isn't enough: the second layer must exist too.
  if (IsFlagSet(contract.m_wFlags, kContractSecondLayer) && contract.m_pWinMeta2) {
    nodes.Insert(root, kNodeMiscData, 0);
  }
  if (IsFlagSet(contract.m_wFlags, kContractShowItemsInTree)) nodes.Insert(root, kNodeContractItems, 0);
  if (bDebug) AppendTemplateSections(nodes, root, contract);
}

}  // namespace editor
