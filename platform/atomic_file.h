// Writing a whole file so that a crash or a failed write never leaves half of it: the bytes go to a
// new file in the target's folder, which replaces the target only when all of it was written.
#pragma once

#include <string>
#include <string_view>

// Replaces (or creates) the file at path with the bytes. An existing file keeps its permission
// bits, and a symbolic link is followed so that the link stays in place. False when anything
// failed; the old file is then as it was and no temporary file is left behind.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
