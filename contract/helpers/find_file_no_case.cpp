/*
 * Tries the path as given first and lists its folder only when that fails, so an exact match wins
 * even if other files differ from it only in case. The listing must run to its end, because a
 * second match makes the answer empty.
 */
#include "contract/helpers/find_file_no_case.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "contract/helpers/text_compare.h"

namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

std::string FindFileNoCase(const std::string& strPath) {
  std::string path = strPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) return {};
  if (IsFile(path)) return path;

  const std::size_t slash = path.rfind('/');
  // The folder keeps its final '/', so folder + candidate is a full path again: "Data\A.TXT"
  // splits into "Data/" and "A.TXT".
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = path.substr(folder.size());
  if (name.empty()) return {};

  std::error_code error;
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
  if (error) return {};
  std::string found;
  // Increments with an error code: a folder that fails while listed must not throw.
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string candidate = entries->path().filename().string();
    if (!EqualsNoCase(candidate.c_str(), name) || !IsFile(entries->path())) continue;
    if (!found.empty()) return {};  // two matches: which one was meant cannot be told
    found = folder + candidate;
  }
  // A listing that broke off may have missed a second match, so even a name already found is
  // dropped.
  return error ? std::string() : found;
}
