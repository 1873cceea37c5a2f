// The contract tree's behaviour.
#include "editor/core/tree_controller.h"

#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "editor/core/command_ids.h"
#include "editor/core/pane_kinds.h"
#include "editor/core/record_text.h"
#include "editor/core/tree_build.h"
#include "editor/core/tree_drop.h"
#include "editor/core/tree_edits.h"
#include "editor/core/windows1252.h"

namespace editor {

std::string DeleteQuestion(const char* pszName) {
  // The name is record text, the rest program text.
  return std::string("Are you sure you want to delete the Subcontractor record\n") +
         Windows1252ToUtf8(TextOrEmpty(pszName)) + " ?";
}

std::vector<int> ContextMenuCommands(int nKind) {
  switch (nKind) {
    case kNodeSubcontractors: return {kCmdAddSubcontractor};
    case kNodeSubcontractor: return {kCmdAddSubcontractor, kCmdDeleteSubcontractor};
    default: return {};
  }
}

TreeController::TreeController(UiServices& ui, const AppSettings& settings, bool bDebug)
    : m_ui(ui), m_settings(settings), m_bDebug(bDebug) {}

// With a sink the selection goes to the widget and comes back through OnSelChanged; without one
// that method is called directly. Either way OnSelChanged is the one place that records the
// selected id.
void TreeController::Select(const TreeNode* pNode) {
  if (m_pSink != nullptr) {
    m_pSink->SelectNode(pNode);
  } else {
    OnSelChanged(pNode);
  }
}

void TreeController::ShowPaneFor(const TreeNode* pNode) {
  // Selection reports that arrive while the nodes are being emptied must not bring up panes for
  // nodes about to go.
  if (m_bClearing || m_pSink == nullptr) return;
  if (pNode == nullptr) {
    m_pSink->ShowPane(0, 0);
  } else {
    m_pSink->ShowPane(pNode->nKind, pNode->nValue);
  }
}

void TreeController::OnSelChanged(const TreeNode* pNode) {
  m_nSelectedId = pNode != nullptr ? pNode->nId : 0;
  ShowPaneFor(pNode);
}

// The selection is kept as an id and looked up on each call, so no pointer to a node is held
// across edits of the tree. Id 0 stands for no selection.
TreeNode* TreeController::Selected() { return m_nSelectedId != 0 ? m_nodes.FindById(m_nSelectedId) : nullptr; }

void TreeController::ClearTree() {
  Select(nullptr);
  // Asks for the blank pane directly as well, so it doesn't hinge on the widget reporting a
  // change. It has to precede m_bClearing, which would suppress it.
  ShowPaneFor(nullptr);
  m_bClearing = true;
  m_nodes.Clear();
  m_pContract = nullptr;
  m_bClearing = false;
}

void TreeController::BuildTree(CContract* pContract) {
  ClearTree();
  // Must follow ClearTree, which resets the contract pointer to null.
  m_pContract = pContract;
  // The qualifier is needed because the member function of the same name hides the free one.
  editor::BuildTree(m_nodes, pContract, m_bDebug);
  TreeNode* pRoot = m_nodes.Root();
  if (pRoot == nullptr) return;
  if (m_pSink != nullptr) {
    m_pSink->ExpandNode(*pRoot);
    if (const TreeNode* pFirst = pRoot->FirstChild()) m_pSink->ExpandNode(*pFirst);
  }
  Select(pRoot);
}

void TreeController::OnAddSubcontractor() {
  if (m_pContract == nullptr) return;
  TreeNode* pSelected = Selected();
  const bool bNested = IsFlagSet(m_pContract->m_wFlags, kContractAllowNestedSubs);
  // Anything other than a selected subcontractor node, or a contract without nesting, passes null
  // and so adds at the top level.
  AddSubcontractor(bNested && pSelected != nullptr && pSelected->nKind == kNodeSubcontractor ? pSelected : nullptr);
}

void TreeController::AddSubcontractor(TreeNode* pParentNode) {
  if (m_pContract == nullptr) return;
  // When no node comes back, the selection stays as it was.
  if (TreeNode* pNode = editor::AddSubcontractor(m_nodes, *m_pContract, pParentNode, m_bDebug)) {
    Select(pNode);
  }
}

bool TreeController::CanDeleteSelected() {
  TreeNode* pSelected = Selected();
  if (m_pContract == nullptr || pSelected == nullptr || pSelected->nKind != kNodeSubcontractor) return false;
  const CSubcontract* pRow = RowOfNode(m_pContract, *pSelected);
  // Deletion is refused only when both flags are set. A row that can't be found doesn't block it.
  return !(IsFlagSet(m_pContract->m_wFlags, kContractOnlyAmountChanges) && pRow != nullptr &&
           IsFlagSet(pRow->m_wFlags, kSubFromTarnhold));
}

void TreeController::OnDeleteSubcontractor() {
  if (!CanDeleteSelected()) return;
  // CanDeleteSelected has just established that there is a selection, so the dereference holds.
  TreeNode& selected = *Selected();
  if (m_settings.bDeleteWarn) {
    const CSubcontract* pRow = RowOfNode(m_pContract, selected);
    // The question copies the name before the deletion below. A missing row gives an empty name.
    const std::string question = DeleteQuestion(pRow != nullptr ? pRow->GetName() : nullptr);
    // Any answer but Yes leaves the tree and the contract unchanged.
    if (m_ui.AskQuestion(question, QuestionButtons::YesNo, kDeleteWarnCaption, MessageIcon::Exclamation) !=
        Answer::Yes) {
      return;
    }
  }
  const int nDeleted = DeleteSubtree(m_nodes, *m_pContract, selected);
  SetFlag(&m_pContract->m_wFlags, kContractModified, 1);
  // Selects the subcontractor before the deleted one: 3 leads to row 2, while 0 leads to the row
  // that is now first. If no such node exists, nothing is selected here.
  if (TreeNode* pNext = TreeNodes::FindNode(m_nodes.Root(), kNodeSubcontractor, nDeleted == 0 ? 0 : nDeleted - 1)) {
    Select(pNext);
  }
}

bool TreeController::Drop(TreeNode* pDragged, TreeNode* pTarget) {
  // The rules are checked before anything changes, so a refused drop leaves nodes and records as
  // they were.
  if (!DropAccepted(m_pContract, pDragged, pTarget)) return false;
  Reparent(m_nodes, *m_pContract, *pDragged, *pTarget, m_bDebug);
  return true;
}

void TreeController::SetUsesSubItems(bool bUse, std::optional<int> row) {
  if (m_pContract == nullptr) return;
  // An explicit row takes precedence over the selection, so a caller can change a row that isn't
  // selected.
  TreeNode* pNode = row ? m_nodes.FindSubNode(*row) : Selected();
  if (pNode == nullptr || pNode->nKind != kNodeSubcontractor) return;
  editor::SetUsesSubItems(m_nodes, *m_pContract, *pNode, bUse);
}

void TreeController::RefreshItemNodes(int nRow) {
  if (m_pContract != nullptr) editor::RefreshItemNodes(m_nodes, *m_pContract, nRow);
}

bool TreeController::HandlesCommand(int nId) const {
  return nId == kCmdAddSubcontractor || nId == kCmdDeleteSubcontractor;
}

bool TreeController::OnCommand(int nId) {
  switch (nId) {
    case kCmdAddSubcontractor: OnAddSubcontractor(); return true;
    case kCmdDeleteSubcontractor: OnDeleteSubcontractor(); return true;
    default: return false;
  }
}

// The result says whether the command belongs to the tree, not whether it is enabled: a disabled
// Delete still returns true.
bool TreeController::OnUpdateCommand(int nId, CommandState& state) {
  switch (nId) {
    case kCmdAddSubcontractor: state.bEnabled = m_pContract != nullptr; return true;
    case kCmdDeleteSubcontractor: state.bEnabled = CanDeleteSelected(); return true;
    default: return false;
  }
}

}  // namespace editor
