// The screen-layout form pane.
#include "editor/qt/template_form.h"

#include "contract/records/contract.h"
#include "editor/core/cell_types.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/grey_controls.h"
#include "editor/qt/qt_convert.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>

namespace editor {
namespace {

// The pane's widgets are named after their ids, as the dialogs' controls are.
QString CellName(int nColumn) { return QStringLiteral("cell%1").arg(kCellIdBase + nColumn); }

// Return and Enter count as Tab here. eventFilter consumes these keys before the cell sees them,
// so Enter in a multi-line cell moves on instead of breaking the line.
bool IsTabKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:  // Shift is not looked at: the order only runs forward
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: return false;
  }
}

// Tool tips wrap at this width.
constexpr int kMaxTipWidth = 200;

// The tip as shown: a long one as rich text that wraps at the maximum width.
QString TipText(const QString& text) {
  // The width is measured on one line in the tool tip's own font: 200 pixels still stays plain,
  // 201 becomes a table.
  if (QFontMetrics(QToolTip::font()).horizontalAdvance(text) <= kMaxTipWidth) return text;
  // The text is escaped because it lands inside markup, where "<" or "&" would be read as such. It
  // is filled in last, so a "%1" within the text is not taken for a place marker.
  return QStringLiteral("<table width=\"%1\"><tr><td>%2</td></tr></table>").arg(kMaxTipWidth).arg(text.toHtmlEscaped());
}

// A focus change that the window system makes (a message box opening, a list dropping down) is
// not the user leaving the cell.
bool LeavesCell(const QFocusEvent& event) {
  return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

}  // namespace

CDV_Template::CDV_Template(PaneClass paneClass, QWidget* pParent) : CDV2(paneClass, pParent) {}

// The members go before the base class deletes its child widgets, so the cells are destroyed here,
// while m_pForm and m_cellWidgets still exist.
CDV_Template::~CDV_Template() { DestroyCells(); }

// The order matters: the form lets go of its controls first, and each widget loses this filter
// before it is deleted, so a focus-out caused by the deletion no longer runs the cell's checks.
// The labels are not in the map and stay with Content().
void CDV_Template::DestroyCells() {
  if (m_pForm) m_pForm->DetachControls();
  for (QWidget* pWidget : std::as_const(m_cellWidgets)) {
    pWidget->removeEventFilter(this);
    if (auto* pCombo = qobject_cast<QComboBox*>(pWidget); pCombo != nullptr && pCombo->lineEdit() != nullptr) {
      pCombo->lineEdit()->removeEventFilter(this);
    }
    delete pWidget;
  }
  m_cellWidgets.clear();
}

// Called from OnInitialUpdate, so m_nNodeIndex and m_nNodeKind must already name the pane's node
// by then.
std::unique_ptr<ScreenForm> CDV_Template::CreateForm(const FormContext& context) {
  return std::make_unique<ScreenForm>(context, m_nNodeIndex, m_nNodeKind);
}

std::unique_ptr<ScreenForm> CDV_Misc::CreateForm(const FormContext& context) {
  return std::make_unique<MiscForm>(context, m_nNodeIndex, m_nNodeKind);
}

// Returns null without a context, a contract or a second layer; CreateFormFont then falls back to
// the base's font. The contract keeps ownership of the layer.
const CWinMeta* CDV_Misc::FontLayer() const {
  const CContract* pContract = Context() != nullptr ? Context()->Contract() : nullptr;
  return pContract != nullptr ? pContract->m_pWinMeta2.get() : nullptr;
}

// A font that is already filled goes to the base as well, so the layer's face and size apply just
// to the first creation. nWeight is cast, not converted, and must already be on QFont's scale.
void CDV_Template::CreateFormFont(std::optional<QFont>& font, int nSizeAdd, int nWeight) {
  const CWinMeta* pLayer = FontLayer();
  if (pLayer == nullptr || font) {
    CDV2::CreateFormFont(font, nSizeAdd, nWeight);
    return;
  }
  QFont created(FromRecordText(pLayer->pszFontName));
  created.setStyleHint(QFont::SansSerif);
  // Qt rejects pixel sizes below 1: a layer size of 2 with an add of -4 would give -2 and is
  // raised to 1.
  created.setPixelSize(std::max(pLayer->iFontSize + nSizeAdd, 1));
  created.setWeight(static_cast<QFont::Weight>(nWeight));
  font = created;
}

