// The Qt model over the contract tree's nodes: labels and icons are computed from the records
// whenever the view asks, and subcontractors are dragged as data of the "CF_VDR_Sub" format that
// only this tree in this process accepts.
#pragma once

#include "editor/core/tree_controller.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <array>

namespace editor {

inline constexpr int kNodeKindRole = Qt::UserRole;
inline constexpr int kNodeValueRole = Qt::UserRole + 1;

class ContractTreeModel : public QAbstractItemModel, public TreeNodeObserver {
  Q_OBJECT

 public:
  // The model follows the controller's nodes for as long as it lives.
  explicit ContractTreeModel(TreeController& controller, QObject* pParent = nullptr);
  ~ContractTreeModel() override;

  // The node of an index; null for the invalid index.
  static TreeNode* NodeOf(const QModelIndex& index);
  // The index of a node; invalid for none.
  QModelIndex IndexOf(const TreeNode* pNode) const;

  // One column; the contract node is the one top-level row.
  QModelIndex index(int nRow, int nColumn, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // The label, the status icon, and the node's kind and value (kNodeKindRole, kNodeValueRole).
  QVariant data(const QModelIndex& index, int nRole) const override;
  // Every node may be a drop target; all of them may be dragged while the contract allows nesting.
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // kSubDragFormat only.
  QStringList mimeTypes() const override;
  // The drag data of the first node.
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  // True for a move onto a node (not between nodes) that the tree's drop rules accept.
  bool canDropMimeData(const QMimeData* pData, Qt::DropAction action, int nRow, int nColumn,
                       const QModelIndex& parent) const override;
  // Re-parents the dragged subcontractor under the node when canDropMimeData allows it.
  bool dropMimeData(const QMimeData* pData, Qt::DropAction action, int nRow, int nColumn,
                    const QModelIndex& parent) override;

  // The nodes' changes as the model's row and data signals.
  void BeginInsert(TreeNode& parent, int nRow) override;
  void EndInsert() override;
  void BeginRemove(TreeNode& parent, int nRow) override;
  void EndRemove() override;
  void NodesChanged() override;

 private:
  TreeNode* DraggedNode(const QMimeData* pData) const;
  void EmitChangedBelow(const TreeNode& node);

  TreeController& m_controller;
  std::array<QIcon, 3> m_icons;  // by status
};

}  // namespace editor
