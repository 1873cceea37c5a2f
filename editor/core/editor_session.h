// The application's handling of its one document: every file open (command line, Open, recent
// files, dropped files, library members) with all its steps, saving, the question before the
// document is closed or replaced, and the contract check. The window shows the results through a
// FrameSink, the tree and the panes through DocumentViews.
#pragma once

#include "editor/core/app_settings.h"
#include "editor/core/document_views.h"
#include "editor/core/editor_document.h"
#include "editor/core/pending_edit.h"
#include "editor/core/recent_files.h"
#include "editor/core/ui_services.h"

#include <string>

namespace editor {

// What the main window does for the session.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // Shows or removes the loading notice.
  virtual void ShowLoading(bool bShow) = 0;
  // Puts the contract total's text into the status bar.
  virtual void ShowContractTotal(const std::string& strTotal) = 0;
  // The document's path or contract changed: the title and the commands follow it.
  virtual void DocumentChanged() = 0;
};

inline constexpr char kOpenErrorCaption[] = "Error Opening Contract File";
inline constexpr char kContractFilter[] = "Contract Files (*.con)";
inline constexpr char kOpenTitle[] = "Open Contract";
// The open dialog's filters: contract files in either letter case, then every file (bids, libraries).
inline constexpr char kOpenFilter[] = "Pelquist Contract Files (*.CON *.con);;All Files (*)";
// The total shown while no contract is open.
inline constexpr char kNoContractTotal[] = "$0.00";
inline constexpr char kCheckCaption[] = "Contract Check";
inline constexpr char kContractCompleteText[] = "Contract Is Complete";
inline constexpr char kPathTooLongText[] = "The path of the contract file is too long.";

// How an open ended: the contract was read; the open stopped before the file was read (the user
// cancelled, a save or an extraction failed, the focused field refused its edit); or the file could
// not be read.
enum class OpenResult { Opened, Stopped, Unreadable };

class EditorSession {
 public:
  EditorSession(UiServices& ui, FrameSink& frame, DocumentViews& views, RecentFiles& recentFiles,
                const AppSettings& settings);

  // Where the focused field's edit is committed before Save, Open, Print and Close; none: nothing
  // is ever pending.
  void SetPendingEdit(PendingEdit* pPendingEdit) { m_pPendingEdit = pPendingEdit; }
  // Commits the focused field's edit; false when the field refused it (the command stops).
  bool CommitPendingEdit();

  // Opens a contract, bid or library file in place of the open contract, asking first to save
  // unsaved edits; a file that can't be read is reported and leaves no contract.
  OpenResult OpenContract(const std::string& strPath);
  // Asks for a file and opens it.
  void OpenWithDialog();
  // Before the document is closed: asks to save unsaved edits. False when the user cancelled, the
  // save failed or the focused field refused its edit, so the document stays.
  bool SaveModified();
  // The framework's New: an empty document once the old one may go.
  void NewDocument();
  // Saves to the document's path (asking for one when it has none), reporting a failure; true
  // when written.
  bool Save();
  // Asks for a path and saves there; true when written.
  bool SaveAs();
  // Checks the contract and shows its messages in the error list; with none, "Contract Is
  // Complete" only when bShowComplete.
  void RunCheck(bool bShowComplete);

  const EditorDocument& Document() const { return m_document; }
  EditorDocument& Document() { return m_document; }
  const RecentFiles& RecentFileList() const { return m_recentFiles; }

 private:
  // The member of a library archive to open, extracted; none when the open stops.
  std::optional<std::string> ExtractChosenMember(const std::string& strLibrary);
  // Asks to save unsaved edits before another file is opened; false when the open stops.
  bool SaveBeforeOpen();
  // Reads the file into the emptied document and prepares the views; false when it can't be read.
  bool LoadContract(const std::string& strPath);
  bool SaveCommitted();
  bool SaveAsCommitted();
  // Writes the document to the path, reporting a failure; true when written.
  bool WriteReported(const std::string& strPath);
  // Shows a contract-file status other than 0; true for 0.
  bool ReportStatus(int nStatus, const char* pszCaption);

  UiServices& m_ui;
  FrameSink& m_frame;
  DocumentViews& m_views;
  RecentFiles& m_recentFiles;
  const AppSettings& m_settings;
  PendingEdit* m_pPendingEdit = nullptr;
  EditorDocument m_document;
};

}  // namespace editor
