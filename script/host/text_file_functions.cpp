// The text-file functions (10304-10311) on the counted reader; every buffer is bounded by its
// region.
#include <algorithm>
#include <cstdio>

#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_reader.h"
#include "script/host/library_groups.h"
#include "script/host/script_bytes.h"
#include "script/vm/host_adapter.h"

namespace script::host {
namespace {

using vm::ScriptBytes;

// The count the helper may fill: at most the area.
int Bounded(const ScriptBytes& area, int n) { return static_cast<int>(Room(area, n)); }

int ReadLine(std::FILE* file, ScriptBytes buffer, const char* comments, int n) {
  return ReadTextLine(file, Chars(buffer), comments, Bounded(buffer, n));
}

int ReadTo(std::FILE* file, ScriptBytes buffer, const char* delimiters, int n, int consume) {
  return ReadToDelimiter(file, Chars(buffer), delimiters, Bounded(buffer, n), consume != 0);
}

// Reads while the characters belong to the set, storing at most n - 1 of them; the first other
// character goes back unless consume is set. -1 when the file ends before any character.
int ReadWhileInSet(std::FILE* file, ScriptBytes buffer, const char* set, int n, int consume) {
  int room = Bounded(buffer, n);
  int stored = 0;
  int c = GetCharCounted(file);
  if (c == -1) return -1;
  while (c != -1 && InCharSet(c, set)) {
    if (stored + 1 < room) Chars(buffer)[stored++] = static_cast<char>(c);
    c = GetCharCounted(file);
  }
  if (c != -1 && consume == 0) UngetCharCounted(c, file);
  if (room > 0) Chars(buffer)[stored] = '\0';
  return stored;
}

int SkipThenRead(std::FILE* file, ScriptBytes buffer, const char* skip, const char* delimiters,
                 int n, int consume) {
  if (ReadWhileInSet(file, ScriptBytes{}, skip, 0, 0) == -1) return -1;
  return ReadTo(file, buffer, delimiters, n, consume);
}

int GetLineNumber() { return g_lLineNumber; }
int SetLineNumber(int n) {
  g_lLineNumber = n;
  return n;
}
int GetChar(std::FILE* file) { return GetCharCounted(file); }
int UngetChar(int c, std::FILE* file) { return UngetCharCounted(c, file); }

}  // namespace

void RegisterTextFileFunctions(vm::HostRegistry& r) {
  using namespace vm;
  RegisterNative<&ReadLine>(r, 10304, kReturnInt);
  RegisterNative<&ReadTo>(r, 10305, kReturnInt);
  RegisterNative<&ReadWhileInSet>(r, 10306, kReturnInt);
  RegisterNative<&SkipThenRead>(r, 10307, kReturnInt);
  RegisterNative<&GetLineNumber>(r, 10308, kReturnPointer);
  RegisterNative<&SetLineNumber>(r, 10309, kReturnPointer);
  RegisterNative<&GetChar>(r, 10310, kReturnInt);
  RegisterNative<&UngetChar>(r, 10311, kReturnInt);
}

}  // namespace script::host
