// The contract tree without a widget: node order and labels, the drop rules, deleting with the
// index fix-ups, adding, the item nodes, the clearing state and the recomputation after each edit.
#include "editor/core/tree_controller.h"

#include "contract/checks/subcontract_totals.h"
#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "editor/core/command_ids.h"
#include "editor/core/pane_kinds.h"
#include "editor/core/scripted_ui_services.h"
#include "editor/core/tree_build.h"
#include "editor/core/tree_drop.h"
#include "editor/core/tree_edits.h"
#include "editor/core/tree_labels.h"
#include "testsupport/layer_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace editor;

// Enough columns for the computed cells (up to 21).
constexpr int kColumns = 22;
// An arbitrary number: DraggedNode is given the process id as an argument, so the real one is not
// needed.
constexpr std::uint64_t kThisProcess = 4242;

// "kind:value label" of the node and, in brackets, of its children.
std::string Dump(const TreeNode& node, const CContract* pContract) {
  // The number after the colon is the row index for subcontractor nodes, so a dump also shows
  // whether nodes still point at the right rows after an edit.
  std::string text = std::to_string(node.nKind) + ":" + std::to_string(node.nValue) + " " + NodeLabel(node, pContract);
  if (node.children.empty()) return text;
  text += " [";
  for (std::size_t i = 0; i < node.children.size(); ++i) text += (i ? ", " : "") + Dump(*node.children[i], pContract);
  return text + "]";
}

// The widget: selecting reports back at once; what is shown is recorded.
class RecordingSink : public TreeViewSink {
 public:
  // Runs the controller's selection handler before SelectNode returns, so the controller is
  // re-entered in the middle of its own call.
  void SelectNode(const TreeNode* pNode) override { m_pController->OnSelChanged(pNode); }
  void ExpandNode(const TreeNode& node) override { m_expanded.push_back(node.nKind); }
  void ShowPane(int nKind, int nValue) override { m_panes.emplace_back(nKind, nValue); }
  // Must be set before the first selection, since SelectNode uses it unchecked; SetUp does this
  // before handing over the sink.
  TreeController* m_pController = nullptr;
  std::vector<int> m_expanded;
  std::vector<std::pair<int, int>> m_panes;
};

// A contract whose prime layer holds A (top), B (child of A), C (top) and D (child of B); the name
// (cell 2) is required. B does not use sub-items, so neither does D below it; C does not either.
class ContractTreeTest : public ::testing::Test {
 protected:
  // Builds the records only. Each test calls BuildTree itself, after its own changes to the rows
  // and flags.
  void SetUp() override {
    m_contract.pszContractID = strdup("C-100");
    SetFlag(&m_contract.m_wFlags, kContractAllowNestedSubs, 1);
    SetFlag(&m_contract.m_wFlags, kContractShowItemsInTree, 1);
    SetFlag(&m_contract.m_wFlags, kContractSecondLayer, 1);
    auto layer = std::make_unique<CWinMeta>();
    AddColumns(*layer, kColumns);
    // A blank name therefore makes a row incomplete, which is how the tests below create
    // incomplete rows.
    layer->m_Columns.GetAt(kNameColumn)->iRequiredIf = kAlwaysRequired;
    layer->m_Columns.GetAt(5)->pszName = strdup("Col5");
    // Column name, then value. The name is matched without regard to case, so this default belongs
    // to "Col5" above.
    layer->m_DefaultValues.Add("col5, 7");
    // Number, parent's number, name. The position gives the row index: A is 0, B is 1, C is 2 and
    // D is 3.
    const char* rows[][3] = {{"00000001", "", "A"}, {"00000002", "00000001", "B"}, {"00000003", "", "C"},
                             {"00000004", "00000002", "D"}};
    for (const auto& row : rows) AddRow(*layer, row[0], row[1])->SetName(row[2]);
    // Turns the parent numbers into parent links, so it has to run once all rows are there.
    layer->ResolveParents();
    // Only B and C are switched off. D keeps its own flag set, so its lack of an item node comes
    // from B above it.
    SetFlag(&layer->m_Rows.GetAt(1)->m_wFlags, kSubUsesSubItems, 0);
    SetFlag(&layer->m_Rows.GetAt(2)->m_wFlags, kSubUsesSubItems, 0);
    m_contract.m_pWinMeta = std::move(layer);
    m_contract.m_pWinMeta2 = std::make_unique<CWinMeta>();
    // Gives the rows their computed cells and completeness flags before a test looks at them. It
    // does not mark the contract as modified.
    RecalcAfterTreeEdit(m_contract);
    m_sink.m_pController = &m_tree;
    m_tree.SetSink(&m_sink);
  }
  CWinMeta& Layer() { return *m_contract.GetWinMeta(); }
  CSubcontract& Row(int nRow) { return *Layer().m_Rows.GetAt(nRow); }
  // Looks a node up by row index. The row must have a node in the built tree, because the result
  // is dereferenced unchecked; deleting rows changes which node an index finds.
  TreeNode& Sub(int nRow) { return *m_tree.Nodes().FindSubNode(nRow); }
  // The -1 matches a node of this kind whatever its value.
  TreeNode& Subs() { return *TreeNodes::FindNode(m_tree.Nodes().Root(), kNodeSubcontractors, -1); }
  std::string Tree() { return Dump(*m_tree.Nodes().Root(), &m_contract); }
  std::string SubsTree() { return Dump(Subs(), &m_contract); }
  bool Modified() const { return IsFlagSet(m_contract.m_wFlags, kContractModified); }

