// The commands that every data pane hands to the contract tree: printing and the subcontractor
// commands, with their update requests.
#pragma once

namespace editor {

// The subcontractor commands' range (Add Subcontractor is the first).
inline constexpr int kCmdSubcontractorFirst = 32800;
inline constexpr int kCmdSubcontractorLast = 32811;

// True for "Print...", "Print Preview" and the subcontractor commands.
bool IsTreeCommand(int nId);

}  // namespace editor
