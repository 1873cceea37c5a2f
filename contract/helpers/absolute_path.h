// Paths that the user names, taken against the program's own file, and their form on this system.
// Both '/' and '\' separate folders; "X:" is a drive only as the first two characters.
#pragma once

#include <string>

// A path beginning with a drive is returned as it is; one beginning with a separator gets the drive
// of the program's file (GetModulePath) in front, any other path the program's drive and folder.
std::string MakePathAbsolute(const std::string& path);

// The path as this file system spells it: one tree without drives, so a leading drive is dropped,
// and '/' for every separator.
std::string NativePath(const std::string& path);
