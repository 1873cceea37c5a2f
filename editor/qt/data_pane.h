// The right-hand data panes: each knows the tree node it was made for (its record value and node
// kind) and shows the user's background. Panes whose own code comes later show the name of what
// they stand for on the background.
#pragma once

#include "editor/core/app_settings.h"
#include "editor/core/pane_kinds.h"
#include "editor/qt/dyna_form_view.h"

namespace editor {

class DataPane : public DynaFormView {
  Q_OBJECT

 public:
  DataPane(PaneClass paneClass, const DialogTemplate& dialogTemplate, QWidget* pParent = nullptr);

  PaneClass Class() const { return m_class; }
  int m_nNodeIndex = 0;
  int m_nNodeKind = 0;

  // Runs once after the node is stored: applies the background and captures the layout.
  virtual void OnInitialUpdate(const AppSettings& settings);
  // Applies the user's background settings (again, after the options changed them).
  void ApplyBackground(const AppSettings& settings);
  // Shows another record of the same kind (the parked subcontractor form being reused).
  virtual void ShowRecord(int nNodeIndex) { m_nNodeIndex = nNodeIndex; }

 private:
  PaneClass m_class;
};

// A new pane of the class; never null.
DataPane* CreateDataPane(PaneClass paneClass, QWidget* pParent);

}  // namespace editor
