// The main window.
#include "editor/qt/main_frame.h"

#include "editor/core/command_ids.h"
#include "editor/core/command_rules.h"
#include "editor/core/frame_texts.h"
#include "editor/core/install_dir.h"
#include "editor/qt/command_actions.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/data_pane.h"
#include "editor/qt/loading_notice.h"
#include "editor/qt/pane_host.h"
#include "editor/qt/qt_convert.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

namespace editor {
namespace {

// The pane that keeps the total clear of the sizing corner while the window is maximised.
constexpr int kCornerPaneWidth = 10;
// A pane's height when the splitter is first made; the window's layout then sizes it.
constexpr int kInitialPaneHeight = 100;

}  // namespace

// The order matters: CreateClient hands the actions to the tree, so they are made first, and the
// status bar exists before any pane can write a total to it. No session is set yet, so the first
// title is the one for no contract.
MainFrame::MainFrame(AppSettings& settings, const AppProfile& profile, const CommandRouter& router, UiServices& ui,
                     bool bDebug)
    : m_settings(settings), m_nTotalWidth(kDefaultTotalWidth) {
  setObjectName("mainFrame");
  m_pActions = new CommandActions(*this, router, ui);
  CreateStatusBar();
  CreateClient(profile, ui, bDebug);
  setAcceptDrops(true);
  UpdateFrameTitle();
}

MainFrame::~MainFrame() = default;

void MainFrame::CreateStatusBar() {
  auto* label = new QLabel("Contract Total:", this);
  label->setObjectName("totalLabel");
  m_pTotalPane = new QLabel(this);
  m_pTotalPane->setObjectName("totalPane");
  m_pTotalPane->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_pCornerPane = new QWidget(this);
  m_pCornerPane->setFixedWidth(kCornerPaneWidth);
  statusBar()->addPermanentWidget(label);
  statusBar()->addPermanentWidget(m_pTotalPane);
  statusBar()->addPermanentWidget(m_pCornerPane);
  // Needs the total pane made above. It also sets m_nTotalWidth, which SetStatusPanes then applies
  // again.
  SetStatusTotal(kNoContractTotal, kDefaultTotalWidth);
  SetStatusPanes(false);
}

// Builds the tree and the pane host inside the splitter and fills in the pane context before node
// selections are connected, so a pane made by a selection finds its services and frame there.
void MainFrame::CreateClient(const AppProfile& profile, UiServices& ui, bool bDebug) {
  m_pSplitter = new QSplitter(Qt::Horizontal, this);
  m_pSplitter->setObjectName(kMainSplitterName);
  m_pTree = new ContractTree(m_settings, ui, bDebug, m_pSplitter);
  m_pTree->SetCommandActions(m_pActions);
  m_pPanes = new PaneHost(m_settings, m_pSplitter);
  m_pPanes->Context().pUi = &ui;
  m_pPanes->Context().pFrame = this;
  m_pPanes->Context().bDebug = bDebug;
  m_pPanes->Context().pHSplitterPos = &m_settings.nHSplitterPos;
  // Extra width goes to the data pane when the window grows; the tree keeps its own.
  m_pSplitter->setStretchFactor(0, 0);
  m_pSplitter->setStretchFactor(1, 1);
  const int nTreeWidth = ReadSplitterPos(profile, m_settings.placement.width);
  // With a window width of 800 and a tree width of 200 the sizes are 200 and 600. A tree width of
  // 750 would leave 50, so the right side gets 100 instead.
  m_pSplitter->setSizes({nTreeWidth, std::max(m_settings.placement.width - nTreeWidth, kInitialPaneHeight)});
  setCentralWidget(m_pSplitter);
  // Selecting a tree node swaps the data pane for the class that fits the node's kind. The actions
  // are updated afterwards, so their states are worked out with the new pane in place.
  connect(m_pTree, &ContractTree::NodeSelected, this, [this](int nKind, int nValue) {
    m_pPanes->ReplacePane(PaneClassForKind(nKind), nValue, nKind);
    m_pActions->UpdateAll();
  });
  m_pTree->setFocus();
  RegisterInstallDir();
}

// Keeps the pane context's document in step with the session; a null session clears both. Call it
// before InitialUpdate, which otherwise gives the tree a null contract.
void MainFrame::SetSession(EditorSession* pSession) {
  m_pSession = pSession;
  m_pPanes->Context().pDocument = pSession != nullptr ? &pSession->Document() : nullptr;
}

void MainFrame::SetStatusTotal(const std::string& strText, int nWidth) {
  // The stored text keeps its tabs for TotalText, while the label gets the bare text and relies on
  // its own alignment.
  m_strTotal = "\t\t" + strText;
  // The two tabs right-align the text in the pane.
  m_pTotalPane->setText(FromProgramText(strText));
  // Changing just the text, as ShowContractTotal does, leaves the last width in force.
  if (nWidth != kKeepTotalWidth) {
    m_nTotalWidth = TotalPaneWidth(nWidth);
    m_pTotalPane->setFixedWidth(m_nTotalWidth);
  }
}

void MainFrame::SetStatusPanes(bool bMaximised) {
  m_pTotalPane->setFixedWidth(m_nTotalWidth);
  m_pCornerPane->setVisible(bMaximised);
}

// Without a session the title is built from no contract and an empty path.
void MainFrame::UpdateFrameTitle() {
  const bool bHasContract = m_pSession != nullptr && m_pSession->Document().HasContract();
  const std::string path = m_pSession != nullptr ? m_pSession->Document().PathName() : std::string();
  setWindowTitle(FromProgramText(FrameTitle(bHasContract, path)));
}

// Showing twice keeps the one notice. m_pLoading is a QPointer, so it turns null when the notice
// is deleted: hiding twice does no harm, and a later show makes a new one.
void MainFrame::ShowLoading(bool bShow) {
  if (bShow && !m_pLoading) {
    m_pLoading = new LoadingNotice(this);
  } else if (!bShow) {
    delete m_pLoading;
  }
}

void MainFrame::DocumentChanged() {
  UpdateFrameTitle();
  if (m_pSession != nullptr) m_pActions->SetRecentFiles(m_pSession->RecentFileList().Entries());
  m_pActions->UpdateAll();
}

void MainFrame::ClearViews() { m_pTree->Controller().ClearTree(); }

void MainFrame::DestroyParkedPane() { m_pPanes->DestroyParkedPane(); }

void MainFrame::InitialUpdate() {
  m_pTree->OnInitialUpdate(m_pSession != nullptr ? m_pSession->Document().Contract() : nullptr);
}

// Switches between two places, so the next and previous pane commands do the same. Focus anywhere
// outside the tree goes to the tree; from the tree it goes to the current pane, or stays put if
// there is none.
void MainFrame::FocusOtherPane() {
  if (!m_pTree->hasFocus()) {
    m_pTree->setFocus();
  } else if (DataPane* pane = m_pPanes->CurrentPane()) {
    pane->Widget().setFocus();
  }
}

// Lists the same ids that OnCommand acts on; a new command has to be added to both.
bool MainFrame::HandlesCommand(int nId) const {
  switch (nId) {
    case kCmdViewToolbar:
    case kCmdViewStatusBar:
    case kCmdNextPane:
    case kCmdPrevPane:
    case kCmdAppExit:
      return true;
    default:
      return false;
  }
}

bool MainFrame::OnCommand(int nId) {
  switch (nId) {
    case kCmdViewToolbar: m_pActions->ToolBar()->setVisible(!m_pActions->ToolBar()->isVisible()); return true;
    case kCmdViewStatusBar: statusBar()->setVisible(!statusBar()->isVisible()); return true;
    case kCmdNextPane:
    case kCmdPrevPane: FocusOtherPane(); return true;
    case kCmdAppExit: close(); return true;
    default: return false;
  }
}

bool MainFrame::OnUpdateCommand(int nId, CommandState& state) {
  switch (nId) {
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // main window is not yet shown, and the check mark would be missing.
    case kCmdViewToolbar: state.bChecked = !m_pActions->ToolBar()->isHidden(); return true;
    case kCmdViewStatusBar: state.bChecked = !statusBar()->isHidden(); return true;
    default: return FrameUpdatesCommand(nId, state);
  }
}

void MainFrame::closeEvent(QCloseEvent* pEvent) {
  // The save question comes first: if SaveModified returns false the window stays open and no
  // settings are written.
  if (m_pSession != nullptr && !m_pSession->SaveModified()) {
    pEvent->ignore();
    return;
  }
  if (m_saveSettings) {
    // For a maximised window this is the rectangle it returns to, so the saved size is the normal
    // one and the maximised state is saved beside it.
    const QRect normal = normalGeometry();
    m_saveSettings({{normal.x(), normal.y(), normal.width(), normal.height()},
                    isMaximized(),
                    m_pSplitter->sizes().value(0)});
  }
  pEvent->accept();
}

void MainFrame::changeEvent(QEvent* pEvent) {
  QMainWindow::changeEvent(pEvent);
  if (pEvent->type() != QEvent::WindowStateChange) return;
  const bool bMaximised = isMaximized();
  // Other state changes arrive here too. Going from normal to minimised has both flags false and
  // leaves the panes alone; entering or leaving the maximised state shows or hides the corner
  // pane.
  if (bMaximised || m_bMaximized) SetStatusPanes(bMaximised);
  m_bMaximized = bMaximised;
}

// Takes any drag that carries URLs; whether they are local files is checked on the drop.
void MainFrame::dragEnterEvent(QDragEnterEvent* pEvent) {
  if (pEvent->mimeData()->hasUrls()) pEvent->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* pEvent) {
  if (m_pSession == nullptr) return;
  const QList<QUrl> urls = pEvent->mimeData()->urls();
  // Local files are opened one after another in the order of the drop, and other URLs are passed
  // over.
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) m_pSession->OpenContract(url.toLocalFile().toStdString());
  }
  pEvent->acceptProposedAction();
}

}  // namespace editor