  CContract m_contract;
  ScriptedUiServices m_ui;
  AppSettings m_settings;
  RecordingSink m_sink;
  // Declared last, because it is constructed from m_ui and m_settings and holds pointers to the
  // contract and the sink; it is thus destroyed before them. The last argument is the debug mode.
  TreeController m_tree{m_ui, m_settings, false};
};

TEST_F(ContractTreeTest, TheTreeNestsRowsByTierAfterTheFixedNodes) {
  m_tree.BuildTree(&m_contract);
  EXPECT_EQ(Tree(),
            "1:0 C-100 [2:0 Subcontractors [3:0 A [4:0 Subcontractor Items, 3:1 B [3:3 D]], 3:2 C], "
            "7:0 Miscellaneous Data, 6:0 Contract Items]");
  // Only the two upper levels are opened; subcontractor nodes with children stay closed.
  EXPECT_EQ(m_sink.m_expanded, (std::vector<int>{kNodeContract, kNodeSubcontractors}));
  EXPECT_EQ(m_sink.m_panes.back(), std::make_pair(kNodeContract, 0));
  EXPECT_EQ(m_tree.Selected(), m_tree.Nodes().Root());
}

TEST_F(ContractTreeTest, DebugModeAddsDebugViewsAndTheSortedTemplateSections) {
  // A second controller, since the mode is fixed at construction. It gets no sink, so building
  // must work without one.
  TreeController debugTree(m_ui, m_settings, true);
  // Added out of order and in mixed case. The expected order is alpha, Beta, gamma; a plain byte
  // comparison would put "Beta" first.
  m_contract.AddPlate("gamma", "");
  m_contract.AddPlate("Beta", "");
  m_contract.AddPlate("alpha", "");
  SetFlag(&m_contract.m_wFlags, kContractShowItemsInTree, 0);
  // The second layer's flag stays set, yet the miscellaneous node disappears: the flag alone is
  // not enough without the layer.
  m_contract.m_pWinMeta2.reset();
  debugTree.BuildTree(&m_contract);
  EXPECT_EQ(Dump(*debugTree.Nodes().Root(), &m_contract),
            "1:0 C-100 [2:0 Subcontractors [3:0 A [4:0 Subcontractor Items, 10:0 Debug View, 3:1 B [10:1 Debug View, "
            "3:3 D [10:3 Debug View]]], 3:2 C [10:2 Debug View]], "
            "8:0 Template Info [9:0 alpha, 9:0 Beta, 9:0 gamma]]");
}

