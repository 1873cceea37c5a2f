/*
 * Completes or strips paths by asking GetPathParts for the drive or folder part and joining or
 * cutting text around it.
 */
#include "contract/helpers/absolute_path.h"

#include "contract/helpers/ascii.h"
#include "contract/helpers/path_parts.h"
#include "platform/module_path.h"

#include <algorithm>

namespace {

// A null result counts as an empty part, so callers need just one test.
std::string PathParts(const std::string& path, int flags) {
  char parts[4096];
  return GetPathParts(parts, path.c_str(), flags) != nullptr ? parts : "";
}

}  // namespace

std::string MakePathAbsolute(const std::string& path) {
  if (!PathParts(path, kPathDrive).empty()) return path;
  const int flags = !path.empty() && IsPathSeparator(path.front()) ? kPathDrive : kPathDrive | kPathDirectory;
  return PathParts(GetModulePath(), flags) + path;
}

std::string NativePath(const std::string& path) {
  // The drive is cut off by its length: "C:\a\b" loses two characters and becomes "/a/b".
  std::string native = path.substr(PathParts(path, kPathDrive).size());
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}
