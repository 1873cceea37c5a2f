// Path of the contract file the editor has open; list files are looked for in its folder.
#pragma once

#include <cstddef>

inline constexpr std::size_t kContractPathSize = 512;

// Empty when no contract is open.
extern char g_szContractPath[kContractPathSize];

// Stores the path (null: empties it). A path that does not fit empties the text and gives
// false: a cut path would name another folder.
bool SetContractPath(const char* pszPath);
