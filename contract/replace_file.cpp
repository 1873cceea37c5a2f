/*
 * Writes new content to a temporary file beside the target and renames it over the target on
 * success. OpenReplacement starts this and CloseReplacement must end it; a failed or unwanted
 * replacement leaves the target as it was.
 */
#include "contract/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

bool OpenReplacement(ReplacementFile& file, const char* pszTarget) {
  file = ReplacementFile{};
  if (pszTarget == nullptr || *pszTarget == '\0') return false;
  std::string pattern = std::string(pszTarget) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  // mkstemp makes the file private; give it what fopen would have.
  const mode_t mask = umask(0);
  // The mask can be read only by setting it, so the old one goes straight back.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  file.pFile = fdopen(fd, "wb");
  if (file.pFile == nullptr) {
    close(fd);
    unlink(name.data());
    return false;
  }
  file.strTarget = pszTarget;
  file.strTemp = name.data();
  return true;
}

bool CloseReplacement(ReplacementFile& file, bool bKeep) {
  if (file.pFile == nullptr) return false;
  // Closing flushes buffered bytes, so its failure must stop the rename.
  const bool bClosed = std::fclose(file.pFile) == 0;
  file.pFile = nullptr;
  const bool bReplaced =
      bKeep && bClosed && std::rename(file.strTemp.c_str(), file.strTarget.c_str()) == 0;
  if (!bReplaced) std::remove(file.strTemp.c_str());
  return bReplaced;
}
