#include "platform/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

bool OpenReplacement(ReplacementFile& file, const char* pszTarget) {
  file = ReplacementFile{};
  if (pszTarget == nullptr || *pszTarget == '\0') return false;
  // A short hidden name, so that a target name of the longest length still
  // leaves room for the temporary one.
  const std::string target = pszTarget;
  const std::size_t nameAt = target.find_last_of('/') + 1;  // 0 without a folder
  const std::string pattern =
      target.substr(0, nameAt) + "." + target.substr(nameAt, 32) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  // mkstemp makes the file private; give it what fopen would have.
  const mode_t mask = umask(0);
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
  const bool bClosed = std::fclose(file.pFile) == 0;
  file.pFile = nullptr;
  const bool bReplaced =
      bKeep && bClosed && std::rename(file.strTemp.c_str(), file.strTarget.c_str()) == 0;
  if (!bReplaced) std::remove(file.strTemp.c_str());
  return bReplaced;
}
