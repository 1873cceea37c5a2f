// Opening, saving and closing the document.
#include "editor/core/editor_session.h"

#include "contract/confile/con_status.h"
#include "contract/helpers/fatal_error.h"
#include "contract/helpers/path_parts.h"
#include "editor/core/frame_texts.h"

namespace editor {
namespace {

// A file name and extension of at most this many characters.
constexpr std::size_t kFileNameSize = 4096;

std::string FileNameOf(const std::string& strPath) {
  char szName[kFileNameSize];
  const char* pszName = GetPathParts(szName, strPath.c_str(), kPathName | kPathExtension);
  return pszName != nullptr && *pszName != '\0' ? pszName : strPath;
}

}  // namespace

template <typename Step>
bool EditorSession::Guarded(Step step) {
  try {
    return step();
  } catch (const FatalErrorException& error) {
    m_ui.ShowMessage(std::string(kFatalErrorPrefix) + error.Message(), "", MessageIcon::Error);
    return false;
  }
}

bool EditorSession::ReportStatus(int nStatus, const char* pszCaption) {
  if (nStatus == kConOk) return true;
  m_ui.ShowMessage(ConErrorText(nStatus, false), pszCaption, MessageIcon::Exclamation);
  return false;
}

bool EditorSession::OpenDocumentFile(const std::string& strPath) {
  if (m_document.IsModified()) {
    const std::string question =
        "The File " + m_document.PathName() + " has changed.\nDo you want to save the changes?";
    if (m_ui.AskQuestion(question, QuestionButtons::YesNo) == Answer::Yes) Save();
  }
  m_frame.ShowLoading(true);
  int nStatus = kConOk;
  const bool bRead = Guarded([&] {
    nStatus = m_document.Open(strPath);
    return true;
  });
  m_frame.ShowLoading(false);
  const bool bOpened = bRead && ReportStatus(nStatus, kOpenErrorCaption);
  if (bOpened) {
    m_frame.ShowContractTotal(ContractTotalText(*m_document.Contract()));
    m_recentFiles.Add(strPath);
  }
  m_frame.DocumentChanged();
  return bOpened;
}

void EditorSession::OpenWithDialog() {
  if (const auto path = m_ui.ChooseOpenFile(kContractFilter)) OpenDocumentFile(*path);
}

bool EditorSession::SaveModified() {
  if (!m_document.IsModified()) return true;
  const std::string question = "Save changes to " + FileNameOf(m_document.PathName()) + "?";
  switch (m_ui.AskQuestion(question, QuestionButtons::YesNoCancel)) {
    case Answer::Yes: return Save();
    case Answer::No: return true;
    case Answer::Cancel: return false;
  }
  return false;
}

void EditorSession::NewDocument() {
  if (!SaveModified()) return;
  m_document.Clear();
  m_frame.ShowContractTotal(kNoContractTotal);
  m_frame.DocumentChanged();
}

bool EditorSession::Save() {
  if (m_document.PathName().empty()) return SaveAs();
  return Guarded([&] { return ReportStatus(m_document.Save(), ""); });
}

bool EditorSession::SaveAs() {
  if (!m_document.HasContract()) return false;
  const auto path = m_ui.ChooseSaveFile(kContractFilter, FileNameOf(m_document.PathName()));
  if (!path) return false;
  if (!Guarded([&] { return ReportStatus(m_document.SaveTo(*path), ""); })) return false;
  m_recentFiles.Add(*path);
  m_frame.DocumentChanged();
  return true;
}

}  // namespace editor
