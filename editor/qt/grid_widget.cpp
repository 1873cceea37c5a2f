// The grid widget, its model adapter and its cell painter.
#include "editor/qt/grid_widget.h"

#include "editor/qt/face_font.h"
#include "editor/qt/qt_convert.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace editor {
namespace {

// Shows a CUGCtrl in a QTableView and passes mouse and key input back to it. The control holds the
// cells, fonts and current cell; the model caches only the row and column counts, and model and
// painter fetch a cell from the control whenever they need one. When the counts or sizes change,
// LayoutChanged must run, because it brings the model up to date before it sizes the columns;
// changed contents need only RedrawRow or RedrawAll. Qt's own selection and editing stay off, so
// clicks, keys and heading drags are the control's to answer.
constexpr int kBoldWeight = 700;
const QColor kExcelLineColour(0xC0, 0xC0, 0xC0);

// Centre is tested last, so it wins when both flags are set; with neither, the text goes left.
Qt::Alignment QtAlignment(int nAlignment) {
  Qt::Alignment horizontal = Qt::AlignLeft;
  if ((nAlignment & kAlignRight) != 0) horizontal = Qt::AlignRight;
  if ((nAlignment & kAlignCentre) != 0) horizontal = Qt::AlignHCenter;
  return horizontal | Qt::AlignVCenter;
}

int GridKeyOf(int nQtKey) {
  switch (nQtKey) {
    case Qt::Key_Tab:
    // Both directions give the same key; keyPressEvent adds the shift that tells them apart.
    case Qt::Key_Backtab: return kGridKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kGridKeyEnter;
    case Qt::Key_PageUp: return kGridKeyPageUp;
    case Qt::Key_PageDown: return kGridKeyPageDown;
    case Qt::Key_End: return kGridKeyEnd;
    case Qt::Key_Home: return kGridKeyHome;
    case Qt::Key_Left: return kGridKeyLeft;
    case Qt::Key_Up: return kGridKeyUp;
    case Qt::Key_Right: return kGridKeyRight;
    case Qt::Key_Down: return kGridKeyDown;
    // Other keys keep their Qt code, which for a letter is its capital's character code: Qt::Key_A
    // is 0x41.
    default: return nQtKey;
  }
}

}  // namespace

// The counts, texts and headings of the grid control; the painter asks the control for the rest.
class GridTableModel : public QAbstractTableModel {
 public:
  GridTableModel(GridWidget& widget) : QAbstractTableModel(&widget), m_widget(widget) {}

  int rowCount(const QModelIndex& parent) const override {
    // Cells have no children, so a valid parent must answer 0, as Qt expects of a table model.
    return parent.isValid() ? 0 : m_nRows;
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : m_nCols;
  }
  QVariant data(const QModelIndex& index, int nRole) const override {
    if (!index.isValid()) return {};
    CUGCell cell;
    // The control takes the column first, the model index the row first.
    m_widget.Grid().GetCell(index.column(), index.row(), &cell);
    if (nRole == Qt::DisplayRole) return FromRecordText(cell.GetText().c_str());
    if (nRole == Qt::CheckStateRole && cell.GetCellType() == kCellTypeCheckBox)
      return cell.GetBool() ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  QVariant headerData(int nSection, Qt::Orientation orientation, int nRole) const override {
    if (orientation != Qt::Horizontal) return {};
    CUGCell cell;
    // Row -1 is the control's heading row.
    m_widget.Grid().GetCell(nSection, -1, &cell);
    switch (nRole) {
      case Qt::DisplayRole: return FromRecordText(cell.GetText().c_str());
      case Qt::FontRole: return m_widget.FontOf(cell.GetFont());
      case Qt::TextAlignmentRole: return static_cast<int>(QtAlignment(cell.GetAlignment()));
      case Qt::ForegroundRole:
        // An empty QVariant leaves the header its own colour.
        return cell.GetTextColor() != kUnsetColour ? QVariant(ToQColor(cell.GetTextColor())) : QVariant();
      case Qt::BackgroundRole:
        return cell.GetBackColor() != kUnsetColour ? QVariant(ToQColor(cell.GetBackColor())) : QVariant();
      default: return {};
    }
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
  }

  // Takes the control's counts; true when they changed.
  bool Sync() {
    const int nRows = m_widget.Grid().GetNumberRows();
    const int nCols = m_widget.Grid().GetNumberCols();
    if (nRows == m_nRows && nCols == m_nCols) return false;
    // The counts change between begin and end, so the view never meets new counts without having
    // been told of a reset.
    beginResetModel();
    m_nRows = nRows;
    m_nCols = nCols;
    endResetModel();
    return true;
  }
  void RowChanged(int nRow) {
    // Checked against the cached counts, so a row the model does not know yet is ignored. With 5
    // columns, the signal spans columns 0 to 4.
    if (nRow >= 0 && nRow < m_nRows && m_nCols > 0) emit dataChanged(index(nRow, 0), index(nRow, m_nCols - 1));
  }

 private:
  GridWidget& m_widget;
  int m_nRows = 0;
  int m_nCols = 0;
};

namespace {

// Paints one cell. A cell of a join paints the join's text over the whole join, clipped to itself,
// so that any part of a join repaints correctly on its own and no span list is kept.
class GridCellPainter : public QStyledItemDelegate {
 public:
  GridCellPainter(GridWidget& widget) : QStyledItemDelegate(&widget), m_widget(widget) {}

