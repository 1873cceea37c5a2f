// The editor's one document: at most one contract and the path it was read from. Opening and
// saving with all their steps belong to the document's own module; this holds what the shell needs.
#pragma once

#include "contract/records/contract.h"

#include <memory>
#include <string>

namespace editor {

class EditorDocument {
 public:
  // Reads the contract file in place of the held contract (which is gone either way). The
  // contract reader's status; on 0 the path is taken over, otherwise it stays as it was.
  int Open(const std::string& strPath);
  // Writes the contract to the path; the writer's status. On 0 the path is taken over and the
  // modified mark is cleared.
  int SaveTo(const std::string& strPath);
  // Writes the contract to its own path.
  int Save() { return SaveTo(m_strPath); }
  // Drops the contract and the path (the framework's New).
  void Clear();

  bool HasContract() const { return m_pContract != nullptr; }
  CContract* Contract() const { return m_pContract.get(); }
  const std::string& PathName() const { return m_strPath; }
  // Unsaved edits: the contract's modified bit (flag bit 0).
  bool IsModified() const;

 private:
  std::unique_ptr<CContract> m_pContract;
  std::string m_strPath;
};

}  // namespace editor
