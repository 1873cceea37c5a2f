// The grid kit's widget: a table view that paints what the grid control asks of its data source
// (colours, fonts, alignment, check boxes centred in their cell, joined cells, the current cell and
// row) and hands clicks, keys and heading drags back to the control. Nothing is edited in place and
// no header section moves by itself: a heading dropped on another column goes to MoveColPosition.
#pragma once

#include "editor/core/grid_ctrl.h"

#include <QTableView>

#include <map>

class QFont;

namespace editor {

class GridTableModel;

class GridWidget : public QTableView, public GridView {
  Q_OBJECT

 public:
  // The control outlives the widget; AttachGrid runs its set-up.
  GridWidget(CUGCtrl& grid, QWidget* pParent = nullptr);
  ~GridWidget() override;

  CUGCtrl& Grid() const { return m_grid; }
  // The Qt font of a grid font index (the default font for an unknown one).
  QFont FontOf(int nFont) const;
  // The columns the cell's join covers, as a rectangle in the viewport.
  QRect JoinRect(int nCol, int nRow) const;

  void LayoutChanged() override;
  void RedrawAll() override;
  void RedrawRow(int nRow) override;
  void ShowCell(int nCol, int nRow) override;
  int ClientWidth() const override;
  int AverageCharWidth() const override;
  int VisibleRows() const override;

 signals:
  // The widget has its new size; its viewport too.
  void Resized();

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  CUGCtrl& m_grid;
  GridTableModel* m_pModel;
  mutable std::map<int, QFont> m_fonts;
  int m_nDragFrom = -1;  // the heading pressed, while the button is down
};

}  // namespace editor
