// The base of the owner-drawn panes: a scrolling area whose content is painted on the view
// background, the gradient spanning the whole content and moving with it.
#pragma once

#include "editor/qt/view_background.h"

#include <QScrollArea>

namespace editor {

class ColoredScrollView : public QScrollArea {
  Q_OBJECT

 public:
  explicit ColoredScrollView(QWidget* pParent = nullptr);

  // The widget that the pane draws on and places its controls on.
  QWidget* Content() const { return widget(); }
  // The content's size (the total scroll size).
  void SetContentSize(const QSize& size);

  void SetGradientBackground(ColorRef top, ColorRef bottom, ColorRef text);
  void SetBitmapBackground(const QString& fileName, ColorRef background, ColorRef text);
  void SetNoBackground();
  bool HasBackground() const { return m_background.Mode() != kModeNone; }
  const ViewBackground& Background() const { return m_background; }

 protected:
  // The colour the content is filled with where no background is painted.
  virtual QColor EraseColour() const { return palette().window().color(); }
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  ViewBackground m_background;
};

}  // namespace editor