TEST_F(ContractTreeTest, WithoutAPrimeLayerOnlyTheRootAndTheOptionalNodesShowAndAddDoesNothing) {
  m_contract.m_pWinMeta.reset();
  // The opposite case: the second layer still exists but its flag is off, and again there is no
  // miscellaneous node.
  SetFlag(&m_contract.m_wFlags, kContractSecondLayer, 0);
  m_tree.BuildTree(&m_contract);
  EXPECT_EQ(Tree(), "1:0 C-100 [6:0 Contract Items]");
  m_tree.OnAddSubcontractor();
  EXPECT_EQ(Tree(), "1:0 C-100 [6:0 Contract Items]");
  EXPECT_FALSE(Modified());
  // Building from no contract empties the tree rather than leaving the old nodes.
  m_tree.BuildTree(nullptr);
  EXPECT_EQ(m_tree.Nodes().Root(), nullptr);
}

TEST_F(ContractTreeTest, LabelsAndIconsFollowTheRecords) {
  m_tree.BuildTree(&m_contract);
  // A row without a name gives an empty label; "<Unknown>" is kept for a node whose row or
  // contract cannot be found.
  Row(2).SetName(nullptr);
  EXPECT_EQ(NodeLabel(Sub(2), &m_contract), "");
  TreeNode missing;
  missing.nKind = kNodeSubcontractor;
  // The layer has four rows, so index 9 names none.
  missing.nValue = 9;
  EXPECT_EQ(NodeLabel(missing, &m_contract), "<Unknown>");
  EXPECT_EQ(NodeLabel(Sub(0), nullptr), "<Unknown>");
  EXPECT_EQ(StatusOf(missing, &m_contract), NodeStatus::Incomplete);

  // Every row is named: everything is complete.
  EXPECT_EQ(StatusOf(*m_tree.Nodes().Root(), &m_contract), NodeStatus::Complete);
  EXPECT_EQ(StatusOf(Subs(), &m_contract), NodeStatus::Complete);
  EXPECT_EQ(StatusOf(Sub(3), &m_contract), NodeStatus::Complete);
  EXPECT_EQ(StatusOf(*Sub(0).FirstChild(), &m_contract), NodeStatus::Complete);
  SetFlag(&m_contract.m_wFlags, kContractBidErrors, 1);
  // The status of A's item node is read from this flag on A's row, and the recalculation below
  // leaves it cleared.
  SetFlag(&Row(0).m_wFlags, kSubAllSubItemsComplete, 0);
  // D's status follows the computed result, so the recalculation must come after the name is
  // blanked.
  Row(3).SetName("");
  Layer().RecalcComplete(-1, false);
  EXPECT_EQ(StatusOf(*m_tree.Nodes().Root(), &m_contract), NodeStatus::Incomplete);
  EXPECT_EQ(StatusOf(Subs(), &m_contract), NodeStatus::Incomplete);
  EXPECT_EQ(StatusOf(Sub(3), &m_contract), NodeStatus::Incomplete);
  EXPECT_EQ(StatusOf(*Sub(0).FirstChild(), &m_contract), NodeStatus::Incomplete);

  // The misc node has no status until its layer has a row.
  TreeNode& misc = *TreeNodes::FindNode(m_tree.Nodes().Root(), kNodeMiscData, -1);
  EXPECT_EQ(StatusOf(misc, &m_contract), NodeStatus::None);
  AddColumns(*m_contract.m_pWinMeta2, 1);
  m_contract.m_pWinMeta2->AddSubcontract(-1, -1);
  m_contract.m_pWinMeta2->RecalcComplete(-1, false);
  EXPECT_EQ(StatusOf(misc, &m_contract), NodeStatus::Complete);
  EXPECT_EQ(StatusOf(*TreeNodes::FindNode(m_tree.Nodes().Root(), kNodeContractItems, -1), &m_contract),
            NodeStatus::None);

  EXPECT_EQ(StatusImage(NodeStatus::Incomplete, false), 0);
  EXPECT_EQ(StatusImage(NodeStatus::Complete, true), 3);
  EXPECT_EQ(StatusImage(NodeStatus::None, false), 4);
}

