// CDV_Contract: the contract header, with its check value recomputed each time it is shown and a
// description box that follows the pane's size.
#pragma once

#include "editor/qt/form_pane.h"

namespace editor {

class CDV_Contract : public CDV {
  Q_OBJECT

 public:
  explicit CDV_Contract(QWidget* pParent = nullptr);

  void OnInitialUpdate(PaneContext& context) override;

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
};

}  // namespace editor
