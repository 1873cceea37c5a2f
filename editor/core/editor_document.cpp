// The editor's document.
#include "editor/core/editor_document.h"

#include "contract/checks/contract_totals.h"
#include "contract/confile/con_reader.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/helpers/flag_word.h"
#include "contract/lists/contract_path.h"
#include "editor/core/generated_cells.h"
#include "editor/core/list_cells.h"

namespace editor {

// Owns the contract and ties its reading and saving to the state around it: pick-list path,
// totals, name column and saved and modified flags. Reading expects an empty document, so an
// earlier contract is deleted first. The remark generator lives as long as the document and
// carries on from one save to the next.
EditorDocument::EditorDocument(std::uint32_t dwRemarkSeed) : m_remarkIds(dwRemarkSeed) {}

int EditorDocument::Read(const std::string& strPath) {
  const int nStatus = ReadCon(m_pContract, strPath.c_str());
  if (nStatus != kConOk) return nStatus;
  SetContractPath(strPath.c_str());
  RecalcContract(*m_pContract);
  m_iNameColumn = FindNameColumn(*m_pContract);
  return nStatus;
}

int EditorDocument::Write(const std::string& strPath) {
  if (!m_pContract) return kConOk;
  CContract& contract = *m_pContract;
  // The mark is set before writing so that the file itself contains it; the old state is kept to
  // restore it if the write fails.
  const bool bWasSaved = IsFlagSet(contract.m_wFlags, kContractSavedByEditor);
  SetFlag(&contract.m_wFlags, kContractSavedByEditor, 1);
  FillGeneratedCells(contract, m_remarkIds);
  const int nStatus = WriteCon(contract, strPath.c_str());
  if (nStatus != kConOk) {
    SetFlag(&contract.m_wFlags, kContractSavedByEditor, bWasSaved ? 1 : 0);
    return nStatus;
  }
  m_strPath = strPath;
  SetFlag(&contract.m_wFlags, kContractModified, 0);
  return nStatus;
}

// The document's own path name survives this; Clear empties it as well.
void EditorDocument::DeleteContents() {
  m_pContract.reset();
  m_iNameColumn = 0;
  SetContractPath(nullptr);
}

void EditorDocument::Clear() {
  DeleteContents();
  m_strPath.clear();
}

bool EditorDocument::IsModified() const {
  return m_pContract && IsFlagSet(m_pContract->m_wFlags, kContractModified);
}

}  // namespace editor
