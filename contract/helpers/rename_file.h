// File renaming.
#pragma once

// Renames old_name to new_name with the standard library's rename. Linux has no drives, so a name is
// used as it is (no "X:" prefix is taken off and no drive is selected). 0 on success, -1 on failure
// (a null name included).
int RenameFile(const char* new_name, const char* old_name);
