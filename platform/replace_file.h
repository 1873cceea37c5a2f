// Writing a file as a whole: the bytes go to a temporary file in the target's
// folder, which replaces the target only when everything was written, so a
// crash or a failed write never leaves half a file and the old one stays.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

struct ReplacementFile {
  std::FILE* pFile = nullptr;
  std::string strTarget;
  std::string strTemp;
};

// Creates the temporary file beside the target (beside the end of its chain of
// symbolic links, so that a link stays in place), opened for writing in binary
// mode with the old file's permission bits, or those a new file would get;
// false when it cannot be made or the target exists and may not be written.
bool OpenReplacement(ReplacementFile& file, const char* pszTarget);

// Flushes and closes the temporary file and renames it over the target; on any
// failure (or when bKeep is false) the temporary file is removed and the
// target left as it was. True when the target was replaced.
bool CloseReplacement(ReplacementFile& file, bool bKeep);

// Replaces (or creates) the file at the path with the bytes in the same way.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
