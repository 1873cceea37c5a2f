// The file and directory functions (11000-11006). Linux has one file tree: both separators are
// taken, a leading "X:" names the one drive, which is reported as drive C (3).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "contract/helpers/path_parts.h"
#include "script/host/library_groups.h"
#include "script/host/script_bytes.h"
#include "script/vm/host_adapter.h"

namespace script::host {
namespace {

using vm::ScriptBytes;
using vm::Vm;

// The one drive Linux is reported to have.
constexpr int kOnlyDrive = 3;
// Stems of 11001 keep this many characters.
constexpr std::size_t kStemLength = 8;
// Paths 11003 accepts, as the original's path buffer held.
constexpr std::size_t kMaxDirectoryPath = 255;

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The path as Linux reads it: '\' as '/', a leading drive left out.
std::string LinuxPath(const char* path) {
  std::string unixPath = path == nullptr ? "" : path;
  char drive = static_cast<char>(unixPath.empty() ? 0 : unixPath[0] | 0x20);
  if (unixPath.size() >= 2 && unixPath[1] == ':' && drive >= 'a' && drive <= 'z') unixPath.erase(0, 2);
  for (char& c : unixPath) {
    if (c == '\\') c = '/';
  }
  return unixPath;
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

std::uint32_t PathParts(Vm& vm, ScriptBytes buffer, const char* path, int flags) {
  if (path == nullptr || *path == '\0') return 0;
  std::string parts(std::string(path).size() + 1, '\0');
  GetPathParts(parts.data(), parts.size(), path, flags);
  return PutTextOrHeap(vm, buffer, parts.c_str(), "GetPathParts");
}

std::uint32_t ShortName(Vm& vm, ScriptBytes buffer, const char* text) {
  if (text == nullptr || *text == '\0') return PutTextOrHeap(vm, buffer, "UNKNOWN", "short name");
  std::string stem = std::string(text).substr(0, kStemLength);
  for (char& c : stem) {
    if (!IsAsciiAlnum(c)) c = '-';
  }
  return PutTextOrHeap(vm, buffer, stem, "short name");
}

std::uint32_t ComposeName(Vm& vm, ScriptBytes buffer, const char* name, const char* path,
                          const char* extension) {
  std::string ext = extension == nullptr ? "" : extension;
  std::string composed;
  if (name != nullptr) {
    composed = name;
    if (composed.find('.') == std::string::npos) composed += ext;
  } else if (path != nullptr) {
    composed = path;
    std::size_t component = composed.find_last_of("/\\");
    std::size_t dot = composed.rfind('.');
    if (dot != std::string::npos && (component == std::string::npos || dot > component)) composed.erase(dot);
    composed += ext;
  } else {
    return 0;
  }
  return PutTextOrHeap(vm, buffer, composed, "compose a file name");
}

// Creates each missing directory of the path; 1 when all exist at the end.
int CreateDirectoryPath(const char* path) {
  std::string unixPath = LinuxPath(path);
  if (unixPath.empty()) return 1;
  if (unixPath.size() > kMaxDirectoryPath) return 0;
  for (std::size_t end = unixPath.find('/', 1);; end = unixPath.find('/', end + 1)) {
    std::string prefix = unixPath.substr(0, end);
    if (!IsDirectory(prefix) && ::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return 0;
    if (end == std::string::npos) break;
  }
  return IsDirectory(unixPath) ? 1 : 0;
}

int DirectoryExists(const char* path) { return IsDirectory(LinuxPath(path)) ? 1 : 0; }

// The current directory without its root, "" at the root; null for any other drive.
std::uint32_t CurrentDirectory(Vm& vm, int drive, ScriptBytes buffer) {
  if (drive != kOnlyDrive) return 0;
  char* cwd = ::getcwd(nullptr, 0);
  if (cwd == nullptr) return 0;
  std::string relative = cwd + 1;
  std::free(cwd);
  return PutTextOrHeap(vm, buffer, relative, "current directory");
}

int CurrentDrive() { return kOnlyDrive; }

}  // namespace

void RegisterFileFunctions(vm::HostRegistry& r) {
  using namespace vm;
  RegisterNative<&PathParts>(r, 11000, kReturnPointer);
  RegisterNative<&ShortName>(r, 11001, kReturnPointer);
  RegisterNative<&ComposeName>(r, 11002, kReturnPointer);
  RegisterNative<&CreateDirectoryPath>(r, 11003, kReturnInt);
  RegisterNative<&DirectoryExists>(r, 11004, kReturnInt);
  RegisterNative<&CurrentDirectory>(r, 11005, kReturnPointer);
  RegisterNative<&CurrentDrive>(r, 11006, kReturnInt);
}

}  // namespace script::host
