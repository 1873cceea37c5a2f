// Opening, saving, checking and closing the document.
#include "editor/core/editor_session.h"

#include "contract/checks/contract_check.h"
#include "contract/checks/error_list.h"
#include "contract/confile/con_status.h"
#include "contract/helpers/path_parts.h"
#include "contract/lists/contract_path.h"
#include "contract/lists/library_archive.h"
#include "editor/core/frame_texts.h"
#include "editor/core/guarded_step.h"
#include "editor/core/library_members.h"
#include "editor/core/list_cells.h"

#include <ctime>
#include <filesystem>

namespace editor {
namespace {

// Drives the document through opening, saving, checking and closing, and keeps the frame, views
// and recent files in step with it. Public entry points first commit the edit still pending in a
// control, so that the modified test and the saved file include it; the private save steps rely on
// this having been done. Questions and messages go through the UI services, and loading and
// writing run inside a guarded step. Views are cleared before the contract they show is deleted.
std::string FileNameOf(const std::string& strPath) {
  const std::string name = GetPathParts(strPath.c_str(), kPathName | kPathExtension);
  return !name.empty() ? name : strPath;
}

// Shows the wait cursor for as long as it lives.
class WaitCursor {
 public:
  explicit WaitCursor(UiServices& ui) : m_ui(ui) { m_ui.SetWaitCursor(true); }
  ~WaitCursor() { m_ui.SetWaitCursor(false); }
  // Copying is ruled out because each copy's destructor would switch the cursor back.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  UiServices& m_ui;
};

}  // namespace

// The session keeps references to what it is given, so all of these must outlive it. The current
// time seeds the document's remark identifiers.
EditorSession::EditorSession(UiServices& ui, FrameSink& frame, DocumentViews& views, RecentFiles& recentFiles,
                             const AppSettings& settings)
    : m_ui(ui),
      m_frame(frame),
      m_views(views),
      m_recentFiles(recentFiles),
      m_settings(settings),
      m_document(static_cast<std::uint32_t>(std::time(nullptr))) {}

// No registered edit counts as success; otherwise a refusal by the control stops the caller's
// operation.
bool EditorSession::CommitPendingEdit() { return m_pPendingEdit == nullptr || m_pPendingEdit->CommitPendingEdit(); }

bool EditorSession::ReportStatus(int nStatus, const char* pszCaption) {
  if (nStatus == kConOk) return true;
  m_ui.ShowMessage(ConErrorText(nStatus, false), pszCaption, MessageIcon::Exclamation);
  return false;
}

// Yields the extracted file's path, or nothing if the user chooses no member, declines to replace
// an existing file, or extraction fails. Only the last case shows a message.
std::optional<std::string> EditorSession::ExtractChosenMember(const std::string& strLibrary) {
  const auto member =
      m_ui.ChooseLibraryMember(kLibraryMemberTitle, ListLibraryMembers(strLibrary, kLibraryMemberPattern));
  if (!member || member->empty()) return std::nullopt;
  const std::string target = LibraryMemberPath(strLibrary, *member);
  if (std::filesystem::exists(target) &&
      m_ui.AskQuestion("The File " + target + " already exists.\nDo you want to replace it?",
                       QuestionButtons::YesNo, "", MessageIcon::Question) != Answer::Yes) {
    return std::nullopt;
  }
  const int nStatus = ExtractLibraryMember(strLibrary, *member);
  if (nStatus != kLibraryOk) {
    m_ui.ShowMessage(ExtractErrorText(nStatus), kExtractErrorCaption, MessageIcon::Exclamation);
    return std::nullopt;
  }
  return target;
}

// True means the open may go on: nothing was modified, the changes were saved, or the user gave
// them up. A failed or cancelled save returns false and so keeps the old contract.
bool EditorSession::SaveBeforeOpen() {
  if (!m_document.IsModified()) return true;
  const std::string question =
      "The File " + m_document.PathName() + " has changed.\nDo you want to save the changes?";
  switch (m_ui.AskQuestion(question, QuestionButtons::YesNo, "", MessageIcon::Question)) {
    case Answer::Yes: return SaveCommitted();
    case Answer::No: return true;
    case Answer::Cancel: return false;
  }
  return false;
}

bool EditorSession::LoadContract(const std::string& strPath) {
  if (!ReportStatus(m_document.Read(strPath), kOpenErrorCaption)) return false;
  CContract& contract = *m_document.Contract();
  m_frame.ShowContractTotal(ContractTotalText(contract));
  m_views.DestroyParkedPane();
  for (int nColumn : kListKeyColumns) {
    const std::string error = FillListCells(contract, nColumn);
    // The lists are filled whatever the setting; it only silences the message, and an error here
    // doesn't stop the load.
    if (!error.empty() && m_settings.bWarnRef) m_ui.ShowMessage(error, "", MessageIcon::None);
  }
  // The path is taken over only after a successful read, and before InitialUpdate so that the
  // views already find the new name.
  m_document.SetPathName(strPath);
  m_recentFiles.Add(strPath);
  m_views.InitialUpdate();
  CheckContract(&contract, true);
  return true;
}

OpenResult EditorSession::OpenContract(const std::string& strOpened) {
  if (!CommitPendingEdit()) return OpenResult::Stopped;
  std::string strPath = strOpened;
  if (IsLibraryPath(strOpened)) {
    const auto member = ExtractChosenMember(strOpened);
    if (!member) return OpenResult::Stopped;
    strPath = *member;
  }
  const WaitCursor waitCursor(m_ui);
  // A usable path is shorter than kContractPathSize. The test comes before the save question and
  // the deletion, so a path that is too long leaves the open contract untouched.
  if (strPath.size() >= kContractPathSize) {
    m_ui.ShowMessage(kPathTooLongText, kOpenErrorCaption, MessageIcon::Exclamation);
    return OpenResult::Stopped;
  }
  if (!SaveBeforeOpen()) return OpenResult::Stopped;
  if (m_document.HasContract()) {
    m_views.ClearViews();
    m_document.DeleteContents();
  }
  m_frame.ShowLoading(true);
  const bool bLoaded = RunGuarded(m_ui, [&] { return LoadContract(strPath); });
  // LoadContract itself returns false only when the read failed, which leaves the document empty.
  // A contract still present here means the guarded step ended early, so the half-loaded one is
  // removed.
  if (!bLoaded && m_document.HasContract()) {
    m_views.ClearViews();
    m_document.DeleteContents();
  }
  // Reached after success and failure alike, so the loading display is switched off in both cases.
  m_frame.ShowLoading(false);
  m_frame.DocumentChanged();
  return bLoaded ? OpenResult::Opened : OpenResult::Unreadable;
}

void EditorSession::OpenWithDialog() {
  if (!CommitPendingEdit()) return;
  if (const auto path = m_ui.ChooseOpenFile(kOpenTitle, kOpenFilter)) OpenContract(*path);
}

// The pending edit is committed before the modified test because it may be the only change. False
// tells the caller not to go on, whether through a refused edit, a cancelled question or a save
// that didn't succeed.
bool EditorSession::SaveModified() {
  if (!CommitPendingEdit()) return false;
  if (!m_document.IsModified()) return true;
  const std::string question = "Save changes to " + FileNameOf(m_document.PathName()) + "?";
  switch (m_ui.AskQuestion(question, QuestionButtons::YesNoCancel, "", MessageIcon::Question)) {
    case Answer::Yes: return SaveCommitted();
    case Answer::No: return true;
    case Answer::Cancel: return false;
  }
  return false;
}

void EditorSession::NewDocument() {
  if (!SaveModified()) return;
  m_views.ClearViews();
  m_document.Clear();
  m_frame.ShowContractTotal(kNoContractTotal);
  m_frame.DocumentChanged();
}

bool EditorSession::Save() { return CommitPendingEdit() && SaveCommitted(); }

bool EditorSession::SaveAs() { return CommitPendingEdit() && SaveAsCommitted(); }

// A document without a path name has nowhere to be written yet, so the user is asked for one.
bool EditorSession::SaveCommitted() {
  if (m_document.PathName().empty()) return SaveAsCommitted();
  return WriteReported(m_document.PathName());
}

bool EditorSession::SaveAsCommitted() {
  if (!m_document.HasContract()) return false;
  const auto path = m_ui.ChooseSaveFile({"", kContractFilter, FileNameOf(m_document.PathName()), ""});
  // Recent files and the frame change only once the file is written; the document has taken over
  // the new path by then, inside Write.
  if (!path || !WriteReported(*path)) return false;
  m_recentFiles.Add(*path);
  m_frame.DocumentChanged();
  return true;
}

bool EditorSession::WriteReported(const std::string& strPath) {
  return RunGuarded(m_ui, [&] { return ReportStatus(m_document.Write(strPath), ""); });
}

void EditorSession::RunCheck(bool bShowComplete) {
  CContract* pContract = m_document.Contract();
  if (pContract == nullptr) return;
  // The check comes first because the error list read below holds its findings.
  CheckContract(pContract, true);
  int nEntries = 0;
  ErrorEntry* const* ppEntries = GetErrorList(&nEntries);
  if (nEntries == 0) {
    if (bShowComplete) m_ui.ShowMessage(kContractCompleteText, kCheckCaption, MessageIcon::Exclamation);
    return;
  }
  m_ui.ShowErrorList(*pContract, ppEntries, nEntries);
  // The list is freed as soon as ShowErrorList returns, so the entries must not be used after that
  // call.
  FreeErrorList();
}

}  // namespace editor
