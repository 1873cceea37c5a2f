#include "platform/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The file a write to the path really replaces: the end of its chain of links, or the path.
std::string ResolveTarget(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target.string();
}

mode_t PermissionsFor(const std::string& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool OpenReplacement(ReplacementFile& file, const char* pszTarget) {
  file = ReplacementFile{};
  if (pszTarget == nullptr || *pszTarget == '\0') return false;
  const std::string target = ResolveTarget(pszTarget);
  // A file the user may not write stays as it is, as writing it in place would have.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) return false;
  // A short hidden name, so that a target name of the longest length still
  // leaves room for the temporary one.
  const std::size_t nameAt = target.find_last_of('/') + 1;  // 0 without a folder
  const std::string pattern = target.substr(0, nameAt) + "." + target.substr(nameAt, 32) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  // mkstemp makes the file private; a file we may not chmod is still written.
  (void)::fchmod(fd, PermissionsFor(target));
  file.pFile = ::fdopen(fd, "wb");
  if (file.pFile == nullptr) {
    ::close(fd);
    ::unlink(name.data());
    return false;
  }
  file.strTarget = target;
  file.strTemp = name.data();
  return true;
}

bool CloseReplacement(ReplacementFile& file, bool bKeep) {
  if (file.pFile == nullptr) return false;
  const bool bWritten = std::fflush(file.pFile) == 0 && ::fsync(::fileno(file.pFile)) == 0;
  const bool bClosed = std::fclose(file.pFile) == 0;
  file.pFile = nullptr;
  const bool bReplaced = bKeep && bWritten && bClosed &&
                         std::rename(file.strTemp.c_str(), file.strTarget.c_str()) == 0;
  if (!bReplaced) std::remove(file.strTemp.c_str());
  return bReplaced;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  ReplacementFile file;
  if (!OpenReplacement(file, path.c_str())) return false;
  const bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), file.pFile) == bytes.size();
  return CloseReplacement(file, bWritten);
}
