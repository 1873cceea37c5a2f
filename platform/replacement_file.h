// A new file that takes the place of a target file only once it is complete: it is created
// in the target's folder, and renamed over the target by Commit. Until then the target is
// untouched; a replacement dropped without Commit (or whose Commit failed) is removed.
#pragma once

#include <string>

class CReplacementFile {
 public:
  CReplacementFile() = default;
  CReplacementFile(const CReplacementFile&) = delete;
  CReplacementFile& operator=(const CReplacementFile&) = delete;
  ~CReplacementFile();

  // Creates the new, empty file beside the target (beside the file a symbolic link leads
  // to, so that the link stays). It takes the permission bits of an existing target.
  // False when no file can be created there.
  bool Create(const char* pszTarget);

  // The open descriptor of the new file; -1 before Create or after Commit.
  int Descriptor() const { return m_fd; }

  // Flushes the new file to the disk, closes it and renames it over the target.
  bool Commit();

 private:
  void Discard();

  int m_fd = -1;
  std::string m_strTarget;
  std::string m_strTemporary;
};
