// Writing a file as a whole: the bytes go to a temporary file in the target's
// folder, which replaces the target only when everything was written, so a
// crash or a failed write never leaves half a file and the old one stays.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The temporary file of one replacement. It replaces its target only through
// Commit; one that goes out of scope uncommitted is removed.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&& other) noexcept;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile() { Discard(); }

  // Creates the temporary file beside the target (beside the end of its chain
  // of symbolic links, so that a link stays in place), opened for writing in
  // binary mode with the old file's permission bits, or those a new file would
  // get. False when it cannot be made, or when the target exists and is not a
  // regular file (a folder, a device) or may not be written.
  bool Open(const char* pszTarget);

  // The temporary file to write to; null when none is open.
  std::FILE* File() const { return m_pFile; }

  // Flushes, syncs and closes the temporary file and renames it over the
  // target. True when the target was replaced; on any failure the temporary
  // file is removed and the target left as it was.
  bool Commit();

  // Closes and removes the temporary file, if one is open; the target stays.
  void Discard();

 private:
  std::FILE* m_pFile = nullptr;
  std::string m_strTarget;
  std::string m_strTemp;
};

// Replaces (or creates) the file at the path with the bytes in the same way.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
