// Parts of a path. Both '/' and '\' separate folders; "X:" (a letter and ':') is a drive only as the
// first two characters of the path.
#pragma once

#include <cstddef>
#include <string>

inline constexpr int kPathDrive = 1;
inline constexpr int kPathDirectory = 2;
inline constexpr int kPathName = 4;
inline constexpr int kPathExtension = 8;

// Builds the parts chosen by flags into the destination (at most size - 1 characters kept):
// drive (1), directory up to and including its last separator (2), file name up to its last '.' (4),
// extension from the last '.' (8; without the dot when 8 is the only flag, with it otherwise). When
// the file name holds no '.', neither name nor extension is added. 3 gives drive and directory, 12
// name and extension, 15 the whole path. Returns the destination, or null (destination empty) when
// the path is null or empty.
char* GetPathParts(char* destination, std::size_t size, const char* path, int flags);
template <std::size_t N>
char* GetPathParts(char (&destination)[N], const char* path, int flags) {
  return GetPathParts(destination, N, path, flags);
}
// The same parts as a text of any length; empty for a null or empty path.
std::string GetPathParts(const char* path, int flags);

// Drive selection (1 = A ... 31). Linux has one file tree and no drives: a number in 1..31 selects
// that one tree, so it succeeds with 0 and changes nothing; any other number gives -1.
int SelectDrive(int drive);

// Renames old_name to new_name with the standard library's rename. Linux has no drives, so a name is
// used as it is (no "X:" prefix is taken off and no drive is selected). 0 on success, -1 on failure
// (a null name included).
int RenameFile(const char* new_name, const char* old_name);
