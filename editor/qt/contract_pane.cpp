// The contract pane.
#include "editor/qt/contract_pane.h"

#include "editor/core/contract_fields.h"
#include "editor/core/pane_geometry.h"
#include "editor/core/pane_templates.h"
#include "editor/qt/dialog_builder.h"
#include "editor/qt/qt_convert.h"

#include <QLabel>
#include <QResizeEvent>

namespace editor {

// Fills the contract form and fits its description box to the pane. The labels get their wrapping
// once, on construction, while the texts are set at each initial update and the box is placed
// again at each resize.
CDV_Contract::CDV_Contract(QWidget* pParent) : CDV(PaneClass::Contract, ContractPaneTemplate(), pParent) {
  // The two-line prime name and the description wrap at word ends.
  for (int nId : {kFieldPrimeName, kFieldDescription}) {
    if (auto* label = qobject_cast<QLabel*>(FindControl(*this, nId))) {
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
  }
}

void CDV_Contract::OnInitialUpdate(PaneContext& context) {
  CDV::OnInitialUpdate(context);
  CContract* pContract = context.Contract();
  if (pContract == nullptr) return;
  // The check comes before the texts are made, so that they are built from the refreshed contract.
  RefreshContractCheck(*pContract);
  ShowFieldTexts(ContractFieldTexts(*pContract));
}

void CDV_Contract::resizeEvent(QResizeEvent* pEvent) {
  CDV::resizeEvent(pEvent);
  QWidget* check = FindControl(*this, kFieldCheck);
  QWidget* description = FindControl(*this, kFieldDescription);
  // With either control missing there is nothing to measure against, and the layout stays as it
  // is.
  if (check == nullptr || description == nullptr) return;
  // The box is worked out from the pane's new size and the height of the check control.
  const Rect box = DescriptionBoxRect(ToRect(description->geometry()), pEvent->size().width(), pEvent->size().height(),
                                      check->height());
  description->setGeometry(ToQRect(box));
  description->update();
}

}  // namespace editor
