// The subcontractor summary pane.
#include "editor/qt/summary_pane.h"

#include "contract/records/contract.h"
#include "contract/records/win_meta.h"
#include "editor/core/command_ids.h"
#include "editor/core/pane_metrics.h"
#include "editor/core/pane_templates.h"
#include "editor/qt/apply_background.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/dialog_builder.h"
#include "editor/qt/qt_convert.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QResizeEvent>

#include <array>

namespace editor {
namespace {

// Shows the contract's summary fields and, below them, a block of totals, both in the font of the
// contract's layer. OnInitialUpdate chooses the font, moves the template's fields to make room for
// it, fills them, and then creates, places and fills the totals. The created widgets are kept in
// m_listCreated, which PlaceTotalsBlock goes through again on each resize. Adding a subcontractor
// is passed on to the tree's controller.
constexpr int kPaneFontWeight = 500;

// The extent of the label's text in the font, less its extent in the label's own font.
Growth TextGrowth(const QLabel& label, const QFont& font) {
  // A width of 40 in the label's own font and 52 in the new one gives a growth of 12; a smaller
  // font gives negative values.
  const QSize own = QFontMetrics(label.font()).size(0, label.text());
  const QSize grown = QFontMetrics(font).size(0, label.text());
  return {grown.width() - own.width(), grown.height() - own.height()};
}

QWidget* CreateTotalsControl(QWidget& pane, const TotalsControl& control) {
  if (control.style == TotalsStyle::GroupBox) return new QGroupBox(FromProgramText(control.text), &pane);
  auto* label = new QLabel(FromProgramText(control.text), &pane);
  // Keeps a text that looks like markup from being shown as rich text.
  label->setTextFormat(Qt::PlainText);
  switch (control.style) {
    // Falls through on purpose: the sunken style needs the right alignment as well.
    case TotalsStyle::SunkenRightAligned: label->setFrameStyle(QFrame::Panel | QFrame::Sunken); [[fallthrough]];
    case TotalsStyle::RightAligned: label->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    default: label->setAlignment(Qt::AlignCenter); break;
  }
  return label;
}

}  // namespace

CDV_SubList::CDV_SubList(QWidget* pParent) : CDV(PaneClass::SubList, SummaryPaneTemplate(), pParent) {
  // The marker is never seen, but its geometry still tells where the totals block starts.
  FindControl(*this, kSummaryTotalsMarker)->hide();
}

void CDV_SubList::OnInitialUpdate(PaneContext& context) {
  CDV::OnInitialUpdate(context);
  CContract* pContract = context.Contract();
  const CWinMeta* pLayer = pContract != nullptr ? pContract->GetWinMeta() : nullptr;
  // Without a layer there is no font to use, so the template's look stays and no totals are made.
  if (pLayer == nullptr) return;
  m_fontPane = font();
  // A missing or empty name keeps the pane's own font family, just as a size of 0 or less below
  // keeps its size.
  if (pLayer->pszFontName != nullptr && *pLayer->pszFontName != '\0') {
    m_fontPane.setFamilies({FromRecordText(pLayer->pszFontName)});
  }
  if (pLayer->iFontSize > 0) m_fontPane.setPixelSize(pLayer->iFontSize);
  m_fontPane.setWeight(static_cast<QFont::Weight>(kPaneFontWeight));
  m_fontPane.setStyleStrategy(QFont::PreferQuality);
  // Must run before SetChildFont: the growth is measured against each label's present font and
  // would be 0 once the labels have the new one.
  RelayFields();
  SetChildFont(m_fontPane);
  ShowFieldTexts(SummaryFieldTexts(*pContract));
  const QFontMetrics metrics(m_fontPane);
  m_nLineHeight = metrics.height();
  m_nCharWidth = LayoutCharWidth(metrics.maxWidth(), metrics.averageCharWidth());
  CreateTotalsBlock();
  // QRect's bottom() is the last row inside, hence the 1: a marker at 200 with height 20 has its
  // bottom at 219, and the block starts at 220.
  PlaceTotalsBlock(FindControl(*this, kSummaryTotalsMarker)->geometry().bottom() + 1, sizeHint().width());
  // The totals controls are found by id, so their texts can be set only after CreateTotalsBlock.
  const TotalsTexts totals = UpdateTotals(*pContract);
  qobject_cast<QLabel*>(FindControl(*this, kTotalsPercentage))->setText(FromProgramText(totals.percentage));
  qobject_cast<QLabel*>(FindControl(*this, kTotalsAmount))->setText(FromProgramText(totals.amount));
  FindControl(*this, kTotalsNote)->hide();
  // Once more, so that the texts made above show the background through as well.
  ApplyBackgroundRequest(*this, PaneBackground(context.settings, PaneBase::Form, BackgroundMoment::AfterOwnControls));
}

void CDV_SubList::RelayFields() {
  std::array<Growth, 4> growth;
  const int labels[] = {kSummaryLettingLabel, kSummaryCallOrderLabel, kSummaryContractLabel, kSummaryCountLabel};
  for (std::size_t i = 0; i < growth.size(); ++i) {
    if (const auto* label = qobject_cast<QLabel*>(FindControl(*this, labels[i]))) growth[i] = TextGrowth(*label, m_fontPane);
  }
  // The shifts are differences added to the present geometry: a field at x 80 with a dx of 12
  // moves to 92. Ids without a control are skipped.
  for (const ControlShift& shift : SummaryRelayShifts(growth)) {
    QWidget* control = FindControl(*this, shift.nId);
    if (control == nullptr) continue;
    const QRect now = control->geometry();
    control->setGeometry(now.x() + shift.dx, now.y() + shift.dy, now.width() + shift.dw, now.height() + shift.dh);
  }
}

void CDV_SubList::CreateTotalsBlock() {
  const int nLabelTextWidth = QFontMetrics(m_fontPane).horizontalAdvance(QString::fromLatin1(kTotalsLabelText));
  for (const TotalsControl& control : BuildTotalsBlock(m_nCharWidth, m_nLineHeight, nLabelTextWidth)) {
    QWidget* widget = CreateTotalsControl(*this, control);
    // The id property is what lets FindControl and ControlIdOf treat these widgets like the
    // template's own.
    widget->setProperty(kControlIdProperty, control.nId);
    widget->setGeometry(ToQRect(control.rect));
    widget->setFont(m_fontPane);
    widget->show();
    // The pane owns the widgets as their parent; the list only points to them, in the order of the
    // block.
    m_listCreated.push_back(widget);
  }
}

// A top is given when the block is first placed; a resize passes none, as only the width has
// changed. The minimum width is counted in characters of the pane's font.
void CDV_SubList::PlaceTotalsBlock(std::optional<int> top, int nWidth) {
  // Resizes can come before the block has been created.
  if (m_listCreated.empty()) return;
  std::vector<TotalsControl> block;
  // Style and text are mere fillers here, since only the rectangles are read back. The indexes of
  // both lists match, which the loop below relies on.
  for (QWidget* widget : m_listCreated) block.push_back({ControlIdOf(*widget), TotalsStyle::Centred, "", ToRect(widget->geometry())});
  PositionTotalsBlock(block, top, nWidth, kTotalsMinWidthChars * m_nCharWidth);
  for (std::size_t i = 0; i < block.size(); ++i) {
    m_listCreated[i]->setGeometry(ToQRect(block[i].rect));
    m_listCreated[i]->update();
  }
}

void CDV_SubList::resizeEvent(QResizeEvent* pEvent) {
  CDV::resizeEvent(pEvent);
  PlaceTotalsBlock(std::nullopt, pEvent->size().width());
}

// The command counts as handled even when there is no tree to pass it to. OnUpdateCommand and
// HandlesCommand test for the same id, so a new command has to be added in all three.
bool CDV_SubList::OnCommand(int nId) {
  if (nId != kCmdAddSubcontractor) return CDV::OnCommand(nId);
  if (ContractTree* pTree = TreeView()) pTree->Controller().OnAddSubcontractor();
  return true;
}

bool CDV_SubList::OnUpdateCommand(int nId, CommandState& state) {
  if (nId != kCmdAddSubcontractor) return CDV::OnUpdateCommand(nId, state);
  state.bEnabled = true;
  return true;
}

bool CDV_SubList::HandlesCommand(int nId) const { return nId == kCmdAddSubcontractor || CDV::HandlesCommand(nId); }

}  // namespace editor
