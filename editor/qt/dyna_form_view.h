// The base of the form panes: controls from a dialog template on a painted background, moved and
// stretched by the form layout when the pane is resized.
#pragma once

#include "editor/core/dialog_template.h"
#include "editor/core/dyna_layout.h"
#include "editor/qt/view_background.h"

#include <QWidget>

class QPainter;

namespace editor {

class DynaFormView : public QWidget {
  Q_OBJECT

 public:
  // Builds the template's controls.
  DynaFormView(const DialogTemplate& dialogTemplate, QWidget* pParent = nullptr);

  // Captures the layout of the controls as the template placed them; guide ids of -1 are the
  // defaults. Explicit anchors must be set before.
  bool InitLayout(bool bEnable, const std::array<int, kGuideCount>& guideIds = {-1, -1, -1, -1, -1});
  // Explicit anchor flags for a control, used instead of the guides.
  void SetControlAnchor(int nId, std::uint32_t nFlags) { m_layout.SetControlAnchor(nId, nFlags); }

  void SetGradientBackground(ColorRef top, ColorRef bottom, ColorRef text);
  void SetBitmapBackground(const QString& fileName, ColorRef background, ColorRef text);
  void SetNoBackground();
  const ViewBackground& Background() const { return m_background; }
  // Paints the background into the rectangle of the view; false when the view has none.
  bool EraseBackground(QPainter& painter, const QRect& rect) const;

  // The template's size in pixels.
  QSize sizeHint() const override { return m_templateSize; }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  std::vector<LayoutControl> Children() const;

  QSize m_templateSize;
  ViewBackground m_background;
  DynaLayout m_layout;
};

}  // namespace editor
