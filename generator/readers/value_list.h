// Value lists: singly linked lists of name/value pairs, names unique without regard to case, nodes
// in the order they were added. A list is the address of its first node (null: empty).
#pragma once

#include <cstddef>
#include <cstdio>

// One name and its value. Name and value are heap texts (malloc) that the list releases.
struct KvNode {
  char* pszName;
  char* pszValue;  // null: no value
  long lNumber;    // the value read with atol, 0 without value
  KvNode* pNext;
};

// Room of a key or value loaded from a file: at most 255 characters and the NUL.
inline constexpr std::size_t kKvTextSize = 256;

// Looks the name up (trimmed of blanks and tabs in place, any case). With a buffer and a value the
// value is copied into it (at most size - 1 characters) and the buffer returned; otherwise the
// node's value (possibly null). Not found: the buffer is emptied and the result is null.
char* KvGet(KvNode* list, char* name, char* buffer, std::size_t size);

// The value of the name (blanks and tabs around it ignored, any case), or null.
char* KvGetValue(KvNode* list, const char* name);

// False when the name is missing, its value is missing or empty, equals "null" (any case) or begins
// with '0', 'F', 'f', 'N' or 'n'; true otherwise.
bool KvIsTrue(KvNode* list, const char* name);

// Gives the node of that name the value (releasing its old value), or appends a new node. With
// trim, name and value lose blanks and tabs at both ends in place. With copy the list stores a heap
// copy of the value; without, it takes the caller's heap text itself and releases it later. Returns
// the value stored.
char* KvSetEx(KvNode** list, char* name, char* value, bool trim, bool copy);

// KvSetEx with trimming and copying.
char* KvSet(KvNode** list, char* name, char* value);

// Splits "name = value ; comment": the name up to the first '=' or line end (leading blanks and
// tabs skipped, blanks before the '=' kept), the value after the '=' without leading blanks and
// tabs, cut at its first ';' (its trailing blanks kept). Each buffer keeps at most its size - 1
// characters. Returns the name buffer. Example: "Data = 1ABC ; note" gives "Data " and "1ABC ".
char* KvSplit(char* name, std::size_t name_size, char* value, std::size_t value_size,
              const char* text);

// Stores every key line of the current section (up to the next header) with KvSet; returns 1.
int KvLoadSection(std::FILE* file, KvNode** list);

// Loads the key lines of a file up to its first header; 0 when it cannot be opened, else 1.
int KvLoadFile(KvNode** list, const char* file_name);

// Loads the key lines of the file's section; 0 when the file or the section is missing, else 1.
int KvLoadIniSection(KvNode** list, const char* file_name, const char* section);

// Cuts the text at the delimiter characters and stores each piece with KvSplit and KvSet;
// returns 1.
int KvLoadText(KvNode** list, const char* text, const char* delimiters);

// Copies the text into the destination (at most size - 1 characters), replacing each '@' and the
// name after it (up to a blank, ',', '\', ':', tab, ';' or '@') by the name's value in the list; a
// name the list lacks, or that has no value, stays as written. Returns the destination.
// Example: "path @DIR\x" with DIR set to "C:\d" gives "path C:\d\x".
char* KvSubstitute(char* destination, std::size_t size, const char* text, KvNode* list);

// Releases every node with its name and value; returns null.
KvNode* KvFree(KvNode* list);