  // Two cells are in play: the background, border and check box come from the cell itself, the
  // text with its font, colours and alignment from the first cell of its join. In a join of
  // columns 2 to 4, painting column 3 fills with the colour of 3 and writes the text of 2.
  void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    CUGCtrl& grid = m_widget.Grid();
    const int nCol = index.column();
    const int nRow = index.row();
    CUGCell cell;
    grid.GetCell(nCol, nRow, &cell);
    const auto [nFirst, nLast] = grid.GetJoinRange(nCol, nRow);
    CUGCell shown;
    if (nFirst == nCol) {
      shown = cell;
    } else {
      grid.GetCell(nFirst, nRow, &shown);
    }
    const bool bCurrentRow = nRow == grid.GetCurrentRow();
    const bool bHighlighted = bCurrentRow && grid.HighlightRow();
    const QPalette& palette = m_widget.palette();
    auto colour = [&](ColorRef normal, ColorRef highlighted, QPalette::ColorRole fallback) {
      // The highlight colour counts only in a highlighted row and only when set; otherwise the
      // normal colour is used, and the palette's only when that is unset too. A highlighted cell
      // with just a normal colour therefore keeps it.
      const ColorRef chosen = bHighlighted && highlighted != kUnsetColour ? highlighted : normal;
      return chosen != kUnsetColour ? ToQColor(chosen) : palette.color(fallback);
    };
    const QRect rect = option.rect;
    pPainter->save();
    pPainter->fillRect(rect, colour(cell.GetBackColor(), cell.GetHBackColor(),
                                    bHighlighted ? QPalette::Highlight : QPalette::Base));
    const QRect joined = m_widget.JoinRect(nFirst, nRow).united(rect);
    // The text is laid out over the whole join, so without this clip it would be drawn over the
    // neighbouring cells.
    pPainter->setClipRect(rect);
    if (cell.GetCellType() == kCellTypeCheckBox) {
      QStyleOptionButton box;
      const QSize size = m_widget.style()->sizeFromContents(QStyle::CT_CheckBox, &box, QSize(), &m_widget);
      const int nIndicator = m_widget.style()->pixelMetric(QStyle::PM_IndicatorWidth, &box, &m_widget);
      // At least one pixel from the style, but never taller than the row less 2: an indicator of
      // 16 in a row of 14 becomes 12.
      const int nSide = std::min(std::max(nIndicator, 1), std::min(size.height(), rect.height() - 2));
      box.rect = QRect(rect.center().x() - nSide / 2, rect.center().y() - nSide / 2, nSide, nSide);
      box.state = QStyle::State_Enabled | (cell.GetBool() ? QStyle::State_On : QStyle::State_Off);
      m_widget.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, pPainter, &m_widget);
    } else {
      pPainter->setFont(m_widget.FontOf(shown.GetFont()));
      pPainter->setPen(colour(shown.GetTextColor(), shown.GetHTextColor(),
                              bHighlighted ? QPalette::HighlightedText : QPalette::Text));
      constexpr int kTextMargin = 2;
      pPainter->drawText(joined.adjusted(kTextMargin, 0, -kTextMargin, 0), QtAlignment(shown.GetAlignment()),
                         FromRecordText(shown.GetText().c_str()));
    }
    pPainter->setClipping(false);
    if (grid.ExcelBorders()) {
      pPainter->setPen(kExcelLineColour);
      // The right line is drawn only at the join's last column, so no line cuts through the joined
      // text.
      if (nCol == nLast) pPainter->drawLine(rect.topRight(), rect.bottomRight());
      pPainter->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    // Drawn after the grey lines, so the black border covers the one at the same place.
    if ((cell.GetBorder() & kBorderThinBottom) != 0) {
      pPainter->setPen(QPen(Qt::black, 1));
      pPainter->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    if (bCurrentRow && nCol == grid.GetCurrentCol() && (grid.CurrentCellMode() & kCurrentCellFocus) != 0) {
      pPainter->setPen(QPen(palette.color(QPalette::Text), 1, Qt::DotLine));
      // An outline one pixel wide reaches one pixel past the rectangle's width and height, so both
      // are reduced to stay inside the cell.
      pPainter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    pPainter->restore();
  }

 private:
  GridWidget& m_widget;
};

}  // namespace

GridWidget::GridWidget(CUGCtrl& grid, QWidget* pParent)
    : QTableView(pParent), m_grid(grid), m_pModel(new GridTableModel(*this)) {
  setModel(m_pModel);
  // Model and painter are made as children of the widget, which deletes them.
  setItemDelegate(new GridCellPainter(*this));
  // The painter draws the lines itself, since Qt's grid would also run through joins.
  setShowGrid(false);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab reaches keyPressEvent, which lets it move the focus on when the grid does not take it.
  setTabKeyNavigation(true);
  setFocusPolicy(Qt::StrongFocus);
  setWordWrap(false);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  // The header's mouse events arrive at its viewport, so the filter has to sit there and not on
  // the header.
  horizontalHeader()->viewport()->installEventFilter(this);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Attaching comes last because the control's set-up runs here, and the model and headers it may
  // reach through this widget must exist by then.
  m_grid.AttachGrid(this);
}

GridWidget::~GridWidget() = default;

// An unknown number falls back to the control's default font, and to the widget's own font if
// there is none. A made font is kept under the number asked for, so painting does not build it
// again for each cell.
QFont GridWidget::FontOf(int nFont) const {
  const GridFont* pFont = m_grid.GetFont(nFont);
  if (pFont == nullptr) pFont = m_grid.GetFont(m_grid.GetDefFont());
  if (pFont == nullptr) return font();
  auto found = m_fonts.find(nFont);
  if (found != m_fonts.end()) return found->second;
  QFont qfont = FaceFont(pFont->strFace);
  qfont.setPixelSize(pFont->nHeight);
  qfont.setBold(pFont->nWeight >= kBoldWeight);
  return m_fonts.emplace(nFont, qfont).first->second;
}

// The rectangle is in viewport coordinates, so its left edge is negative once the join is partly
// scrolled out. Columns 2 to 4 of width 50, starting at 100, give left 100, right 200 + 50 = 250
// and width 150.
QRect GridWidget::JoinRect(int nFirst, int nRow) const {
  const auto [nFrom, nLast] = m_grid.GetJoinRange(nFirst, nRow);
  const int nLeft = columnViewportPosition(nFrom);
  const int nRight = columnViewportPosition(nLast) + columnWidth(nLast);
  return QRect(nLeft, rowViewportPosition(nRow), nRight - nLeft, rowHeight(nRow));
}

void GridWidget::LayoutChanged() {
  // The header has sections only for columns the model reports, so the counts must be taken before
  // resizeSection below.
  m_pModel->Sync();
  verticalHeader()->setVisible(m_grid.SideHeadingWidth() > 0);
  verticalHeader()->setDefaultSectionSize(m_grid.DefRowHeight());
  horizontalHeader()->setFixedHeight(m_grid.TopHeadingHeight());
  for (int c = 0; c < m_grid.GetNumberCols(); ++c) horizontalHeader()->resizeSection(c, m_grid.GetColWidth(c));
}

void GridWidget::RedrawAll() {
  // Cells and headings are drawn on separate viewports, so each needs its own update.
  viewport()->update();
  horizontalHeader()->viewport()->update();
}

void GridWidget::RedrawRow(int nRow) { m_pModel->RowChanged(nRow); }

void GridWidget::ShowCell(int nCol, int nRow) {
  // The heading row -1 and cells beyond the model's counts are ignored.
  if (nRow >= 0 && nRow < m_pModel->rowCount({}) && nCol >= 0 && nCol < m_pModel->columnCount({}))
    scrollTo(m_pModel->index(nRow, nCol));
}

int GridWidget::ClientWidth() const { return viewport()->width(); }

int GridWidget::AverageCharWidth() const {
  // A window with no font of its own draws in the system font, which is bold.
  QFont systemFont = font();
  systemFont.setBold(true);
  return QFontMetrics(systemFont).averageCharWidth();
}

// Only whole rows count: a height of 205 with rows of 20 gives 10. The inner limit prevents a
// division by zero, the outer one reports at least one row.
int GridWidget::VisibleRows() const { return std::max(viewport()->height() / std::max(m_grid.DefRowHeight(), 1), 1); }

void GridWidget::resizeEvent(QResizeEvent* pEvent) {
  QTableView::resizeEvent(pEvent);
  // Sent after the base class has laid out the viewport, so listeners read the new ClientWidth and
  // VisibleRows.
  emit Resized();
}

// The base class is not called, so Qt does not move its own current cell, and the focus must be
// taken here. Another button, or a click beside the cells, only takes the focus.
void GridWidget::mousePressEvent(QMouseEvent* pEvent) {
  setFocus(Qt::MouseFocusReason);
  const QModelIndex index = indexAt(pEvent->position().toPoint());
  if (index.isValid() && pEvent->button() == Qt::LeftButton) m_grid.OnClickCell(index.column(), index.row());
}

// The second press of a double click arrives here and is dropped, so the control sees a single
// click.
void GridWidget::mouseDoubleClickEvent(QMouseEvent* pEvent) { pEvent->accept(); }

void GridWidget::keyPressEvent(QKeyEvent* pEvent) {
  // Shift+Tab arrives as Backtab, which counts as shifted whatever the modifiers say.
  const bool bShift = (pEvent->modifiers() & Qt::ShiftModifier) != 0 || pEvent->key() == Qt::Key_Backtab;
  if (m_grid.OnKeyPressed({GridKeyOf(pEvent->key()), bShift}))
    pEvent->accept();
  else
    pEvent->ignore();
}

// A heading drag is the press and the release put together: the press stores its column, the
// release reports source, target and side to the control. A press beside the headings stores -1,
// so its release is left to Qt. Releasing on the same heading is reported too.
bool GridWidget::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched != horizontalHeader()->viewport()) return QTableView::eventFilter(pWatched, pEvent);
  if (pEvent->type() == QEvent::MouseButtonPress) {
    m_nDragFrom = horizontalHeader()->logicalIndexAt(static_cast<QMouseEvent*>(pEvent)->position().toPoint());
    return true;
  }
  if (pEvent->type() == QEvent::MouseButtonRelease && m_nDragFrom != -1) {
    const QPoint at = static_cast<QMouseEvent*>(pEvent)->position().toPoint();
    int nTo = horizontalHeader()->logicalIndexAt(at);
    bool bBefore = true;
    if (nTo == -1) {
      // Left of the header means before column 0; right of the last heading means before the
      // column count, which is the place after the last column.
      nTo = at.x() < 0 ? 0 : m_grid.GetNumberCols();
    } else {
      // The heading's middle decides the side: for one at 100 with width 60, a drop at 120 is
      // before it and one at 140 after it.
      bBefore = at.x() < horizontalHeader()->sectionViewportPosition(nTo) + horizontalHeader()->sectionSize(nTo) / 2;
    }
    const int nFrom = m_nDragFrom;
    // Cleared before the call, so the drag is already over if the control's answer brings further
    // events.
    m_nDragFrom = -1;
    m_grid.OnHeadingDropped(nFrom, nTo, bBefore);
    return true;
  }
  return QTableView::eventFilter(pWatched, pEvent);
}

}  // namespace editor
