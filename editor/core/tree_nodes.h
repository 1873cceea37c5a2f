// The nodes of the contract tree: each carries a node kind and a value (a row index of the prime
// layer for subcontractor, sub-item and debug nodes), and an observer hears of every structural
// change so a toolkit's model can follow it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editor {

struct TreeNode {
  int nKind = 0;
  int nValue = 0;
  std::string strText;  // the stored label: the contract ID, or a template section's name
  std::uint64_t nId = 0;  // unique within its tree, so drag data can name the node
  TreeNode* pParent = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children;

  // The node's position among its parent's children.
  int Row() const;
  // The first child; null when the node has none.
  TreeNode* FirstChild() const { return children.empty() ? nullptr : children.front().get(); }
};

// What a model over the nodes is told; each Begin is followed by its End.
class TreeNodeObserver {
 public:
  virtual ~TreeNodeObserver() = default;
  // A node is about to be inserted at the row among the parent's children, and was.
  virtual void BeginInsert(TreeNode& parent, int nRow) = 0;
  virtual void EndInsert() = 0;
  // The node at the row among the parent's children is about to be removed, and was.
  virtual void BeginRemove(TreeNode& parent, int nRow) = 0;
  virtual void EndRemove() = 0;
  // Values, labels or icons may have changed anywhere.
  virtual void NodesChanged() = 0;
};

class TreeNodes {
 public:
  // The invisible top whose one child is the contract's root node.
  TreeNode& Top() { return m_top; }
  const TreeNode& Top() const { return m_top; }
  // The contract node; null while the tree is empty.
  TreeNode* Root() const { return m_top.FirstChild(); }

  // Who hears of the changes from now on (none: nobody).
  void SetObserver(TreeNodeObserver* pObserver) { m_pObserver = pObserver; }
  // A new node inserted at the position among the parent's children (-1: appended last).
  TreeNode& Insert(TreeNode& parent, int nKind, int nValue, int nRow = -1, std::string strText = {});
  // Deletes the node with everything below it.
  void Remove(TreeNode& node);
  // Deletes every node.
  void Clear();
  // Tells the observer that values, labels or icons may have changed.
  void NotifyChanged();

  // Depth-first from the start through its children and its following siblings: the first node
  // whose kind and value match (-1 matches any); null when none does.
  static TreeNode* FindNode(TreeNode* pStart, int nKind, int nValue);
  // The subcontractor node of the row; null when none.
  TreeNode* FindSubNode(int nRow) const;
  // The node carrying the id; null when none does (it may have been deleted since it was named).
  TreeNode* FindById(std::uint64_t nId);

 private:
  TreeNode m_top;
  TreeNodeObserver* m_pObserver = nullptr;
  std::uint64_t m_nNextId = 1;
};

}  // namespace editor
