// The editor's document.
#include "editor/core/editor_document.h"

#include "contract/confile/con_reader.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/helpers/flag_word.h"

namespace editor {

int EditorDocument::Open(const std::string& strPath) {
  m_pContract.reset();
  const int nStatus = ReadCon(m_pContract, strPath.c_str());
  if (nStatus == kConOk) m_strPath = strPath;
  return nStatus;
}

int EditorDocument::SaveTo(const std::string& strPath) {
  if (!m_pContract) return kConOk;
  const int nStatus = WriteCon(*m_pContract, strPath.c_str());
  if (nStatus != kConOk) return nStatus;
  m_strPath = strPath;
  SetFlag(&m_pContract->m_wFlags, kContractModified, 0);
  return nStatus;
}

void EditorDocument::Clear() {
  m_pContract.reset();
  m_strPath.clear();
}

bool EditorDocument::IsModified() const {
  return m_pContract && IsFlagSet(m_pContract->m_wFlags, kContractModified);
}

}  // namespace editor
