// The editor's one document: at most one contract, the path it was read from, the column that
// names subcontractors, and the generator of remark identifiers for its saves.
#pragma once

#include "contract/records/contract.h"
#include "editor/core/remark_ids.h"

#include <cstdint>
#include <memory>
#include <string>

namespace editor {

class EditorDocument {
 public:
  // The remark generator is seeded once, for the whole run.
  explicit EditorDocument(std::uint32_t dwRemarkSeed);

  // Reads the contract file into the empty document: on 0 it is the contract file's path for
  // the pick lists, its totals are recomputed and its name column found; otherwise the document
  // stays empty. The contract reader's status.
  int Read(const std::string& strPath);
  // Saves the contract to the path: marks it as saved by the editor (flag bit 6), fills the
  // generated remark cells and writes it. On 0 the path is taken over and the modified mark
  // cleared; otherwise bit 6 and the modified mark stay as they were and the file on disk is
  // unchanged. The writer's status.
  int Write(const std::string& strPath);
  // Deletes the contract and forgets the contract file's path for the pick lists.
  void DeleteContents();
  // DeleteContents, and the path name is emptied too (the framework's New).
  void Clear();
  void SetPathName(const std::string& strPath) { m_strPath = strPath; }

  bool HasContract() const { return m_pContract != nullptr; }
  CContract* Contract() const { return m_pContract.get(); }
  const std::string& PathName() const { return m_strPath; }
  // The prime layer's "SubName" column (0 when none); the forms redraw the tree when it changes.
  int NameColumn() const { return m_iNameColumn; }
  // Unsaved edits: the contract's modified bit (flag bit 0).
  bool IsModified() const;

 private:
  std::unique_ptr<CContract> m_pContract;
  std::string m_strPath;
  int m_iNameColumn = 0;
  RemarkIdGenerator m_remarkIds;
};

}  // namespace editor
