// The contract tree's widget.
#include "editor/qt/contract_tree.h"

#include "editor/core/tree_drop.h"
#include "editor/qt/command_actions.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>

namespace editor {

// Connects the tree widget with its controller in both directions. A change of the current index
// goes to the controller's OnSelChanged, and the controller answers through the sink methods,
// which select or expand nodes or emit NodeSelected. The model sits between them and turns nodes
// into indexes and back. For drag and drop the widget handles the events and the highlight, while
// the model decides whether a drop is accepted and passes it to the controller.
ContractTree::ContractTree(const AppSettings& settings, UiServices& ui, bool bDebug, QWidget* pParent)
    : ColoredTreeView(pParent), m_settings(settings), m_controller(ui, settings, bDebug) {
  setObjectName("contractTree");
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setDragEnabled(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // drawRow marks the target row itself, so Qt's own indicator is turned off.
  setDropIndicatorShown(false);
  m_pModel = new ContractTreeModel(m_controller, this);
  setModel(m_pModel);
  m_controller.SetSink(this);
  // setModel creates a new selection model, so this connection has to come after it.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { m_controller.OnSelChanged(ContractTreeModel::NodeOf(current)); });
}

ContractTree::~ContractTree() {
  // The model observes the controller's nodes, so it goes first.
  m_controller.SetSink(nullptr);
  setModel(nullptr);
  // Left to QObject's clean-up of children, the model would die after the member m_controller,
  // which its destructor still uses.
  delete m_pModel;
}

void ContractTree::ApplyBackground() {
  switch (m_settings.nBackgroundType) {
    case kBackgroundGradient:
      // kNoColour as the text colour leaves the tree's text as it is.
      SetGradientBackground(m_settings.crTopColor, m_settings.crBottomColor, kNoColour);
      break;
    case kBackgroundBitmap:
      SetBitmapBackground(QString::fromStdString(m_settings.strBackgroundBitmap), kNoColour);
      break;
    default:
      SetNoBackground();
      break;
  }
}

void ContractTree::OnInitialUpdate(CContract* pContract) {
  ApplyBackground();
  m_controller.BuildTree(pContract);
}

void ContractTree::OnUpdate(int nHint) {
  if (nHint != kHintBackgroundChanged) return;
  ApplyBackground();
  viewport()->update();
}

void ContractTree::SelectNode(const TreeNode* pNode) {
  const QModelIndex index = m_pModel->IndexOf(pNode);
  // A null node or the top node gives an invalid index, which leaves no node current. If the
  // current index changes, currentChanged calls the controller's OnSelChanged before this returns.
  setCurrentIndex(index);
  if (index.isValid()) {
    scrollTo(index);
  } else {
    clearSelection();
  }
}

void ContractTree::ExpandNode(const TreeNode& node) { expand(m_pModel->IndexOf(&node)); }

void ContractTree::ShowPane(int nKind, int nValue) { emit NodeSelected(nKind, nValue); }

void ContractTree::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::RightButton) {
    const QModelIndex index = indexAt(pEvent->position().toPoint());
    // The clicked node becomes current first, so that it matches the node the context menu is
    // built for.
    if (index.isValid()) setCurrentIndex(index);
    setFocus();
  }
  ColoredTreeView::mousePressEvent(pEvent);
}

std::unique_ptr<QMenu> ContractTree::BuildContextMenu(const QPoint& viewportPoint) {
  const TreeNode* pNode = ContractTreeModel::NodeOf(indexAt(viewportPoint));
  if (pNode == nullptr || m_pActions == nullptr) return nullptr;
  const std::vector<int> commands = ContextMenuCommands(pNode->nKind);
  if (commands.empty()) return nullptr;
  // The menu shows the shared actions, so their states are brought up to date before it opens.
  m_pActions->UpdateAll();
  auto menu = std::make_unique<QMenu>(this);
  // The actions belong to CommandActions, so they outlive this menu.
  for (int nId : commands) menu->addAction(m_pActions->Action(nId));
  return menu;
}

void ContractTree::contextMenuEvent(QContextMenuEvent* pEvent) {
  if (std::unique_ptr<QMenu> menu = BuildContextMenu(viewport()->mapFrom(this, pEvent->pos()))) {
    menu->exec(pEvent->globalPos());
  }
}

void ContractTree::startDrag(Qt::DropActions /*supportedActions*/) {
  const QModelIndex index = currentIndex();
  // An invalid index has no flags, so this also covers a tree without a current node.
  if (!(m_pModel->flags(index) & Qt::ItemIsDragEnabled)) return;
  QMimeData* pData = m_pModel->mimeData({index});
  if (pData == nullptr) return;
  // The drop itself moves the nodes; the view removes nothing after the drag.
  auto* drag = new QDrag(this);
  // The drag object takes ownership of the data.
  drag->setMimeData(pData);
  drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void ContractTree::SetDropHilite(const QModelIndex& index) {
  // Move events come in quick succession; only a change of row is worth a repaint.
  if (index == m_dropHilite) return;
  m_dropHilite = index;
  viewport()->update();
}

void ContractTree::dragEnterEvent(QDragEnterEvent* pEvent) {
  // Drags of other data go on to the window (files are opened there).
  if (pEvent->mimeData()->hasFormat(QString::fromLatin1(kSubDragFormat))) {
    pEvent->accept();
  } else {
    pEvent->ignore();
  }
}

void ContractTree::dragMoveEvent(QDragMoveEvent* pEvent) {
  const QModelIndex target = indexAt(pEvent->position().toPoint());
  // The highlight follows the cursor even over nodes that refuse the drop.
  SetDropHilite(target);
  // Row and column -1 mean a drop on the node itself, not between two rows.
  if (m_pModel->canDropMimeData(pEvent->mimeData(), Qt::MoveAction, -1, -1, target)) {
    pEvent->setDropAction(Qt::MoveAction);
    pEvent->accept();
  } else {
    pEvent->ignore();
  }
}

void ContractTree::dragLeaveEvent(QDragLeaveEvent* /*pEvent*/) { SetDropHilite(QModelIndex()); }

void ContractTree::dropEvent(QDropEvent* pEvent) {
  // The highlight goes before the drop, which may move the nodes.
  SetDropHilite(QModelIndex());
  const QModelIndex target = indexAt(pEvent->position().toPoint());
  if (m_pModel->dropMimeData(pEvent->mimeData(), Qt::MoveAction, -1, -1, target)) {
    pEvent->setDropAction(Qt::MoveAction);
    pEvent->accept();
  } else {
    pEvent->ignore();
  }
}

void ContractTree::drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem rowOption(option);
  // Only this copy of the option is marked selected; the real selection does not change.
  if (m_dropHilite.isValid() && index == m_dropHilite) rowOption.state |= QStyle::State_Selected;
  ColoredTreeView::drawRow(pPainter, rowOption, index);
}

}  // namespace editor
