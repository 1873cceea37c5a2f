// Reading a pick-list file into a contract's pick lists.
//
// A record is one line of a text file or one NUL-terminated record of a compressed list file:
// its first 8 characters, white space trimmed, name the list it belongs to, and everything from
// the 9th character on is the value, unchanged. A carriage return ending a record is dropped and
// blank records are skipped; in text files lines whose first character other than a blank or tab
// is ';' are comments. A record holds at most kPickListRecordSize - 1 characters (the rest of a
// longer one is dropped).
#pragma once

#include <cstddef>
#include <string>

#include "contract/records/contract.h"

inline constexpr std::size_t kPickListRecordSize = 4096;

// A list name as the pick lists are keyed: white space trimmed (null: empty).
std::string PickListKey(const char* pszName);

// Both read every list of the file at the path, appending each record's value to the
// contract's pick list of the record's name (created when missing), and give the list of the
// requested name (trimmed), or null when the file holds none. The path is recorded in the
// contract's m_LoadedListFiles before the file is opened, so a file is tried once per contract.
// A file that cannot be opened or read whole adds nothing, gives null and leaves its message in
// the error text (when one is given; cut to nErrorSize - 1 characters): "Cannot open the file
// '<path>'", or "Cannot read the file '<path>'" followed, for a compressed file, by ": " and the
// stream's status text.
CSAStringArray* LoadTextPickList(CContract* pContract, const char* pszListName, char* pszError,
                                 std::size_t nErrorSize, const char* pszPath);
CSAStringArray* LoadBinPickList(CContract* pContract, const char* pszListName, char* pszError,
                                std::size_t nErrorSize, const char* pszPath);
