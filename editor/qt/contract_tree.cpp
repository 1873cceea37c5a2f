// The contract tree's root.
#include "editor/qt/contract_tree.h"

#include "contract/records/contract.h"
#include "editor/core/pane_kinds.h"
#include "editor/qt/qt_convert.h"

namespace editor {

ContractTree::ContractTree(QWidget* pParent) : ColoredTreeView(pParent) {
  setObjectName("contractTree");
  setHeaderHidden(true);
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (current == nullptr) {
      emit NodeSelected(0, 0);
    } else {
      emit NodeSelected(current->data(0, kNodeKindRole).toInt(), current->data(0, kNodeValueRole).toInt());
    }
  });
}

void ContractTree::Rebuild(const CContract* pContract) {
  clear();
  if (pContract == nullptr) return;
  auto* root = new QTreeWidgetItem(this, QStringList(FromRecordText(pContract->pszContractID)));
  root->setData(0, kNodeKindRole, kNodeContract);
  root->setData(0, kNodeValueRole, 0);
  root->setExpanded(true);
  setCurrentItem(root);
}

}  // namespace editor
