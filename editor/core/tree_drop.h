// Re-parenting subcontractors by drag and drop: the drag data of the "CF_VDR_Sub" format, which
// names the process, the tree and the node it came from, and the rules by which a drop is taken.
#pragma once

#include "editor/core/tree_nodes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CContract;

namespace editor {

// The private format of dragged tree nodes.
inline constexpr char kSubDragFormat[] = "CF_VDR_Sub";

struct SubDragData {
  std::uint64_t nProcessId = 0;
  std::uint64_t nTreeId = 0;  // the tree's nodes' identity
  std::uint64_t nNodeId = 0;
};

// Three 64-bit little-endian words.
std::string EncodeSubDragData(const SubDragData& data);
// None unless the bytes are exactly what EncodeSubDragData writes.
std::optional<SubDragData> DecodeSubDragData(std::string_view bytes);

// The identity that drag data names this tree by.
std::uint64_t TreeIdOf(const TreeNodes& nodes);

// The dragged node when the data came from this process and this tree and names a node it holds;
// null otherwise.
TreeNode* DraggedNode(TreeNodes& nodes, std::uint64_t nProcessId, std::string_view bytes);

// True when dropping the dragged node on the target re-parents it: a subcontractor dropped on
// another subcontractor that is not below it, or a lower-tier one on "Subcontractors", while the
// contract allows nesting and the row is not Tarnhold's under amount-only changes.
bool DropAccepted(const CContract* pContract, const TreeNode* pDragged, const TreeNode* pTarget);

}  // namespace editor
