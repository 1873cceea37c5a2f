/*
 * Splits a path in one pass over its separators and joins the chosen parts in their original
 * order. The buffer form calls the std::string form and then cuts the result to size.
 */
#include "contract/helpers/path_parts.h"

#include "contract/helpers/ascii.h"

#include <cstdio>
#include <cstring>
#include <string>

// "C:\data\a.b.txt" splits into "C:", "\data\", "a.b" and ".txt".
std::string GetPathParts(const char* path, int flags) {
  std::string parts;
  if (path == nullptr || *path == '\0') return parts;
  const char* rest = path;
  if (IsAsciiLetter(path[0]) && path[1] == ':') {
    if ((flags & kPathDrive) != 0) parts.append(path, 2);
    rest = path + 2;
  }
  const char* name = rest;
  for (const char* p = rest; *p != '\0'; ++p) {
    if (IsPathSeparator(*p)) name = p + 1;
  }
  if ((flags & kPathDirectory) != 0) parts.append(rest, name);
  // The search starts at the file name, so a '.' in a folder name is not taken for an extension.
  if (const char* dot = std::strrchr(name, '.'); dot != nullptr) {
    if ((flags & kPathName) != 0) parts.append(name, dot);
    if ((flags & kPathExtension) != 0) parts.append((flags & ~kPathExtension) != 0 ? dot : dot + 1);
  }
  return parts;
}

char* GetPathParts(char* destination, std::size_t size, const char* path, int flags) {
  // Emptied before the path is read, so path must not point into destination.
  if (destination != nullptr && size > 0) destination[0] = '\0';
  if (path == nullptr || *path == '\0' || destination == nullptr || size == 0) return nullptr;
  const std::string parts = GetPathParts(path, flags);
  const std::size_t kept = parts.size() < size ? parts.size() : size - 1;
  std::memcpy(destination, parts.data(), kept);
  destination[kept] = '\0';
  return destination;
}

int SelectDrive(int drive) { return drive >= 1 && drive <= 31 ? 0 : -1; }

int RenameFile(const char* new_name, const char* old_name) {
  // The new name comes first here, the reverse of std::rename.
  if (new_name == nullptr || old_name == nullptr) return -1;
  return std::rename(old_name, new_name) == 0 ? 0 : -1;
}
