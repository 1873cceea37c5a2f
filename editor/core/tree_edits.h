// The contract tree's edits of the prime layer: adding and deleting subcontractors, re-parenting
// one, and showing or hiding item nodes as rows start or stop using sub-items. Each keeps the
// nodes' row indexes and the rows' computed flags and cells current.
#pragma once

#include "editor/core/tree_nodes.h"

class CContract;
class CSubcontract;

namespace editor {

// The name of a newly added subcontractor.
inline constexpr char kNewSubcontractorName[] = "<Unknown Subcontractor>";

// Appends a row with the lowest free number under the parent subcontractor node (none, or a node
// of another kind: at the top), named kNewSubcontractorName with the layer's defaults, and its
// subtree; marks the contract modified. The new node; null without a prime layer.
TreeNode* AddSubcontractor(TreeNodes& nodes, CContract& contract, TreeNode* pParentNode, bool bDebug);

// Deletes the subcontractor node's rows, children first, with their nodes, lowering the row index
// of every later node; the deleted row's index as it stood when its children were gone.
int DeleteSubtree(TreeNodes& nodes, CContract& contract, TreeNode& node);

// Makes the dragged subcontractor node's row a child of the target's row (top-level for the
// "Subcontractors" node) and moves its subtree under the target; marks the contract modified.
void Reparent(TreeNodes& nodes, CContract& contract, TreeNode& dragged, TreeNode& target, bool bDebug);

// Sets or clears the row's "uses sub-items" flag (bit 1) and shows its "Subcontractor Items" node
// exactly when it uses them through all its ancestors. Nothing for a node of another kind.
void SetUsesSubItems(TreeNodes& nodes, CContract& contract, TreeNode& node, bool bUse);
// The same, with each row's own flag, for every row that has the row among its ancestors.
void RefreshItemNodes(TreeNodes& nodes, CContract& contract, int nRow);

// The completeness flags of the prime layer and its computed cells after rows were added,
// deleted or moved; a row that lost a child (none: no row did) takes in its remaining children.
void RecalcAfterTreeEdit(CContract& contract, CSubcontract* pFormerParent = nullptr);

}  // namespace editor
