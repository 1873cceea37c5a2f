// The sub-item grid pane.
#include "editor/qt/sub_item_grid_pane.h"

#include "editor/core/grid_pane_templates.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/sub_item_pane.h"

#include <QSplitter>

namespace editor {

// Holds the sub-item grid in the upper half of a splitter and connects it to the editor in the
// lower half. OnInitialUpdate creates the grid, gives it a way to find the editor, attaches it and
// fills it from the contract. Later updates renew its colours, and a resize adjusts its columns.
CDV_SubItemGrid::CDV_SubItemGrid(QWidget* pParent)
    : GridPane(PaneClass::SubItemGrid, SubItemGridTemplate(), pParent) {}

CDV_SubItemGrid::~CDV_SubItemGrid() = default;

// Widget 1 is the lower pane. The result is null when the pane is not in a splitter or another
// kind of pane is below.
SubItemEditor* CDV_SubItemGrid::FindEditor() const {
  auto* pSplitter = qobject_cast<QSplitter*>(parentWidget());
  auto* pPane = pSplitter != nullptr && pSplitter->count() > 1 ? dynamic_cast<CDV_SubItem*>(pSplitter->widget(1)) : nullptr;
  return pPane != nullptr ? pPane->Editor() : nullptr;
}

void CDV_SubItemGrid::OnInitialUpdate(PaneContext& context) {
  // A repeated initial update keeps the existing grid and only sets it up again.
  if (!m_pGrid) m_pGrid = std::make_unique<CSubItemGrid>(GridColoursFor(context.settings, CurrentSystemColours()));
  // The editor is looked up at each use and not stored, since the lower pane makes it in its own
  // initial update.
  m_pGrid->SetEditorLookup([this] { return FindEditor(); });
  AttachGrid(*m_pGrid);
  m_pGrid->SetupGrid(context.Contract(), m_nNodeIndex);
  GridPane::OnInitialUpdate(context);
}

void CDV_SubItemGrid::OnUpdate(int nHint) {
  GridPane::OnUpdate(nHint);
  if (nHint == kHintBackgroundChanged && m_pGrid && Context() != nullptr) {
    m_pGrid->DataSource().SetColours(GridColoursFor(Context()->settings, CurrentSystemColours()));
    m_pGrid->RedrawAll();
  }
}

// The grid must exist by now, as it is used without a check; the splitter position is kept only
// when the context has a place for it.
void CDV_SubItemGrid::OnGridResized(int nWidth, int nHeight) {
  m_pGrid->SetColumnWidths(nWidth);
  if (Context() != nullptr && Context()->pHSplitterPos != nullptr) *Context()->pHSplitterPos = nHeight;
}

}  // namespace editor
