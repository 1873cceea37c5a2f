// CDV2: the owner-drawn pane base, a coloured scroll view whose forms are laid out in the metrics
// of its form font.
#pragma once

#include "editor/core/background_painter.h"
#include "editor/qt/colored_scroll_view.h"
#include "editor/qt/data_pane.h"

#include <QFont>

#include <optional>

namespace editor {

class CDV2 : public ColoredScrollView, public DataPane {
  Q_OBJECT
  Q_INTERFACES(editor::DataPane)

 public:
  explicit CDV2(PaneClass paneClass, QWidget* pParent = nullptr);

  // Creates the font when it does not exist yet: "MS Sans Serif", 10 + nSizeAdd pixels high, of
  // the weight (100 to 900). The layout forms make their own.
  virtual void CreateFormFont(std::optional<QFont>& font, int nSizeAdd, int nWeight);

  // The background by the settings, the system colours, the form font (weight 500) and the
  // metrics measured in it, and a total scroll size of 100 by 100 until a form sets its own.
  void OnInitialUpdate(PaneContext& context) override;
  // kHintBackgroundChanged applies the background again.
  void OnUpdate(int nHint) override;

  std::optional<QFont> m_fontForm;
  ColorRef m_crFace = kNoColour;  // the system button face, read at initial update
  ColorRef m_crText = kNoColour;  // the system button text: the forms' label colour
  // The metrics (see FormMetrics); all 1 until the initial update.
  int m_nRowPitch = 1;
  int m_nLineHeight = 1;
  int m_nCharWidth = 1;
  int m_nBorderX = 1;
  int m_nBorderY = 1;
  int m_nGap = 1;

 protected:
  QColor EraseColour() const override;
};

}  // namespace editor
