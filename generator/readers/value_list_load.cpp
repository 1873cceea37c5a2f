// Filling value lists from files, sections and delimited texts.
#include <cstring>
#include <vector>

#include "contract/helpers/text_reader.h"
#include "contract/helpers/tokens.h"
#include "generator/readers/section_reader.h"
#include "generator/readers/value_list.h"

// Reads on from the file's current position, so callers choose the section by where they leave it.
// Both buffers are reused for each line, which works because KvSet stores copies. A repeated name
// keeps its place in the list and takes the later value.
int KvLoadSection(std::FILE* file, KvNode** list) {
  char key[kKvTextSize];
  char value[kKvTextSize];
  while (IniReadKeyValue(file, key, sizeof key, value, sizeof value) == 1) KvSet(list, key, value);
  return 1;
}

int KvLoadFile(KvNode** list, const char* file_name) {
  std::FILE* file = OpenTextFile(file_name);
  if (file == nullptr) return 0;
  KvLoadSection(file, list);
  std::fclose(file);
  return 1;
}

int KvLoadIniSection(KvNode** list, const char* file_name, const char* section) {
  std::FILE* file = IniOpenSection(file_name, section);
  if (file == nullptr) return 0;
  KvLoadSection(file, list);
  std::fclose(file);
  return 1;
}

int KvLoadText(KvNode** list, const char* text, const char* delimiters) {
  // A null text adds nothing and still counts as success.
  if (text == nullptr) return 1;
  // Every piece, name and value fits in a buffer as long as the whole text.
  const std::size_t size = std::strlen(text) + 1;
  std::vector<char> piece(size);
  std::vector<char> name(size);
  std::vector<char> value(size);
  const char* cursor = text;
  while (GetToken(&cursor, piece.data(), size, "", delimiters, false, true) != -1) {
    // KvSplit leaves blanks before the '=' and after the value, and KvSet trims them: the piece
    // "Data = 1ABC " is stored as "Data" and "1ABC".
    KvSplit(name.data(), size, value.data(), size, piece.data());
    KvSet(list, name.data(), value.data());
  }
  return 1;
}
