#include "editor/core/command_ids.h"
#include "editor/core/command_router.h"
#include "editor/core/command_rules.h"
#include "editor/core/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace editor;

// A target that handles a set of commands, with optional update rules, and records what ran.
class FakeTarget : public CommandTarget {
 public:
  FakeTarget(std::set<int> handled, std::set<int> disabledByRule = {})
      : m_handled(std::move(handled)), m_disabledByRule(std::move(disabledByRule)) {}
  // Accepts any command, so the router has to ask HandlesCommand first; otherwise the pane would
  // also record the delete command in the first test.
  bool OnCommand(int nId) override {
    m_ran.push_back(nId);
    return true;
  }
  bool OnUpdateCommand(int nId, CommandState& state) override {
    // False means that this target has no rule, and the router goes on to the next one.
    if (m_disabledByRule.count(nId) == 0) return false;
    state.bEnabled = false;
    return true;
  }
  bool HandlesCommand(int nId) const override { return m_handled.count(nId) != 0; }

  std::vector<int> m_ran;

 private:
  std::set<int> m_handled;
  std::set<int> m_disabledByRule;
};

// The frame as the shell sets it up: its own rule for the commands of tree and document.
class FrameTarget : public CommandTarget {
 public:
  // Rules on commands but handles none itself, so it can disable a command without ever running
  // one.
  bool OnUpdateCommand(int nId, CommandState& state) override { return FrameUpdatesCommand(nId, state); }
};

TEST(CommandRouter, TheFirstTargetOnTheChainRunsTheCommand) {
  FakeTarget pane({kCmdAddSubcontractor});
  FakeTarget tree({kCmdAddSubcontractor, kCmdDeleteSubcontractor});
  FakeTarget document({kCmdFileOpen});
  CommandRouter router;
  // The chain may hold null entries for places without a target; the router skips them.
  router.SetChain({&pane, nullptr, &tree, &document});
  EXPECT_TRUE(router.Execute(kCmdAddSubcontractor));
  EXPECT_TRUE(router.Execute(kCmdDeleteSubcontractor));
  EXPECT_TRUE(router.Execute(kCmdFileOpen));
  EXPECT_FALSE(router.Execute(kCmdCheckContract));
  EXPECT_EQ(pane.m_ran, std::vector<int>{kCmdAddSubcontractor});
  EXPECT_EQ(tree.m_ran, std::vector<int>{kCmdDeleteSubcontractor});
  EXPECT_EQ(document.m_ran, std::vector<int>{kCmdFileOpen});
}

TEST(CommandRouter, UpdatesComeFromTheFirstRuleElseFromWhetherAnyoneHandles) {
  FakeTarget pane({}, {kCmdFileOpen});
  FakeTarget document({kCmdFileOpen, kCmdCheckContract});
  FrameTarget frame;
  CommandRouter router;
  router.SetChain({&pane, &document, &frame});
  EXPECT_FALSE(router.Update(kCmdFileOpen).bEnabled);      // the pane's rule comes first
  EXPECT_TRUE(router.Update(kCmdCheckContract).bEnabled);  // handled, no rule
  EXPECT_FALSE(router.Update(kCmdOptions).bEnabled);       // nobody handles it
}

// The tree handles the add and delete commands but has no rule for them, so the update reaches the
// frame's rule. That rule outweighs the fact that a target handles them.
TEST(CommandRouter, TheFrameDisablesTreeAndDocumentCommandsNobodyRuledOn) {
  FakeTarget tree({kCmdAddSubcontractor, kCmdDeleteSubcontractor});
  FrameTarget frame;
  CommandRouter router;
  router.SetChain({nullptr, &tree, nullptr, &frame});
  for (int nId : {kCmdAddSubcontractor, kCmdDeleteSubcontractor, kCmdEditCopy, kCmdEditPaste}) {
    EXPECT_FALSE(router.Update(nId).bEnabled) << nId;
  }
}

TEST(CommandRules, TheDocumentEnablesItsCommandsOnlyWithAContract) {
  for (int nId : {kCmdFileSave, kCmdFileSaveAs, kCmdFilePrint, kCmdFilePrintPreview, kCmdEditCopy,
                  kCmdCheckContract, kCmdEditPaste}) {
    for (bool bHasContract : {false, true}) {
      // A new state for each run, as a rule writes its result into it.
      CommandState state;
      // The third argument says whether there is something to paste; it is true here so that the
      // contract alone decides.
      EXPECT_TRUE(DocumentUpdatesCommand(nId, bHasContract, true, state));
      EXPECT_EQ(state.bEnabled, bHasContract) << nId;
    }
  }
  CommandState paste;
  EXPECT_TRUE(DocumentUpdatesCommand(kCmdEditPaste, true, false, paste));
  EXPECT_FALSE(paste.bEnabled) << "nothing to paste";
  CommandState state;
  // A command without a document rule returns false and leaves the state enabled as it was.
  EXPECT_FALSE(DocumentUpdatesCommand(kCmdFileOpen, false, false, state));
  EXPECT_TRUE(state.bEnabled);
}

TEST(CommandTable, EveryKeyStandsForOneCommandOnly) {
  std::set<std::string> keys;
  for (const CommandRow& row : CommandTable()) {
    // insert reports false in second when the key is already there, so a key shared by two
    // commands fails here.
    for (std::string_view key : row.keys) EXPECT_TRUE(keys.insert(std::string(key)).second) << key;
  }
  // Checked against the same set, because a swallowed key must not also be an accelerator.
  for (std::string_view key : SwallowedKeys()) EXPECT_TRUE(keys.insert(std::string(key)).second) << key;
}

TEST(CommandTable, TheAcceleratorsOfTheMainCommands) {
  struct Case {
    int nId;
    std::vector<std::string_view> keys;
  };
  const Case cases[] = {{kCmdFileOpen, {"Ctrl+O", "F2"}}, {kCmdFileSave, {"Ctrl+S", "F3"}},
                        {kCmdFilePrint, {"Ctrl+P", "F5"}}, {kCmdCheckContract, {"F4"}},
                        {kCmdFileNew, {"Ctrl+N"}},         {kCmdPrevPane, {"Shift+F6"}}};
  for (const Case& c : cases) {
    const CommandRow* row = FindCommand(c.nId);
    // ASSERT ends the test here, before a null row would be dereferenced below.
    ASSERT_NE(row, nullptr) << c.nId;
    // The vectors are compared in order, so swapping a command's keys in the table fails too.
    EXPECT_EQ(row->keys, c.keys) << c.nId;
  }
  // The zeros between the groups are not commands and must not be looked up as such.
  EXPECT_EQ(ToolBarCommands(), (std::vector<int>{kCmdFileOpen, kCmdFileSave, 0, kCmdFilePrint, 0, kCmdCheckContract}));
}

}  // namespace
