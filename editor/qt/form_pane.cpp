// The form pane base.
#include "editor/qt/form_pane.h"

#include "editor/core/pane_templates.h"
#include "editor/qt/apply_background.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/dialog_builder.h"
#include "editor/qt/qt_convert.h"

#include <QLabel>

namespace editor {

// Builds a pane from a dialog template and drives it through two calls. OnInitialUpdate stores the
// context, then applies the background and lays the pane out; OnUpdate later reads the settings
// through that stored context. OnInitialUpdate must therefore come first: before it, a background
// hint only repaints.
CDV::CDV(PaneClass paneClass, QWidget* pParent) : CDV(paneClass, BlankPaneTemplate(), pParent) {}

CDV::CDV(PaneClass paneClass, const DialogTemplate& dialogTemplate, QWidget* pParent)
    : DynaFormView(dialogTemplate, pParent), DataPane(paneClass, *this) {
  setObjectName(QString::fromLatin1(PaneClassName(paneClass).data(), PaneClassName(paneClass).size()));
}

void CDV::OnInitialUpdate(PaneContext& context) {
  SetContext(context);
  ApplyBackgroundRequest(*this, PaneBackground(context.settings, PaneBase::Form, BackgroundMoment::InitialUpdate));
  InitLayout(true);
}

void CDV::OnUpdate(int nHint) {
  if (nHint == kHintBackgroundChanged && Context() != nullptr) {
    ApplyBackgroundRequest(*this, PaneBackground(Context()->settings, PaneBase::Form, BackgroundMoment::OptionsChanged));
  }
  update();
}

void CDV::ShowFieldTexts(const std::vector<FieldText>& fields) {
  for (const FieldText& field : fields) {
    // The cast gives null for a control that is not a label, so that text is skipped.
    if (auto* label = qobject_cast<QLabel*>(FindControl(*this, field.nId))) label->setText(FromRecordText(field.text.c_str()));
  }
}

void CDV::SetChildFont(const QFont& font) {
  // Direct children only; widgets nested deeper get the font just by inheriting it from their
  // parents.
  const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    child->setFont(font);
    child->update();
  }
}

}  // namespace editor