// The base runs first because the layout needs m_fontForm and the pane's measures. Fitting the
// content before the early returns lets it cover the visible area even when no cells follow.
void CDV_Template::OnInitialUpdate(PaneContext& context) {
  CDV2::OnInitialUpdate(context);
  FitContent();
  CContract* pContract = context.Contract();
  if (pContract == nullptr) return;
  const FormContext form{pContract, context.pUi, this, context.pDocument->NameColumn(), context.settings.bWarnRef,
                         context.bDebug};
  m_pForm = CreateForm(form);
  // The form object is kept in this case, but no labels or cells are made for it.
  if (m_pForm->GetLayout() == nullptr) return;
  LayOutCells();
}

void CDV_Template::LayOutCells() {
  const QFontMetrics fontMetrics(*m_fontForm);
  const FormMetrics metrics{m_nRowPitch, m_nLineHeight, m_nCharWidth, m_nBorderX, m_nBorderY, m_nGap};
  // The form has no font of its own, so it measures text through this callback, with the same
  // conversion and font the labels use.
  const FormLayout layout = m_pForm->LayOut(metrics, [&fontMetrics](std::string_view text) {
    return fontMetrics.horizontalAdvance(FromRecordText(std::string(text).c_str()));
  });
  m_rcLayout = layout.layoutBounds;
  // Labels come before cells because later siblings stack on top: an unclipped label that runs too
  // far goes under the cell, not over it.
  AddLabels(layout);
  for (const CellPlacement& cell : layout.cells) {
    QWidget* pWidget = CreateCellControl(cell);
    m_cellWidgets.insert(cell.nColumn, pWidget);
    m_pForm->AttachControl(cell.nColumn, dynamic_cast<CellControl*>(pWidget));
  }
  m_scrollSize = QSize(layout.nScrollWidth, layout.nScrollHeight);
  FitContent();
}

// Takes the larger value in each direction: a 800x300 layout in a 600x500 viewport gives 800x500.
// Before the layout m_scrollSize is invalid (-1x-1), so the viewport's size wins.
void CDV_Template::FitContent() { SetContentSize(m_scrollSize.expandedTo(viewport()->size())); }

void CDV_Template::resizeEvent(QResizeEvent* pEvent) {
  CDV2::resizeEvent(pEvent);
  FitContent();
}

void CDV_Template::AddLabels(const FormLayout& layout) {
  QPalette palette;
  palette.setColor(QPalette::WindowText, ToQColor(m_crText));
  const QFontMetrics fontMetrics(*m_fontForm);
  for (const LabelRun& run : LayOutLabels(*m_pForm->GetLayout(), layout, FormMetrics{m_nRowPitch, m_nLineHeight,
                                                                                        m_nCharWidth, m_nBorderX,
                                                                                        m_nBorderY, m_nGap})) {
    auto* label = new QLabel(FromRecordText(run.text.c_str()), Content());
    // Without this QLabel guesses the format, and record text that looks like markup would be
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(*m_fontForm);
    label->setPalette(palette);
    // Drawn unclipped: as wide as its text.
    label->setGeometry(run.rect.left, run.rect.top, fontMetrics.horizontalAdvance(label->text()) + 1, run.rect.Height());
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->show();
  }
}

QWidget* CDV_Template::CreateCellControl(const CellPlacement& cell) {
  // GetAt's result is dereferenced unchecked, so the placement must name an existing column of the
  // form's layout.
  const CFieldInfo& column = *m_pForm->GetLayout()->m_Columns.GetAt(cell.nColumn);
  QWidget* pWidget = nullptr;
  switch (cell.nType) {
    case kCellText:
      if (cell.bMultiLine) {
        pWidget = new CGreyMultiEdit(kMultiLineTextLimit, Content());
      } else {
        pWidget = new CGreyEdit(kSingleLineTextLimit, Qt::AlignLeft, Content());
      }
      break;
    case kCellNumber:
    case kCellMoney: pWidget = new CGreyEdit(kSingleLineTextLimit, Qt::AlignRight, Content()); break;
    case kCellDate: pWidget = new CGreyEdit(kSingleLineTextLimit, Qt::AlignLeft, Content()); break;
    case kCellBool:
    case kCellList: pWidget = new CGreyComboBox(false, Content()); break;
    case kCellEdList: pWidget = new CGreyComboBox(true, Content()); break;
    // Label cells and types without a case of their own end up here.
    default: pWidget = new CCellLabel(column.iFirstColumn, Content()); break;
  }
  pWidget->setObjectName(CellName(cell.nColumn));
  pWidget->setFont(*m_fontForm);
  pWidget->setGeometry(ToQRect(cell.rect));
  pWidget->setToolTip(TipText(FromRecordText(m_pForm->ToolTipText(cell.nColumn).c_str())));
  pWidget->installEventFilter(this);
  if (auto* pCombo = qobject_cast<QComboBox*>(pWidget)) {
    // In an editable combo the typing focus sits in its inner line edit, so the filter has to
    // watch that widget too.
    if (pCombo->lineEdit() != nullptr) pCombo->lineEdit()->installEventFilter(this);
    const int nColumn = cell.nColumn;
    // activated fires for the user's choice, not for a selection set by code. The column is
    // captured by value because the placement belongs to a layout that is gone once LayOutCells
    // returns.
    connect(pCombo, &QComboBox::activated, this, [this, nColumn] {
      if (m_pForm) m_pForm->OnCellSelChange(nColumn);
    });
  }
  if (cell.nType == kCellLabel) pWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
  pWidget->show();
  return pWidget;
}