TEST_F(ContractTreeTest, EveryDropRule) {
  m_tree.BuildTree(&m_contract);
  TreeNode& root = *m_tree.Nodes().Root();
  // The item node comes before the child rows, so it is A's first child.
  TreeNode& items = *Sub(0).FirstChild();
  struct Case {
    const char* what;
    TreeNode* pDragged;
    TreeNode* pTarget;
    bool bAccepted;
  };
  // Each case names the dragged node first and then the target. Dropping on a node's present
  // parent is accepted, but a top row on Subcontractors is not. A target inside the dragged
  // subtree is refused at any depth, since it would make a row its own ancestor.
  const Case cases[] = {
      {"a child onto Subcontractors", &Sub(1), &Subs(), true},
      {"a grandchild onto another top row", &Sub(3), &Sub(2), true},
      {"a top row onto another", &Sub(2), &Sub(0), true},
      {"a child onto its own parent", &Sub(1), &Sub(0), true},
      {"a top row onto Subcontractors", &Sub(0), &Subs(), false},
      {"onto itself", &Sub(1), &Sub(1), false},
      {"onto its child", &Sub(0), &Sub(1), false},
      {"onto its grandchild", &Sub(0), &Sub(3), false},
      {"an item node", &items, &Sub(2), false},
      {"onto an item node", &Sub(3), &items, false},
      {"onto the root", &Sub(3), &root, false},
      {"onto nothing", &Sub(3), nullptr, false},
      {"nothing dragged", nullptr, &Sub(2), false},
  };
  for (const Case& c : cases) EXPECT_EQ(DropAccepted(&m_contract, c.pDragged, c.pTarget), c.bAccepted) << c.what;

  // The contract's own rules.
  SetFlag(&Row(3).m_wFlags, kSubFromTarnhold, 1);
  EXPECT_TRUE(DropAccepted(&m_contract, &Sub(3), &Sub(2))) << "Tarnhold's row while all changes are allowed";
  SetFlag(&m_contract.m_wFlags, kContractOnlyAmountChanges, 1);
  EXPECT_FALSE(DropAccepted(&m_contract, &Sub(3), &Sub(2))) << "Tarnhold's row under amount-only changes";
  EXPECT_TRUE(DropAccepted(&m_contract, &Sub(1), &Sub(2))) << "another row under amount-only changes";
  // The very move accepted just above is now refused, so nesting alone decides it.
  SetFlag(&m_contract.m_wFlags, kContractAllowNestedSubs, 0);
  EXPECT_FALSE(DropAccepted(&m_contract, &Sub(1), &Sub(2))) << "nesting not allowed";
  EXPECT_FALSE(DropAccepted(nullptr, &Sub(1), &Sub(2))) << "no contract";
}

TEST_F(ContractTreeTest, DragDataFromAnotherProcessOrTreeIsRefused) {
  m_tree.BuildTree(&m_contract);
  TreeNodes& nodes = m_tree.Nodes();
  // The data names a process, a tree and a node. Each of the next three refusals changes just one
  // of them, so each part is shown to be checked by itself.
  const std::uint64_t nTree = TreeIdOf(nodes);
  const std::uint64_t nNode = Sub(1).nId;
  EXPECT_EQ(DraggedNode(nodes, kThisProcess, EncodeSubDragData({kThisProcess, nTree, nNode})), &Sub(1));
  EXPECT_EQ(DraggedNode(nodes, kThisProcess, EncodeSubDragData({kThisProcess + 1, nTree, nNode})), nullptr);
  EXPECT_EQ(DraggedNode(nodes, kThisProcess, EncodeSubDragData({kThisProcess, nTree + 8, nNode})), nullptr);
  EXPECT_EQ(DraggedNode(nodes, kThisProcess, EncodeSubDragData({kThisProcess, nTree, 99999})), nullptr);
  // The length has to fit exactly: one piece cut short and one with a byte too many are both
  // refused.
  const std::string bytes = EncodeSubDragData({kThisProcess, nTree, nNode});
  EXPECT_EQ(DraggedNode(nodes, kThisProcess, bytes.substr(0, 23)), nullptr);
  EXPECT_EQ(DraggedNode(nodes, kThisProcess, bytes + "x"), nullptr);
  // A rebuilt tree's nodes are new: data naming an old node finds nothing.
  m_tree.BuildTree(&m_contract);
  // The process and the tree object are still the same, so only the node id can cause the refusal.
  // Ids must not be reused when the tree is rebuilt.
  EXPECT_EQ(DraggedNode(nodes, kThisProcess, bytes), nullptr);
}

