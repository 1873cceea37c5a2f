// The contract tree's nodes.
#include "editor/core/tree_nodes.h"

#include "editor/core/pane_kinds.h"

#include <algorithm>
#include <functional>

namespace editor {
namespace {

// Depth-first through the node's children.
TreeNode* FindBelow(TreeNode& node, const std::function<bool(const TreeNode&)>& matches) {
  for (const auto& child : node.children) {
    // A child is tested before its own children, and the starting node itself is never tested.
    if (matches(*child)) return child.get();
    if (TreeNode* found = FindBelow(*child, matches)) return found;
  }
  return nullptr;
}

}  // namespace

int TreeNode::Row() const {
  // The top node has no parent and reports position 0.
  if (pParent == nullptr) return 0;
  const auto& siblings = pParent->children;
  const auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  return static_cast<int>(at - siblings.begin());
}

TreeNode& TreeNodes::Insert(TreeNode& parent, int nKind, int nValue, int nRow, std::string strText) {
  const int nCount = static_cast<int>(parent.children.size());
  // Any position out of range appends: with three children, both -1 and 7 become 3. The observer
  // is told this corrected position.
  if (nRow < 0 || nRow > nCount) nRow = nCount;
  auto node = std::make_unique<TreeNode>();
  node->nKind = nKind;
  node->nValue = nValue;
  node->strText = std::move(strText);
  // Ids only count up and are not reused, so old drag data cannot name a node created later.
  node->nId = m_nNextId++;
  node->pParent = &parent;
  // Taken before the pointer is moved into the vector. It stays valid because the node lives on
  // the heap, even when the vector grows or shifts.
  TreeNode& inserted = *node;
  // The observer must hear this while the children are still unchanged, as Qt's beginInsertRows
  // expects, and EndInsert once the node is in place.
  if (m_pObserver != nullptr) m_pObserver->BeginInsert(parent, nRow);
  parent.children.insert(parent.children.begin() + nRow, std::move(node));
  if (m_pObserver != nullptr) m_pObserver->EndInsert();
  return inserted;
}

void TreeNodes::Remove(TreeNode& node) {
  TreeNode* pParent = node.pParent;
  // The top node has no parent, so it cannot be removed.
  if (pParent == nullptr) return;
  const int nRow = node.Row();
  if (m_pObserver != nullptr) m_pObserver->BeginRemove(*pParent, nRow);
  // The vector owns its nodes, so this frees the node and its whole subtree; the caller's
  // reference dangles afterwards.
  pParent->children.erase(pParent->children.begin() + nRow);
  if (m_pObserver != nullptr) m_pObserver->EndRemove();
}

void TreeNodes::Clear() {
  if (TreeNode* pRoot = Root()) Remove(*pRoot);
}

void TreeNodes::NotifyChanged() {
  if (m_pObserver != nullptr) m_pObserver->NodesChanged();
}

TreeNode* TreeNodes::FindNode(TreeNode* pStart, int nKind, int nValue) {
  // The loop walks the siblings while recursion goes down a level. Starting the recursion at the
  // first child is enough, because that call walks the remaining children itself.
  for (TreeNode* pNode = pStart; pNode != nullptr;) {
    // As -1 matches anything, a node whose value really is -1 cannot be searched for by that
    // value.
    if ((nKind == -1 || pNode->nKind == nKind) && (nValue == -1 || pNode->nValue == nValue)) return pNode;
    if (TreeNode* pFound = FindNode(pNode->FirstChild(), nKind, nValue)) return pFound;
    TreeNode* pParent = pNode->pParent;
    if (pParent == nullptr) return nullptr;
    const auto nNext = static_cast<std::size_t>(pNode->Row() + 1);
    pNode = nNext < pParent->children.size() ? pParent->children[nNext].get() : nullptr;
  }
  return nullptr;
}

TreeNode* TreeNodes::FindSubNode(int nRow) const { return FindNode(Root(), kNodeSubcontractor, nRow); }

TreeNode* TreeNodes::FindById(std::uint64_t nId) {
  // The search starts below the top node, whose id stays 0. Inserted ids begin at 1, so id 0 finds
  // nothing.
  return FindBelow(m_top, [nId](const TreeNode& node) { return node.nId == nId; });
}

}  // namespace editor
