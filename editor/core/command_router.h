// Routes commands and their update requests along the chain of targets: the active pane, then the
// tree, then the document, then the frame. The first target that handles a command (or its update)
// takes it; a command that no target handles is disabled.
#pragma once

#include <vector>

namespace editor {

struct CommandState {
  bool bEnabled = true;
  bool bChecked = false;
};

// One link of the chain.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  // Runs the command when this target handles it.
  virtual bool OnCommand(int /*nId*/) { return false; }
  // Sets the command's state when this target has an update rule for it.
  virtual bool OnUpdateCommand(int /*nId*/, CommandState& /*state*/) { return false; }
  // Whether this target runs the command (then it is enabled unless an update rule says otherwise).
  virtual bool HandlesCommand(int /*nId*/) const { return false; }
};

class CommandRouter {
 public:
  // The chain from first to last; null links are skipped.
  void SetChain(std::vector<CommandTarget*> chain) { m_chain = std::move(chain); }
  // Runs the command at the first target that handles it; false when none does.
  bool Execute(int nId) const;
  // The command's state from the first update rule on the chain, else enabled exactly when a
  // target handles it.
  CommandState Update(int nId) const;

 private:
  std::vector<CommandTarget*> m_chain;
};

}  // namespace editor