TEST_F(ContractTreeTest, DroppingAChildOnSubcontractorsMakesItTopLevelAndRecomputes) {
  Row(3).SetName("");  // D incomplete: so are B and A above it
  RecalcAfterTreeEdit(m_contract);
  ASSERT_FALSE(Layer().IsRowComplete(0));
  m_tree.BuildTree(&m_contract);
  // The first argument is the dragged node. B takes D along and goes behind C, the last top node.
  ASSERT_TRUE(m_tree.Drop(&Sub(1), &Subs()));
  // A drop moves nodes and changes parents, not the order of the rows: B is shown last but is
  // still row 1. D's label is blank because its name was emptied.
  EXPECT_EQ(SubsTree(), "2:0 Subcontractors [3:0 A [4:0 Subcontractor Items], 3:2 C, 3:1 B [3:3 ]]");
  EXPECT_EQ(Row(1).GetParent(), nullptr);
  EXPECT_STREQ(Row(1).GetCellText(kParentNumberColumn), "");
  EXPECT_TRUE(Modified());
  // A lost its incomplete children: it is complete again.
  EXPECT_TRUE(Layer().IsRowComplete(0));
  EXPECT_TRUE(IsFlagSet(Row(0).m_wFlags, kSubAllChildrenComplete));

  // D under C: C takes over the incomplete child; D keeps no item node (C uses none).
  ASSERT_TRUE(m_tree.Drop(&Sub(3), &Sub(2)));
  EXPECT_EQ(SubsTree(), "2:0 Subcontractors [3:0 A [4:0 Subcontractor Items], 3:2 C [3:3 ], 3:1 B]");
  EXPECT_STREQ(Row(3).GetCellText(kParentNumberColumn), "00000003");
  EXPECT_TRUE(Layer().IsRowComplete(1));
  EXPECT_FALSE(Layer().IsRowComplete(2));
  // A refused drop changes nothing.
  EXPECT_FALSE(m_tree.Drop(&Sub(2), &Sub(3)));
  EXPECT_EQ(SubsTree(), "2:0 Subcontractors [3:0 A [4:0 Subcontractor Items], 3:2 C [3:3 ], 3:1 B]");
}

TEST_F(ContractTreeTest, DeletingASubtreeDeletesChildrenFirstAndFixesTheIndexes) {
  // Without the warning no question is asked, so no answer has to be queued.
  m_settings.bDeleteWarn = false;
  // E (row 4) is a child of C whose index is above its parent's; F (row 5) a child of D.
  AddRow(Layer(), "00000005", "00000003")->SetName("E");
  AddRow(Layer(), "00000006", "00000004")->SetName("F");
  Layer().ResolveParents();
  RecalcAfterTreeEdit(m_contract);
  m_tree.BuildTree(&m_contract);
  // The delete command takes the selected node, so the selection has to come first.
  m_tree.OnSelChanged(&Sub(1));
  // F (5), D (3) and B (1) go, children before parents. C drops from 2 to 1, since one deleted row
  // was below it; E drops from 4 to 2, since two were. F lay above E and does not count.
  m_tree.OnDeleteSubcontractor();
  // B (1), D (3) and F (5) are gone; C and E move down to 1 and 2.
  EXPECT_EQ(SubsTree(), "2:0 Subcontractors [3:0 A [4:0 Subcontractor Items], 3:1 C [3:2 E]]");
  ASSERT_EQ(Layer().m_Rows.GetSize(), 3);
  // Finds a node for each index from 0 to 2; one left with an old index would make a lookup fail.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(NodeLabel(Sub(i), &m_contract), Row(i).GetName()) << i;
  EXPECT_TRUE(Modified());
  // The row before the deleted one is selected.
  EXPECT_EQ(m_tree.Selected(), &Sub(0));
  // The row counts were recomputed.
  EXPECT_STREQ(Row(2).GetCellText(kRowCountColumn), "3");

  // A parent stored after its child: deleting C (1) deletes E first.
  m_tree.OnSelChanged(&Sub(1));
  m_tree.OnDeleteSubcontractor();
  EXPECT_EQ(SubsTree(), "2:0 Subcontractors [3:0 A [4:0 Subcontractor Items]]");
  EXPECT_EQ(m_tree.Selected(), &Sub(0));
  // A was selected by the previous deletion, so no new selection is needed. Being row 0, it has no
  // row before it to select.
  m_tree.OnDeleteSubcontractor();
  EXPECT_EQ(SubsTree(), "2:0 Subcontractors");
  EXPECT_TRUE(Layer().m_Rows.IsEmpty());
}

