// The left pane: the contract tree. Selecting a node shows its pane; the tree carries the Add and
// Delete Subcontractor commands, the context menu by node kind, and re-parenting of subcontractors
// by drag and drop (only onto this tree, with the node under the cursor highlighted).
#pragma once

#include "editor/core/app_settings.h"
#include "editor/core/tree_controller.h"
#include "editor/qt/colored_tree_view.h"
#include "editor/qt/contract_tree_model.h"

#include <QPersistentModelIndex>

#include <memory>

class QMenu;

namespace editor {

class CommandActions;

// The hint that the views' colours or background changed.
inline constexpr int kHintBackgroundChanged = 4660;

class ContractTree : public ColoredTreeView, public TreeViewSink {
  Q_OBJECT

 public:
  // The settings and the UI services live as long as the tree; in debug mode it shows the debug
  // nodes.
  ContractTree(const AppSettings& settings, UiServices& ui, bool bDebug, QWidget* pParent = nullptr);
  ~ContractTree() override;

  // The tree's behaviour and its model.
  TreeController& Controller() { return m_controller; }
  ContractTreeModel& Model() { return *m_pModel; }
  // The actions whose commands the context menu offers.
  void SetCommandActions(CommandActions* pActions) { m_pActions = pActions; }

  // Applies the background by the settings and rebuilds the tree from the contract (none: empty).
  void OnInitialUpdate(CContract* pContract);
  // The background by the current settings.
  void ApplyBackground();
  // For kHintBackgroundChanged the background is applied again and the tree repainted.
  void OnUpdate(int nHint);
  // The context menu of the node under the point of the viewport; null when it has no entries.
  std::unique_ptr<QMenu> BuildContextMenu(const QPoint& viewportPoint);
  // The node shown with the drop highlight; invalid when none.
  QModelIndex DropHilite() const { return m_dropHilite; }

  // The selection shown (and scrolled to), the expanded nodes and NodeSelected for the controller.
  void SelectNode(const TreeNode* pNode) override;
  void ExpandNode(const TreeNode& node) override;
  void ShowPane(int nKind, int nValue) override;

 signals:
  // The pane of the node kind and value is to be shown (kind 0: the blank pane).
  void NodeSelected(int nKind, int nValue);

 protected:
  void mousePressEvent(QMouseEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* pEvent) override;
  void dragMoveEvent(QDragMoveEvent* pEvent) override;
  void dragLeaveEvent(QDragLeaveEvent* pEvent) override;
  void dropEvent(QDropEvent* pEvent) override;
  void drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  void SetDropHilite(const QModelIndex& index);

  const AppSettings& m_settings;
  TreeController m_controller;
  ContractTreeModel* m_pModel;
  CommandActions* m_pActions = nullptr;
  QPersistentModelIndex m_dropHilite;
};

}  // namespace editor
