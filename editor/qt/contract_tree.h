// The left pane: the contract tree. Until the tree's own nodes come, it shows the contract's root
// node, whose selection shows the contract pane.
#pragma once

#include "editor/qt/colored_tree_view.h"

class CContract;

namespace editor {

inline constexpr int kNodeKindRole = Qt::UserRole;
inline constexpr int kNodeValueRole = Qt::UserRole + 1;

class ContractTree : public ColoredTreeView {
  Q_OBJECT

 public:
  explicit ContractTree(QWidget* pParent = nullptr);

  // Rebuilds the nodes from the contract (none: empty) and selects the root.
  void Rebuild(const CContract* pContract);

 signals:
  // A node was selected (kind 0 and value 0: none).
  void NodeSelected(int nKind, int nValue);
};

}  // namespace editor