TEST_F(ContractTreeTest, DeletingAChildRecomputesItsParent) {
  m_settings.bDeleteWarn = false;
  // D's blank name makes B incomplete, and through B also A.
  Row(3).SetName("");
  RecalcAfterTreeEdit(m_contract);
  m_tree.BuildTree(&m_contract);
  ASSERT_FALSE(Layer().IsRowComplete(0));
  m_tree.OnSelChanged(&Sub(3));
  m_tree.OnDeleteSubcontractor();
  // Deleting D must be felt two levels up: in its parent B and in B's parent A.
  EXPECT_TRUE(Layer().IsRowComplete(1));
  EXPECT_TRUE(Layer().IsRowComplete(0));
  EXPECT_EQ(StatusOf(Subs(), &m_contract), NodeStatus::Complete);
  // The selection goes by row index, not by place in the tree: row 2 is C, although D was under B.
  EXPECT_EQ(m_tree.Selected(), &Sub(2)) << "row 3's predecessor";
}

TEST_F(ContractTreeTest, TheDeleteQuestionAndTheRowsThatMayNotBeDeleted) {
  m_tree.BuildTree(&m_contract);
  m_tree.OnSelChanged(&Sub(1));
  // Queued before the command, because the question is answered while the command runs.
  m_ui.QueueAnswer(Answer::No);
  m_tree.OnDeleteSubcontractor();
  ASSERT_EQ(m_ui.QuestionBoxes().size(), 1u);
  EXPECT_EQ(m_ui.QuestionBoxes()[0].text, "Are you sure you want to delete the Subcontractor record\nB ?");
  EXPECT_EQ(m_ui.QuestionBoxes()[0].caption, "Delete Warning");
  EXPECT_EQ(m_ui.QuestionBoxes()[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(Layer().m_Rows.GetSize(), 4);
  EXPECT_FALSE(Modified());
  // Without a name the line break stays and the name is left blank.
  EXPECT_EQ(DeleteQuestion(nullptr), "Are you sure you want to delete the Subcontractor record\n ?");
  // The name holds the single byte E9, which is an accented e in Latin-1; the question is UTF-8,
  // where the same letter is the two bytes C3 A9.
  EXPECT_EQ(DeleteQuestion("Caf\xE9"), "Are you sure you want to delete the Subcontractor record\nCaf\xC3\xA9 ?");

  // Only subcontractors, and not Tarnhold's rows under amount-only changes.
  CommandState state;
  // The return value tells whether the command is known here; whether it may be used is in
  // state.bEnabled.
  EXPECT_TRUE(m_tree.OnUpdateCommand(kCmdDeleteSubcontractor, state));
  EXPECT_TRUE(state.bEnabled);
  // The mark on the row does not block deletion by itself; it does so only together with the
  // amount-only flag set below.
  SetFlag(&Row(1).m_wFlags, kSubFromTarnhold, 1);
  EXPECT_TRUE(m_tree.OnUpdateCommand(kCmdDeleteSubcontractor, state));
  EXPECT_TRUE(state.bEnabled);
  SetFlag(&m_contract.m_wFlags, kContractOnlyAmountChanges, 1);
  m_tree.OnUpdateCommand(kCmdDeleteSubcontractor, state);
  EXPECT_FALSE(state.bEnabled);
  // With a Yes waiting, a refusal by the user cannot explain the four rows that remain: the
  // command itself must check the rule, not just the menu state.
  m_ui.QueueAnswer(Answer::Yes);
  m_tree.OnCommand(kCmdDeleteSubcontractor);
  EXPECT_EQ(Layer().m_Rows.GetSize(), 4);
  // Subcontractors is no record that could be deleted, but a row can be added under it.
  m_tree.OnSelChanged(&Subs());
  m_tree.OnUpdateCommand(kCmdDeleteSubcontractor, state);
  EXPECT_FALSE(state.bEnabled);
  m_tree.OnUpdateCommand(kCmdAddSubcontractor, state);
  EXPECT_TRUE(state.bEnabled);
  // With no tree and no contract there is nothing to add to either.
  m_tree.ClearTree();
  m_tree.OnUpdateCommand(kCmdAddSubcontractor, state);
  EXPECT_FALSE(state.bEnabled);
}

TEST_F(ContractTreeTest, AddingUnderASelectedSubcontractorWithNesting) {
  // The new row's column 4 is required and its default fills it.
  Layer().m_Columns.GetAt(5)->iRequiredIf = kAlwaysRequired;
  m_tree.BuildTree(&m_contract);
  m_tree.OnSelChanged(&Sub(2));
  m_tree.OnAddSubcontractor();
  ASSERT_EQ(Layer().m_Rows.GetSize(), 5);
  CSubcontract& added = Row(4);
  EXPECT_STREQ(added.GetName(), "<Unknown Subcontractor>");
  EXPECT_STREQ(added.GetNumber(), "00000005");
  // The parent is kept twice, as C's number in the cell and as a link to C's row, and adding must
  // set both.
  EXPECT_STREQ(added.GetCellText(kParentNumberColumn), "00000003");
  EXPECT_EQ(added.GetParent(), &Row(2));
  // The default "col5, 7" from SetUp fills this required cell; left blank, it would make the new
  // row incomplete.
  EXPECT_STREQ(added.GetCellText(5), "7");
  // The new node has no item node, because C above it uses no sub-items.
  EXPECT_EQ(SubsTree(), "2:0 Subcontractors [3:0 A [4:0 Subcontractor Items, 3:1 B [3:3 D]], "
                        "3:2 C [3:4 <Unknown Subcontractor>]]");
  EXPECT_EQ(m_tree.Selected(), &Sub(4));
  EXPECT_EQ(m_sink.m_panes.back(), std::make_pair(kNodeSubcontractor, 4));
  EXPECT_TRUE(Modified());
  // Recomputed: the new row is complete and every row counts five.
  EXPECT_TRUE(Layer().IsRowComplete(4));
  EXPECT_EQ(StatusOf(Sub(4), &m_contract), NodeStatus::Complete);
  EXPECT_STREQ(Row(0).GetCellText(kRowCountColumn), "5");

  // Without nesting, always at the top, with no parent number.
  SetFlag(&m_contract.m_wFlags, kContractAllowNestedSubs, 0);
  m_tree.OnAddSubcontractor();
  EXPECT_EQ(Row(5).GetParent(), nullptr);
  EXPECT_STREQ(Row(5).GetCellText(kParentNumberColumn), "");
  EXPECT_STREQ(Row(5).GetNumber(), "00000006");
  EXPECT_EQ(Subs().children.back().get(), &Sub(5));
  // A new top row uses sub-items.
  EXPECT_EQ(Sub(5).FirstChild()->nKind, kNodeSubItems);
}

TEST_F(ContractTreeTest, ItemNodesFollowTheSubItemFlagThroughTheSubtree) {
  // D's own flag is already set, so switching on B is enough to give both of them item nodes.
  SetFlag(&Row(1).m_wFlags, kSubUsesSubItems, 1);
  m_tree.BuildTree(&m_contract);
  ASSERT_EQ(SubsTree(), "2:0 Subcontractors [3:0 A [4:0 Subcontractor Items, 3:1 B [4:1 Subcontractor Items, "
                        "3:3 D [4:3 Subcontractor Items]]], 3:2 C]");
  // Switching off A alone also hides the item nodes of B and D: a row shows one only if its own
  // flag and those of all rows above it are set.
  m_tree.SetUsesSubItems(false, 0);
  m_tree.RefreshItemNodes(0);
  EXPECT_EQ(SubsTree(), "2:0 Subcontractors [3:0 A [3:1 B [3:3 D]], 3:2 C]");
  EXPECT_TRUE(IsFlagSet(Row(1).m_wFlags, kSubUsesSubItems)) << "the descendants keep their own flags";
  // Because B and D kept their flags, switching A back on restores the whole earlier tree.
  m_tree.SetUsesSubItems(true, 0);
  m_tree.RefreshItemNodes(0);
  EXPECT_EQ(SubsTree(), "2:0 Subcontractors [3:0 A [4:0 Subcontractor Items, 3:1 B [4:1 Subcontractor Items, "
                        "3:3 D [4:3 Subcontractor Items]]], 3:2 C]");
  // Without a row, the selected subcontractor; any other selection changes nothing.
  m_tree.OnSelChanged(&Sub(2));
  // The item node appears at once here, without a call of RefreshItemNodes.
  m_tree.SetUsesSubItems(true, std::nullopt);
  EXPECT_EQ(Sub(2).FirstChild()->nKind, kNodeSubItems);
  m_tree.OnSelChanged(&Subs());
  // The selected node is not a subcontractor, so no row is changed and C keeps the item node it
  // just got.
  m_tree.SetUsesSubItems(false, std::nullopt);
  EXPECT_EQ(Sub(2).FirstChild()->nKind, kNodeSubItems);
}

// Removing nodes moves a widget's selection; while the tree is emptied that shows no pane.
class SelectingObserver : public TreeNodeObserver {
 public:
  void BeginInsert(TreeNode&, int) override {}
  void EndInsert() override {}
  // The parent is remembered because it outlives the removal, so the pointer can still be used in
  // EndRemove.
  void BeginRemove(TreeNode& parent, int) override { m_pNeighbour = &parent; }
  void EndRemove() override {
    // Top is the holder above the root and not a node to select, so removing the root reports no
    // selection.
    if (m_pNeighbour != &m_pTree->Nodes().Top()) m_pTree->OnSelChanged(m_pNeighbour);
  }
  void NodesChanged() override {}
  TreeController* m_pTree = nullptr;
  TreeNode* m_pNeighbour = nullptr;
};

TEST_F(ContractTreeTest, WhileTheTreeIsClearedSelectionChangesShowNoPane) {
  m_tree.BuildTree(&m_contract);
  SelectingObserver observer;
  observer.m_pTree = &m_tree;
  m_tree.Nodes().SetObserver(&observer);
  m_tree.OnSelChanged(&Sub(3));
  // Drops what building and selecting recorded, so that only the calls made during ClearTree are
  // compared.
  m_sink.m_panes.clear();
  m_tree.ClearTree();
  // Both recorded calls carry kind 0 and value 0 instead of a node's own kind and row.
  EXPECT_EQ(m_sink.m_panes, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
  // The clearing state ends with the call; if it stayed on, later selections would show no pane
  // either.
  EXPECT_FALSE(m_tree.IsClearing());
  EXPECT_EQ(m_tree.Contract(), nullptr);
  // The observer is local to this test while the controller belongs to the fixture and lives
  // longer, so it must be detached first.
  m_tree.Nodes().SetObserver(nullptr);
}

TEST(ContextMenuCommands, OnlySubcontractorNodesHaveEntries) {
  EXPECT_EQ(ContextMenuCommands(kNodeSubcontractors), std::vector<int>{kCmdAddSubcontractor});
  EXPECT_EQ(ContextMenuCommands(kNodeSubcontractor), (std::vector<int>{kCmdAddSubcontractor, kCmdDeleteSubcontractor}));
  for (int nKind : {kNodeContract, kNodeSubItems, kNodeContractItems, kNodeMiscData, kNodeTemplateInfo,
                    kNodeTemplateSection, kNodeDebugView, 0}) {
    EXPECT_TRUE(ContextMenuCommands(nKind).empty()) << nKind;
  }
}

}  // namespace
