/*
 * Builds new content under a temporary name and swaps it in by renaming. Create opens the
 * temporary file, the caller writes through its descriptor, and Commit syncs, closes and renames.
 * An open m_fd marks unfinished work and a nonempty m_strTemporary marks a file still to be
 * unlinked. Discard resets both, so it can run repeatedly.
 */
#include "platform/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

std::string ResolveLinks(const char* pszPath) {
  std::error_code error;
  if (!std::filesystem::is_symlink(pszPath, error)) return pszPath;
  const std::filesystem::path target = std::filesystem::weakly_canonical(pszPath, error);
  return error ? std::string(pszPath) : target.string();
}

}  // namespace

CReplacementFile::~CReplacementFile() { Discard(); }

bool CReplacementFile::Create(const char* pszTarget) {
  Discard();
  if (pszTarget == nullptr || *pszTarget == '\0') return false;
  m_strTarget = ResolveLinks(pszTarget);
  static unsigned s_nCounter = 0;
  // The counter gives each attempt a new name: process 4120 may try "a.ini.~4120-0", then
  // "a.ini.~4120-1". O_EXCL refuses a name already taken, and only that failure is worth another
  // attempt.
  for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
    m_strTemporary = m_strTarget + ".~" + std::to_string(::getpid()) + "-" + std::to_string(s_nCounter++);
    m_fd = ::open(m_strTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0 && errno != EEXIST) break;
  }
  if (m_fd < 0) {
    m_strTemporary.clear();
    return false;
  }
  struct stat old {};
  // Keeping the old permissions is a courtesy: a file we may not chmod is still written.
  if (::stat(m_strTarget.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)::fchmod(m_fd, old.st_mode & 07777);
  return true;
}

bool CReplacementFile::Commit() {
  if (m_fd < 0) return false;
  bool ok = ::fsync(m_fd) == 0;
  // close stands first so that it runs even after a failed fsync.
  ok = ::close(m_fd) == 0 && ok;
  m_fd = -1;
  ok = ok && std::rename(m_strTemporary.c_str(), m_strTarget.c_str()) == 0;
  if (ok) {
    // After the rename the temporary name is gone, so a later Discard must not unlink it.
    m_strTemporary.clear();
  } else {
    Discard();
  }
  return ok;
}

void CReplacementFile::Discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_strTemporary.empty()) ::unlink(m_strTemporary.c_str());
  m_strTemporary.clear();
}
