// Command routing along the target chain.
#include "editor/core/command_router.h"

namespace editor {

bool CommandRouter::Execute(int nId) const {
  for (CommandTarget* target : m_chain) {
    // A target may claim the command and still return false from OnCommand; the search then goes
    // on.
    if (target != nullptr && target->HandlesCommand(nId) && target->OnCommand(nId)) return true;
  }
  return false;
}

CommandState CommandRouter::Update(int nId) const {
  CommandState state;
  for (CommandTarget* target : m_chain) {
    if (target != nullptr && target->OnUpdateCommand(nId, state)) return state;
  }
  // Reached only after the whole chain gave no rule, so a later target's rule outranks an earlier
  // target's HandlesCommand.
  state.bEnabled = false;
  for (CommandTarget* target : m_chain) {
    if (target != nullptr && target->HandlesCommand(nId)) state.bEnabled = true;
  }
  return state;
}

}  // namespace editor
