// CDV_SubList: the "Subcontractors" summary in the prime layer's screen font: the contract's
// letting date, call order, ID and number of subcontractors, and the totals block built at run
// time.
#pragma once

#include "editor/core/summary_pane.h"
#include "editor/qt/form_pane.h"

#include <QFont>

#include <vector>

namespace editor {

class CDV_SubList : public CDV {
  Q_OBJECT

 public:
  explicit CDV_SubList(QWidget* pParent = nullptr);

  void OnInitialUpdate(PaneContext& context) override;

  // "Add Subcontractor" is always enabled here and goes to the tree's own handler.
  bool OnCommand(int nId) override;
  bool OnUpdateCommand(int nId, CommandState& state) override;
  bool HandlesCommand(int nId) const override;

  // The pane font's measures; 1 until measured.
  int m_nCharWidth = 1;
  int m_nLineHeight = 1;

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void RelayFields();
  void CreateTotalsBlock();
  // Places the block for the width, moving it to the top when one is given.
  void PlaceTotalsBlock(std::optional<int> top, int nWidth);

  QFont m_fontPane;
  std::vector<QWidget*> m_listCreated;  // the totals block's controls, children of the pane
};

}  // namespace editor
