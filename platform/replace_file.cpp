#include "platform/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The file a write to the path really replaces: the end of its chain of links, or the path.
std::string ResolveTarget(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target.string();
}

// A missing target may be created; an existing one must be a regular file the user may write,
// as writing it in place would have needed. A rename would put a file in place of anything else.
bool MayReplace(const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return true;
  return S_ISREG(info.st_mode) && ::access(target.c_str(), W_OK) == 0;
}

mode_t PermissionsFor(const std::string& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : m_pFile(std::exchange(other.m_pFile, nullptr)),
      m_strTarget(std::move(other.m_strTarget)),
      m_strTemp(std::move(other.m_strTemp)) {}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this != &other) {
    Discard();
    m_pFile = std::exchange(other.m_pFile, nullptr);
    m_strTarget = std::move(other.m_strTarget);
    m_strTemp = std::move(other.m_strTemp);
  }
  return *this;
}

bool ReplacementFile::Open(const char* pszTarget) {
  Discard();
  if (pszTarget == nullptr || *pszTarget == '\0') return false;
  const std::string target = ResolveTarget(pszTarget);
  if (!MayReplace(target)) return false;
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
  m_pFile = ::fdopen(fd, "wb");
  if (m_pFile == nullptr) {
    ::close(fd);
    ::unlink(name.data());
    return false;
  }
  m_strTarget = target;
  m_strTemp = name.data();
  return true;
}

bool ReplacementFile::Commit() {
  if (m_pFile == nullptr) return false;
  const bool bWritten = std::fflush(m_pFile) == 0 && ::fsync(::fileno(m_pFile)) == 0;
  const bool bClosed = std::fclose(std::exchange(m_pFile, nullptr)) == 0;
  const bool bReplaced =
      bWritten && bClosed && std::rename(m_strTemp.c_str(), m_strTarget.c_str()) == 0;
  if (!bReplaced) std::remove(m_strTemp.c_str());
  return bReplaced;
}

void ReplacementFile::Discard() {
  if (m_pFile == nullptr) return;
  std::fclose(std::exchange(m_pFile, nullptr));
  std::remove(m_strTemp.c_str());
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  ReplacementFile file;
  if (!file.Open(path.c_str())) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.File()) != bytes.size()) return false;
  return file.Commit();
}
