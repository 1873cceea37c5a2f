// The template section pane.
#include "editor/qt/section_pane.h"

#include "contract/records/contract.h"
#include "contract/records/plate.h"
#include "editor/core/pane_geometry.h"
#include "editor/core/pane_templates.h"
#include "editor/core/section_actions.h"
#include "editor/core/section_text.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/dialog_builder.h"
#include "editor/qt/qt_convert.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextDocument>

namespace editor {
namespace {

// The field's text as record bytes. The document's raw text keeps every character as it was
// shown (plain text would turn no-break spaces into blanks); its paragraph ends are line feeds.
std::string RecordTextOf(const QPlainTextEdit& edit) {
  QString text = edit.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return ToRecordText(text);
}

}  // namespace

// Shows one template section of the contract and passes the edited text to the two change actions.
// OnInitialUpdate takes the section name from the tree's selection, looks up its plate and fills
// the fields. Each button then collects the current state through EditedSection and hands it to
// ChangeProposal or ChangeConfig. The text field's key presses pass through eventFilter first, and
// resizeEvent lays out the four controls again.
CDV_DataTemplate::CDV_DataTemplate(QWidget* pParent) : CDV(PaneClass::DataTemplate, SectionPaneTemplate(), pParent) {
  if (auto* name = qobject_cast<QLineEdit*>(FindControl(*this, kSectionNameId))) name->setReadOnly(true);
  // The fixed-pitch form font is for the section; the buttons' captions would not fit in it.
  for (int nId : {kChangeProposalId, kChangeConfigId}) FindControl(*this, nId)->setFont(QApplication::font());
  m_pText = qobject_cast<QPlainTextEdit*>(FindControl(*this, kSectionTextId));
  // Lets eventFilter see Enter before the text field inserts a line for it.
  m_pText->installEventFilter(this);
  connect(qobject_cast<QPushButton*>(FindControl(*this, kChangeProposalId)), &QPushButton::clicked, this,
          &CDV_DataTemplate::OnChangeProposal);
  connect(qobject_cast<QPushButton*>(FindControl(*this, kChangeConfigId)), &QPushButton::clicked, this,
          &CDV_DataTemplate::OnChangeCfg);
}

// The base class's update runs first. Without a contract the fields are left alone; with a name
// that has no plate, the name is shown but the text is not filled.
void CDV_DataTemplate::OnInitialUpdate(PaneContext& context) {
  CDV::OnInitialUpdate(context);
  const CContract* pContract = context.Contract();
  if (pContract == nullptr) return;
  ContractTree* pTree = TreeView();
  const TreeNode* pNode = pTree != nullptr ? pTree->Controller().Selected() : nullptr;
  // When another kind of node is selected, or none, the section name keeps its earlier value.
  if (pNode != nullptr && pNode->nKind == kNodeTemplateSection) m_strSection = pNode->strText;
  qobject_cast<QLineEdit*>(FindControl(*this, kSectionNameId))->setText(FromRecordText(m_strSection.c_str()));
  const CPlate* pPlate = pContract->FindPlate(m_strSection.c_str());
  if (pPlate == nullptr) return;
  const SectionDisplay display = SectionDisplayText(pPlate->pszText);
  // Kept for EditedSection: when the stored text was cut for display, the field holds only a part
  // of it, and the actions have to know that.
  m_bCutForDisplay = display.bCut;
  m_pText->setPlainText(FromRecordText(display.text.c_str()));
}

SectionEdit CDV_DataTemplate::EditedSection() const { return {m_strSection, RecordTextOf(*m_pText), m_bCutForDisplay}; }

// The frame hears of a change only when ChangeProposal returned true. Without a context or UI
// services the click does nothing.
void CDV_DataTemplate::OnChangeProposal() {
  PaneContext* pContext = Context();
  if (pContext == nullptr || pContext->pUi == nullptr) return;
  if (ChangeProposal(*pContext->pUi, pContext->Contract(), EditedSection()) && pContext->pFrame != nullptr) {
    pContext->pFrame->DocumentChanged();
  }
}

// Works on the configuration file at the context's path, not on the document, so DocumentChanged
// is not called here.
void CDV_DataTemplate::OnChangeCfg() {
  PaneContext* pContext = Context();
  if (pContext == nullptr || pContext->pUi == nullptr) return;
  ChangeConfig(*pContext->pUi, pContext->Contract(), EditedSection(), pContext->strConfigPath);
}

// Returning true ends the key press here, so a plain Return or keypad Enter never reaches the text
// field. All other events go on to the base class.
bool CDV_DataTemplate::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pText && pEvent->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(pEvent);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Ctrl+Enter is swallowed too, so the line break has to be inserted by hand. The modifier is
      // tested as a bit, so Ctrl+Shift+Enter also counts.
      if (key->modifiers() & Qt::ControlModifier) m_pText->insertPlainText(QStringLiteral("\n"));
      return true;
    }
  }
  return CDV::eventFilter(pWatched, pEvent);
}

void CDV_DataTemplate::resizeEvent(QResizeEvent* pEvent) {
  CDV::resizeEvent(pEvent);
  QWidget* name = FindControl(*this, kSectionNameId);
  QWidget* proposal = FindControl(*this, kChangeProposalId);
  QWidget* config = FindControl(*this, kChangeConfigId);
  // The layout starts from where the controls stand now and from the new pane size. All four
  // rectangles are read before the first control is moved.
  const TemplatePaneRects placed = TemplatePaneLayout(
      {ToRect(name->geometry()), ToRect(m_pText->geometry()), ToRect(proposal->geometry()), ToRect(config->geometry())},
      pEvent->size().width(), pEvent->size().height());
  name->setGeometry(ToQRect(placed.name));
  m_pText->setGeometry(ToQRect(placed.text));
  proposal->setGeometry(ToQRect(placed.proposal));
  config->setGeometry(ToQRect(placed.config));
}

}  // namespace editor
