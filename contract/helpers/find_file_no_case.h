// Finding a named file whose letter case may differ from the name asked for: files made on
// systems that ignore case are named in any case by the configurations that refer to them.
#pragma once

#include <string>

// The path under which the file exists: the path itself when a file (anything but a folder)
// is there; otherwise the one file of its folder whose name equals the last part of the path,
// ASCII letters compared without regard to case. Folders before the last part must match
// exactly. Empty when there is no such file or more than one. Both '/' and '\' separate
// folders; a found path has '/' separators.
std::string FindFileNoCase(const std::string& strPath);