QWidget* CDV_Template::CellWidget(int nColumn) const { return m_cellWidgets.value(nColumn, nullptr); }

// Climbs from the widget towards Content(), looking each ancestor up in the map. A combo's inner
// line edit is not in the map, but its parent combo is, so it yields the combo's column. A null
// widget gives -1.
int CDV_Template::ColumnOf(const QWidget* pWidget) const {
  for (const QWidget* pAt = pWidget; pAt != nullptr && pAt != Content(); pAt = pAt->parentWidget()) {
    for (auto it = m_cellWidgets.cbegin(); it != m_cellWidgets.cend(); ++it) {
      if (it.value() == pAt) return it.key();
    }
  }
  return -1;
}

// Tab keys are consumed, while focus events are checked and then passed on so the widget still
// handles them. The event type is tested before each cast, because the cast holds for that type
// alone.
bool CDV_Template::eventFilter(QObject* pWatched, QEvent* pEvent) {
  const bool bTab = pEvent->type() == QEvent::KeyPress && IsTabKey(*static_cast<QKeyEvent*>(pEvent));
  const bool bLeaving = pEvent->type() == QEvent::FocusOut && LeavesCell(*static_cast<QFocusEvent*>(pEvent));
  const int nColumn = m_pForm && (bTab || bLeaving) ? ColumnOf(qobject_cast<QWidget*>(pWatched)) : -1;
  if (nColumn >= 0 && bTab) {
    TabFrom(nColumn);
    return true;
  }
  // Focus moving between a list and its own edit part stays in the cell.
  if (nColumn >= 0 && bLeaving && ColumnOf(QApplication::focusWidget()) != nColumn) m_pForm->OnCellKillFocus(nColumn);
  return CDV2::eventFilter(pWatched, pEvent);
}

// Does not commit the old cell itself: setFocus sends that cell a focus-out, which eventFilter
// turns into OnCellKillFocus. Without a target widget the focus stays, yet the key is still
// consumed.
void CDV_Template::TabFrom(int nColumn) {
  const int nTarget = m_pForm->NextTabColumn(nColumn);
  QWidget* pTarget = CellWidget(nTarget);
  if (pTarget == nullptr) return;
  pTarget->setFocus(Qt::TabFocusReason);
  if (auto* pEdit = qobject_cast<QLineEdit*>(pTarget)) pEdit->selectAll();
  if (auto* pText = qobject_cast<QPlainTextEdit*>(pTarget)) pText->selectAll();
  ensureWidgetVisible(pTarget);
}

// True when no cell has the focus or there is no form, as nothing is pending then; otherwise the
// result of the cell's own check.
bool CDV_Template::CommitEdit() {
  const int nColumn = ColumnOf(QApplication::focusWidget());
  return nColumn < 0 || !m_pForm || m_pForm->OnCellKillFocus(nColumn);
}

void CDV_Template::RedrawTree() {
  ContractTree* pTree = TreeView();
  if (pTree == nullptr) return;
  pTree->Controller().Nodes().NotifyChanged();
  // repaint() draws at once, where update() would wait for the event loop.
  pTree->viewport()->repaint();
}

// The strings are copied into the queued call, but pUi is a bare pointer and must outlive it.
// Without a context the message is dropped.
void CDV_Template::PostMessage(const std::string& strText, const std::string& strCaption, MessageIcon icon) {
  UiServices* pUi = Context() != nullptr ? Context()->pUi : nullptr;
  if (pUi == nullptr) return;
  // Shown once the focus change has finished, even when this pane has gone by then.
  QMetaObject::invokeMethod(qApp, [pUi, strText, strCaption, icon] { pUi->ShowMessage(strText, strCaption, icon); },
                            Qt::QueuedConnection);
}

void CDV_Template::RepaintForm() { Content()->update(); }

void CDV_Template::SetUsesSubItems(int nRow, bool bUse) {
  ContractTree* pTree = TreeView();
  if (pTree == nullptr) return;
  // The controller takes the flag first and the row second, the reverse of this method. Both
  // orders compile, since bool and int convert silently.
  pTree->Controller().SetUsesSubItems(bUse, nRow);
  pTree->Controller().RefreshItemNodes(nRow);
}

}  // namespace editor
