// What a contract tree node shows, computed from the records each time it is asked for: its label
// and its status icon.
#pragma once

#include "editor/core/tree_nodes.h"

#include <string>

class CContract;

namespace editor {

inline constexpr char kSubcontractorsLabel[] = "Subcontractors";
inline constexpr char kSubItemsLabel[] = "Subcontractor Items";
inline constexpr char kMiscDataLabel[] = "Miscellaneous Data";
inline constexpr char kTemplateInfoLabel[] = "Template Info";
inline constexpr char kDebugViewLabel[] = "Debug View";
// A subcontractor node whose row is missing.
inline constexpr char kUnknownRowLabel[] = "<Unknown>";

// A node's status.
enum class NodeStatus { Incomplete = 0, Complete = 1, None = 2 };

// The label as record bytes: the stored text of the root and of template sections, the row's name
// for a subcontractor, the fixed text of the other kinds.
std::string NodeLabel(const TreeNode& node, const CContract* pContract);
// The status by the node's kind; None for kinds without one.
NodeStatus StatusOf(const TreeNode& node, const CContract* pContract);
// The status icon's index in the strip of icons: 2s, and 2s + 1 when selected.
int StatusImage(NodeStatus status, bool bSelected);

}  // namespace editor
