// The base of the contract tree: the tree draws itself on the window colour, and the painted
// background shows wherever it left that colour. At 8 bits per pixel or fewer it keeps its colours.
#pragma once

#include "editor/qt/background_brush.h"

#include <QTreeView>

namespace editor {

class ColoredTreeView : public QTreeView {
  Q_OBJECT

 public:
  explicit ColoredTreeView(QWidget* pParent = nullptr);

  // A gradient; with colour 2 of kNoColour the tree's own background becomes colour 1 instead.
  // False at 8 bits per pixel or fewer.
  bool SetGradientBackground(ColorRef colour1, ColorRef colour2, ColorRef text);
  // A tiled image; false when it can't be shown.
  bool SetBitmapBackground(const QString& fileName, ColorRef text);
  void SetNoBackground();

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  bool UpdateColourFlag();
  void SetTextColour(ColorRef text);
  // The height of all rows, or the viewport's when the tree does not scroll.
  int ContentHeight() const;

  BackgroundBrush m_brush;
  bool m_bColour = false;
};

}  // namespace editor
