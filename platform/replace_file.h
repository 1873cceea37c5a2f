// Writing a file as a whole: the bytes go to a temporary file in the target's
// folder, which replaces the target only when everything was written.
#pragma once

#include <cstdio>
#include <string>

struct ReplacementFile {
  std::FILE* pFile = nullptr;
  std::string strTarget;
  std::string strTemp;
};

// Creates the temporary file, opened for writing in binary mode (with the
// permissions a newly created file would get); false when it cannot be made.
bool OpenReplacement(ReplacementFile& file, const char* pszTarget);

// Closes the temporary file and renames it over the target; on any failure
// (or when bKeep is false) the temporary file is removed and the target left
// as it was. True when the target was replaced.
bool CloseReplacement(ReplacementFile& file, bool bKeep);
