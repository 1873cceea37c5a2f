// The contract tree's Qt model.
#include "editor/qt/contract_tree_model.h"

#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "editor/core/tree_drop.h"
#include "editor/core/tree_labels.h"
#include "editor/qt/qt_convert.h"
#include "editor/qt/status_icons.h"

#include <QCoreApplication>
#include <QMimeData>

namespace editor {
namespace {

// Shows the controller's nodes to Qt without copying them: each index carries a pointer to its
// TreeNode, and labels, icons and flags are worked out on request from the node and the current
// contract. The top node is never shown and stands for Qt's invalid root index. As the observer of
// the nodes, the model turns their insertions and removals into the begin and end calls that Qt
// requires around such changes. A drag carries ids instead of pointers, and these are looked up
// again at the drop.
std::uint64_t ThisProcess() { return static_cast<std::uint64_t>(QCoreApplication::applicationPid()); }

}  // namespace

// The icons must stand in the order of the NodeStatus values, because data() uses the status as
// the index into them.
ContractTreeModel::ContractTreeModel(TreeController& controller, QObject* pParent)
    : QAbstractItemModel(pParent),
      m_controller(controller),
      m_icons{StatusIcon(NodeStatus::Incomplete), StatusIcon(NodeStatus::Complete), StatusIcon(NodeStatus::None)} {
  m_controller.Nodes().SetObserver(this);
}

ContractTreeModel::~ContractTreeModel() { m_controller.Nodes().SetObserver(nullptr); }

TreeNode* ContractTreeModel::NodeOf(const QModelIndex& index) {
  return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex ContractTreeModel::IndexOf(const TreeNode* pNode) const {
  // With the top node mapped to the invalid index, parent() reports the first visible level as
  // lying directly under the root.
  if (pNode == nullptr || pNode == &m_controller.Nodes().Top()) return QModelIndex();
  // The index holds the bare pointer, so it is good only as long as the node lives.
  return createIndex(pNode->Row(), 0, pNode);
}

QModelIndex ContractTreeModel::index(int nRow, int nColumn, const QModelIndex& parent) const {
  const TreeNode* pParent = parent.isValid() ? NodeOf(parent) : &m_controller.Nodes().Top();
  // Negative rows are refused before the cast, which would turn -1 into a huge number.
  if (nColumn != 0 || nRow < 0 || static_cast<std::size_t>(nRow) >= pParent->children.size()) return QModelIndex();
  return createIndex(nRow, 0, pParent->children[static_cast<std::size_t>(nRow)].get());
}

QModelIndex ContractTreeModel::parent(const QModelIndex& child) const {
  const TreeNode* pNode = NodeOf(child);
  return pNode != nullptr ? IndexOf(pNode->pParent) : QModelIndex();
}

int ContractTreeModel::rowCount(const QModelIndex& parent) const {
  // By Qt's convention only column 0 has children.
  if (parent.column() > 0) return 0;
  const TreeNode* pNode = parent.isValid() ? NodeOf(parent) : &m_controller.Nodes().Top();
  return static_cast<int>(pNode->children.size());
}

int ContractTreeModel::columnCount(const QModelIndex& /*parent*/) const { return 1; }

QVariant ContractTreeModel::data(const QModelIndex& index, int nRole) const {
  const TreeNode* pNode = NodeOf(index);
  if (pNode == nullptr) return QVariant();
  switch (nRole) {
    // The label is made anew at each request, so a change in the contract needs only a repaint
    // signal, which NodesChanged sends.
    case Qt::DisplayRole: return FromRecordText(NodeLabel(*pNode, m_controller.Contract()).c_str());
    case Qt::DecorationRole:
      return m_icons[static_cast<std::size_t>(StatusOf(*pNode, m_controller.Contract()))];
    case kNodeKindRole: return pNode->nKind;
    case kNodeValueRole: return pNode->nValue;
    default: return QVariant();
  }
}

Qt::ItemFlags ContractTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Each node takes drops as far as the flags go; DropAccepted judges the actual pair of nodes.
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
  const CContract* pContract = m_controller.Contract();
  // Only a contract that allows nesting lets a drag start.
  if (pContract != nullptr && IsFlagSet(pContract->m_wFlags, kContractAllowNestedSubs)) flags |= Qt::ItemIsDragEnabled;
  return flags;
}

QStringList ContractTreeModel::mimeTypes() const { return {QString::fromLatin1(kSubDragFormat)}; }

QMimeData* ContractTreeModel::mimeData(const QModelIndexList& indexes) const {
  // Only the first index is used, so a drag carries one node.
  const TreeNode* pNode = indexes.isEmpty() ? nullptr : NodeOf(indexes.first());
  if (pNode == nullptr) return nullptr;
  // The process and tree ids go with the node id, so that a drop can tell where the node came
  // from.
  const std::string bytes = EncodeSubDragData({ThisProcess(), TreeIdOf(m_controller.Nodes()), pNode->nId});
  auto* pData = new QMimeData;
  pData->setData(QString::fromLatin1(kSubDragFormat), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return pData;
}

TreeNode* ContractTreeModel::DraggedNode(const QMimeData* pData) const {
  if (pData == nullptr) return nullptr;
  const QByteArray bytes = pData->data(QString::fromLatin1(kSubDragFormat));
  // The namespace is needed here, as the plain name would find this method instead of the core's
  // function.
  return editor::DraggedNode(m_controller.Nodes(), ThisProcess(),
                             std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool ContractTreeModel::canDropMimeData(const QMimeData* pData, Qt::DropAction action, int nRow, int nColumn,
                                        const QModelIndex& parent) const {
  // Only moves onto a node pass: row -1 with column -1 goes on to DropAccepted, while row 2 with
  // column 0, a place between nodes, is refused.
  if (action != Qt::MoveAction || nRow != -1 || nColumn > 0) return false;
  return DropAccepted(m_controller.Contract(), DraggedNode(pData), NodeOf(parent));
}

bool ContractTreeModel::dropMimeData(const QMimeData* pData, Qt::DropAction action, int nRow, int nColumn,
                                     const QModelIndex& parent) {
  // ContractTree::dropEvent calls this without asking first, so the check is made here again.
  if (!canDropMimeData(pData, action, nRow, nColumn, parent)) return false;
  return m_controller.Drop(DraggedNode(pData), NodeOf(parent));
}

// Nodes come one at a time, so first and last row are equal: a node added at row 2 gives the range
// 2 to 2. The call must precede the change to the children, and EndInsert must follow it.
void ContractTreeModel::BeginInsert(TreeNode& parent, int nRow) { beginInsertRows(IndexOf(&parent), nRow, nRow); }

void ContractTreeModel::EndInsert() { endInsertRows(); }

// Called while the node is still among the children, since Qt needs its indexes until EndRemove.
void ContractTreeModel::BeginRemove(TreeNode& parent, int nRow) { beginRemoveRows(IndexOf(&parent), nRow, nRow); }

void ContractTreeModel::EndRemove() { endRemoveRows(); }

void ContractTreeModel::EmitChangedBelow(const TreeNode& node) {
  if (node.children.empty()) return;
  // One range can cover only nodes of the same parent, so each group of siblings gets its own
  // signal. A top node with two children that have three leaves each gives three signals.
  emit dataChanged(IndexOf(node.children.front().get()), IndexOf(node.children.back().get()));
  for (const auto& child : node.children) EmitChangedBelow(*child);
}

void ContractTreeModel::NodesChanged() { EmitChangedBelow(m_controller.Nodes().Top()); }

}  // namespace editor
