/*
 * Keeps one path in a fixed buffer; up to 511 characters fit, because the copy includes the NUL.
 */
#include "contract/lists/contract_path.h"

#include <cstring>

char g_szContractPath[kContractPathSize] = "";

bool SetContractPath(const char* pszPath) {
  const std::size_t length = pszPath != nullptr ? std::strlen(pszPath) : 0;
  if (length >= kContractPathSize) {
    g_szContractPath[0] = '\0';
    return false;
  }
  std::memcpy(g_szContractPath, pszPath != nullptr ? pszPath : "", length + 1);
  return true;
}
