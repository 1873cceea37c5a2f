// The rule that turns a contract ID into the name of its contract file.
#pragma once

#include <cstddef>

// The contract file's extension, always upper case.
inline constexpr char kConFileExtension[] = ".CON";

// Writes the contract ID (null counts as empty) with every character other than an ASCII letter,
// digit or '_' replaced by '_', followed by ".CON", into the destination of the given size; the
// name is relative to the current folder. An ID too long for the destination is cut so that the
// extension still fits, with a warning. Returns 0.
// Example: "96-1234/A" gives "96_1234_A.CON"; an empty ID gives ".CON".
int MakeConFileName(char* destination, std::size_t size, const char* contract_id);
template <std::size_t N>
int MakeConFileName(char (&destination)[N], const char* contract_id) {
  return MakeConFileName(destination, N, contract_id);
}
