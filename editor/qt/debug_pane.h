// CDV_Debug: the "Template Info" node's note on editing the template sections.
#pragma once

#include "editor/qt/form_pane.h"

namespace editor {

class CDV_Debug : public CDV {
  Q_OBJECT

 public:
  explicit CDV_Debug(QWidget* pParent = nullptr);

  void OnInitialUpdate(PaneContext& context) override;
};

}  // namespace editor
