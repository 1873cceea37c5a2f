// The contract tree's behaviour apart from its widget: building and emptying it, showing the pane
// of the selected node, the Add and Delete Subcontractor commands, the context menu's entries,
// re-parenting by drop, and the item nodes that the subcontractor form shows or hides.
#pragma once

#include "editor/core/app_settings.h"
#include "editor/core/command_router.h"
#include "editor/core/tree_nodes.h"
#include "editor/core/ui_services.h"

#include <optional>
#include <string>
#include <vector>

class CContract;

namespace editor {

inline constexpr char kDeleteWarnCaption[] = "Delete Warning";

// What the tree's widget does for the controller.
class TreeViewSink {
 public:
  virtual ~TreeViewSink() = default;
  // Selects the node (none: clears the selection); the widget then reports it through OnSelChanged.
  virtual void SelectNode(const TreeNode* pNode) = 0;
  // Shows the node's children.
  virtual void ExpandNode(const TreeNode& node) = 0;
  // Shows the pane of the node kind with the node's value on the right (kind 0: the blank pane).
  virtual void ShowPane(int nKind, int nValue) = 0;
};

// The delete question for a subcontractor of that name.
std::string DeleteQuestion(const char* pszName);

// The commands of the context menu over a node of the kind, in menu order; none for most kinds.
std::vector<int> ContextMenuCommands(int nKind);

class TreeController : public CommandTarget {
 public:
  // In debug mode the tree shows the template sections and a debug node per subcontractor.
  TreeController(UiServices& ui, const AppSettings& settings, bool bDebug);

  // The widget that shows the tree (none: selections are taken at once and no pane is shown).
  void SetSink(TreeViewSink* pSink) { m_pSink = pSink; }
  TreeNodes& Nodes() { return m_nodes; }
  // The contract the tree was built from; null while it is empty.
  CContract* Contract() const { return m_pContract; }

  // Rebuilds the nodes from the contract (none: the tree stays empty), expands the root and its
  // first child and selects the root.
  void BuildTree(CContract* pContract);
  // Shows the blank pane and deletes every node, showing no pane while it does; the contract is
  // forgotten.
  void ClearTree();
  // True while ClearTree empties the nodes.
  bool IsClearing() const { return m_bClearing; }
  // The widget's selection changed: the node's pane is shown.
  void OnSelChanged(const TreeNode* pNode);
  // The selected node; null when none.
  TreeNode* Selected();

  // Adds a subcontractor under the selected one when nesting is allowed, else at the top level.
  void OnAddSubcontractor();
  // Adds a subcontractor under the parent node (none: at the top level) and selects it.
  void AddSubcontractor(TreeNode* pParentNode);
  // Deletes the selected subcontractor and its subtree, asking first when "DeleteWarn" is on.
  void OnDeleteSubcontractor();
  // A subcontractor is selected and may be deleted (not a Tarnhold row under amount-only changes).
  bool CanDeleteSelected();

  // Re-parents the dragged node under the target when the drop rules accept it; false otherwise.
  bool Drop(TreeNode* pDragged, TreeNode* pTarget);

  // Sets the row's "uses sub-items" flag (none: the selected subcontractor's) and shows or hides
  // its item node.
  void SetUsesSubItems(bool bUse, std::optional<int> row);
  // Shows or hides the item nodes of every row below the row, each by its own flag.
  void RefreshItemNodes(int nRow);

  // Add and Delete Subcontractor; Add is enabled with a contract, Delete by CanDeleteSelected.
  bool OnCommand(int nId) override;
  bool OnUpdateCommand(int nId, CommandState& state) override;
  bool HandlesCommand(int nId) const override;

 private:
  void ShowPaneFor(const TreeNode* pNode);
  void Select(const TreeNode* pNode);

  UiServices& m_ui;
  const AppSettings& m_settings;
  bool m_bDebug;
  TreeViewSink* m_pSink = nullptr;
  TreeNodes m_nodes;
  CContract* m_pContract = nullptr;
  std::uint64_t m_nSelectedId = 0;
  bool m_bClearing = false;
};

}  // namespace editor
