// The application's handling of its one document: every file open (command line, Open, recent
// files, dropped files) and the question before the document is closed or replaced. The window
// shows the results through a FrameSink.
#pragma once

#include "editor/core/editor_document.h"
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
  // The document changed: title, tree and panes show it anew.
  virtual void DocumentChanged() = 0;
};

inline constexpr char kOpenErrorCaption[] = "Error Opening Contract File";
inline constexpr char kContractFilter[] = "Contract Files (*.con)";
// The total shown while no contract is open.
inline constexpr char kNoContractTotal[] = "$0.00";

class EditorSession {
 public:
  EditorSession(UiServices& ui, FrameSink& frame, RecentFiles& recentFiles)
      : m_ui(ui), m_frame(frame), m_recentFiles(recentFiles) {}

  // Opens the contract file in place of the open one, asking first to save unsaved edits; a file
  // that can't be read is reported and leaves no contract. True when the file was read.
  bool OpenDocumentFile(const std::string& strPath);
  // Asks for a file and opens it.
  void OpenWithDialog();
  // Before the document is closed: asks to save unsaved edits. False when the user cancelled or
  // the save failed, so the document stays.
  bool SaveModified();
  // The framework's New: an empty document once the old one may go.
  void NewDocument();
  // Saves to the document's path, reporting a failure; true when written.
  bool Save();
  // Asks for a path and saves there; true when written.
  bool SaveAs();

  const EditorDocument& Document() const { return m_document; }
  EditorDocument& Document() { return m_document; }

 private:
  // Runs a step that may raise a fatal error, showing the error instead of ending.
  template <typename Step>
  bool Guarded(Step step);
  // Shows a contract-file status other than 0; true for 0.
  bool ReportStatus(int nStatus, const char* pszCaption);

  UiServices& m_ui;
  FrameSink& m_frame;
  RecentFiles& m_recentFiles;
  EditorDocument m_document;
};

}  // namespace editor
