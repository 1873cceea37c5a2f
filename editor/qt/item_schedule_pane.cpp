// The contract item pane.
#include "editor/qt/item_schedule_pane.h"

#include "editor/core/grid_pane_templates.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/main_frame.h"

namespace editor {
namespace {

// Shows the contract item grid in a pane and keeps the status bar's contract total lined up with
// the grid's extension column. OnInitialUpdate makes the grid on first use, gives it the contract
// and attaches it. After that, the grid's callback, update hints and resizes lead to
// RefreshStatusTotal, which finds the contract and the frame through the pane context.
constexpr int kHeadingHeight = 20;
// The status pane is this much narrower than the extension column.
constexpr int kTotalWidthMargin = 6;

}  // namespace

CDV_ItemScheduleGrid::CDV_ItemScheduleGrid(QWidget* pParent)
    : GridPane(PaneClass::ItemScheduleGrid, ItemScheduleTemplate(), pParent) {}

CDV_ItemScheduleGrid::~CDV_ItemScheduleGrid() = default;

void CDV_ItemScheduleGrid::OnInitialUpdate(PaneContext& context) {
  // A later initial update keeps the same grid and just gives it the new contract.
  if (!m_pGrid) {
    m_pGrid = std::make_unique<CItemGrid>(GridColoursFor(context.settings, CurrentSystemColours()),
                                          [this] { RefreshStatusTotal(); });
  }
  SetContext(context);
  m_pGrid->DataSource().SetContract(context.Contract());
  AttachGrid(*m_pGrid);
  m_pGrid->SetSH_Width(0);
  m_pGrid->SetTH_NumberRows(0);  // refused by the kit: the heading keeps its one row
  m_pGrid->SetTH_Height(kHeadingHeight);
  m_pGrid->SetVScrollMode(1);
  m_pGrid->SetHScrollMode(1);
  m_pGrid->AdjustComponentSizes();
  GridPane::OnInitialUpdate(context);
}

void CDV_ItemScheduleGrid::OnUpdate(int nHint) {
  GridPane::OnUpdate(nHint);
  if (nHint == kHintBackgroundChanged && m_pGrid && Context() != nullptr) {
    m_pGrid->DataSource().SetColours(GridColoursFor(Context()->settings, CurrentSystemColours()));
    m_pGrid->RedrawAll();
  }
  RefreshStatusTotal();
}

// The columns are laid out first, because the total's width is measured from one of them.
void CDV_ItemScheduleGrid::OnGridResized(int nWidth, int /*nHeight*/) {
  m_pGrid->SetColumnWidths(nWidth);
  RefreshStatusTotal();
}

void CDV_ItemScheduleGrid::RefreshStatusTotal() {
  const CContract* pContract = Context() != nullptr ? Context()->Contract() : nullptr;
  auto* pFrame = Context() != nullptr ? dynamic_cast<MainFrame*>(Context()->pFrame) : nullptr;
  if (pContract == nullptr || pFrame == nullptr || !m_pGrid) return;
  // A 90 pixel column gives 84. Without a window there is no column to measure, so -1 leaves the
  // total's width alone.
  const int nWidth = m_pGrid->HasWindow() ? m_pGrid->GetColWidth(m_pGrid->PositionOf(kItemColExtension)) - kTotalWidthMargin : -1;
  pFrame->SetStatusTotal(StatusTotalText(*pContract), nWidth);
}

}  // namespace editor
