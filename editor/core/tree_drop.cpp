// Drag data and drop rules of the contract tree.
#include "editor/core/tree_drop.h"

#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "editor/core/pane_kinds.h"
#include "editor/core/tree_build.h"

namespace editor {
namespace {

// Packs the identity of a dragged tree node into 24 bytes, unpacks it again, and decides whether a
// drop is taken. DraggedNode refuses data from another process or tree before it looks the node id
// up among the nodes that exist now. DropAccepted then judges the dragged and target nodes by
// their kinds, the contract's flags and the rows' parent chains, and edits nothing.
constexpr std::size_t kWordBytes = 8;
constexpr std::size_t kDragDataBytes = 3 * kWordBytes;

void PutWord(std::string& bytes, std::uint64_t nWord) {
  for (std::size_t i = 0; i < kWordBytes; ++i) bytes.push_back(static_cast<char>((nWord >> (8 * i)) & 0xFF));
}

std::uint64_t GetWord(std::string_view bytes, std::size_t nAt) {
  std::uint64_t nWord = 0;
  for (std::size_t i = 0; i < kWordBytes; ++i) {
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended, which
    // would set all the higher bits of the word.
    nWord |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[nAt + i])) << (8 * i);
  }
  return nWord;
}

bool IsRecordNode(const TreeNode* pNode) { return pNode != nullptr && pNode->nKind != 0; }

}  // namespace

std::string EncodeSubDragData(const SubDragData& data) {
  std::string bytes;
  PutWord(bytes, data.nProcessId);
  PutWord(bytes, data.nTreeId);
  PutWord(bytes, data.nNodeId);
  return bytes;
}

std::optional<SubDragData> DecodeSubDragData(std::string_view bytes) {
  // GetWord indexes without a bounds check, so this exact length test is what keeps its reads
  // inside the data.
  if (bytes.size() != kDragDataBytes) return std::nullopt;
  return SubDragData{GetWord(bytes, 0), GetWord(bytes, kWordBytes), GetWord(bytes, 2 * kWordBytes)};
}

// The identity is the object's address, so it holds only while that object lives. Two processes
// can have equal addresses, which is why DraggedNode compares the process id as well.
std::uint64_t TreeIdOf(const TreeNodes& nodes) { return reinterpret_cast<std::uintptr_t>(&nodes); }

TreeNode* DraggedNode(TreeNodes& nodes, std::uint64_t nProcessId, std::string_view bytes) {
  const std::optional<SubDragData> data = DecodeSubDragData(bytes);
  if (!data || data->nProcessId != nProcessId || data->nTreeId != TreeIdOf(nodes)) return nullptr;
  return nodes.FindById(data->nNodeId);
}

bool DropAccepted(const CContract* pContract, const TreeNode* pDragged, const TreeNode* pTarget) {
  if (!IsRecordNode(pDragged) || !IsRecordNode(pTarget) || pDragged == pTarget) return false;
  if (pDragged->nKind != kNodeSubcontractor) return false;
  if (pTarget->nKind != kNodeSubcontractor && pTarget->nKind != kNodeSubcontractors) return false;
  if (pContract == nullptr || pContract->GetWinMeta() == nullptr) return false;
  if (!IsFlagSet(pContract->m_wFlags, kContractAllowNestedSubs)) return false;
  const CSubcontract* pRow = RowOfNode(pContract, *pDragged);
  if (pRow == nullptr) return false;
  if (IsFlagSet(pContract->m_wFlags, kContractOnlyAmountChanges) && IsFlagSet(pRow->m_wFlags, kSubFromTarnhold)) {
    return false;
  }
  // A row without a parent is already at the top, so this drop would change nothing.
  if (pTarget->nKind == kNodeSubcontractors) return pRow->GetParent() != nullptr;
  const CSubcontract* pTargetRow = RowOfNode(pContract, *pTarget);
  // Keeps the parent chain free of cycles: with B under A, dropping A on B would make each the
  // other's ancestor.
  return pTargetRow != nullptr && pTargetRow != pRow && !pTargetRow->HasAncestor(pRow);
}

}  // namespace editor
