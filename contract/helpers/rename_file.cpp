/*
 * Renames through std::rename, with the two names in the opposite order.
 */
#include "contract/helpers/rename_file.h"

#include <cstdio>

int RenameFile(const char* new_name, const char* old_name) {
  if (new_name == nullptr || old_name == nullptr) return -1;
  return std::rename(old_name, new_name) == 0 ? 0 : -1;
}
