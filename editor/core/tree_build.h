// Building the contract tree from a contract: the root, the subcontractors nested by tier with
// their item and debug nodes, the misc data, the contract items and, in debug mode, the template
// sections.
#pragma once

#include "editor/core/tree_nodes.h"

class CContract;
class CSubcontract;

namespace editor {

// The prime-layer row whose index the node carries (subcontractor, item and debug nodes); null
// for other kinds and for an index with no row.
CSubcontract* RowOfNode(const CContract* pContract, const TreeNode& node);

// Empties the nodes and, with a contract, builds them anew; nodes are appended in display order.
void BuildTree(TreeNodes& nodes, const CContract* pContract, bool bDebug);
// Appends the row's node under the parent: its "Subcontractor Items" node when it uses sub-items
// through all its ancestors, its "Debug View" node in debug mode, then its child rows' subtrees.
TreeNode& AppendRowSubtree(TreeNodes& nodes, TreeNode& parent, const CContract& contract, int nRow, bool bDebug);

}  // namespace editor
