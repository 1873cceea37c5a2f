// CDV: the form pane base, a dynamic form view built from a dialog template.
#pragma once

#include "editor/core/field_text.h"
#include "editor/qt/data_pane.h"
#include "editor/qt/dyna_form_view.h"

#include <vector>

class QFont;
class QPainter;

namespace editor {

class CDV : public DynaFormView, public DataPane {
  Q_OBJECT
  Q_INTERFACES(editor::DataPane)

 public:
  // A pane on the empty template 101.
  explicit CDV(PaneClass paneClass, QWidget* pParent = nullptr);
  CDV(PaneClass paneClass, const DialogTemplate& dialogTemplate, QWidget* pParent = nullptr);

  // The background by the settings (the system colours are left as they are), then the layout.
  void OnInitialUpdate(PaneContext& context) override;
  // kHintBackgroundChanged applies the background again, the system colours included.
  void OnUpdate(int nHint) override;

  // Paints the pane's background into the rectangle; false when there is none to paint.
  bool PaintBackground(QPainter& painter, const QRect& rect) const { return EraseBackground(painter, rect); }
  // Gives every child the font.
  void SetChildFont(const QFont& font);

 protected:
  // Shows each text in the label of its id.
  void ShowFieldTexts(const std::vector<FieldText>& fields);
};

}  // namespace editor
