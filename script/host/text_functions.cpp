// The text functions (10201-10222). Texts changed in place must end inside their area; results
// are written only as far as the destination's region reaches.
#include <algorithm>
#include <cstring>
#include <string>

#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "contract/helpers/tokens.h"
#include "contract/helpers/wildcard.h"
#include "generator/readers/decode_escapes.h"
#include "generator/readers/split_delimited.h"
#include "script/host/library_groups.h"
#include "script/host/script_bytes.h"
#include "script/host/script_cursor.h"
#include "script/host/script_heap.h"
#include "script/vm/host_adapter.h"

namespace script::host {
namespace {

using vm::HostArgs;
using vm::ScriptBytes;
using vm::Vm;

// 10205 read tokens of at most this many characters (a 512-byte buffer).
constexpr std::size_t kWordTokenSize = 512;
// Fields of 10216 are read into a buffer of this size.
constexpr std::size_t kFieldSize = kMaxDelimitedField + 1;
// 10213's array grows in steps of this many entries.
constexpr std::uint32_t kSplitArrayStep = 8;
// 10222 knows "%0" to "%9".
constexpr int kMaxPositionalTexts = 10;

// WritableText checks the area before TrimTrailing changes it, and the pointer TrimTrailing gives
// is passed on as it is.
char* Trailing(ScriptBytes text, const char* set) {
  return TrimTrailing(WritableText(text, "TrimTrailing"), set);
}
char* Leading(ScriptBytes text, const char* set) {
  return TrimLeading(WritableText(text, "TrimLeading"), set);
}

// Reads one token through the script's cursor into the token area, with the length limited by both
// the size given and the area. The flags quote and consume count as set for any value but 0.
int Token(Vm& vm, ScriptBytes cursor, ScriptBytes token, int size, const char* skip,
          const char* stop, int quote, int consume) {
  // Must live until GetToken has returned, because GetToken works through the pointer that get()
  // gives.
  ScriptCursor at(vm, cursor);
  return GetToken(at.get(), reinterpret_cast<char*>(token.data), Room(token, size), skip, stop,
                  quote != 0, consume != 0);
}

int Identifier(Vm& vm, ScriptBytes cursor, ScriptBytes buffer, int size, int anyStart,
               int consume) {
  ScriptCursor at(vm, cursor);
  return GetIdentifier(at.get(), reinterpret_cast<char*>(buffer.data), Room(buffer, size),
                       anyStart != 0, consume != 0);
}

// 0 when the next token equals the word (any case), 1 when it differs, 2 when none is left.
int NextTokenIs(Vm& vm, ScriptBytes cursor, const char* word) {
  ScriptCursor at(vm, cursor);
  char token[kWordTokenSize];
  // There is no skip set here: the token ends at a blank, comma, tab or newline, and quotes have
  // no special meaning.
  if (GetToken(at.get(), token, nullptr, " ,\t\n", false, true) == -1) return 2;
  // A null word is compared as an empty text, so it matches an empty token.
  return CompareNoCase(token, word == nullptr ? "" : word) == 0 ? 0 : 1;
}

int Expect(Vm& vm, ScriptBytes cursor, const char* allowed, const char* skip) {
  ScriptCursor at(vm, cursor);
  return ExpectChar(at.get(), allowed, skip);
}

const char* Skip(const char* text, const char* set) { return SkipChars(text, set); }
const char* Find(const char* text, const char* set) { return FindChars(text, set); }
int Blank(const char* text) { return IsBlank(text) ? 1 : 0; }

// Searches the first n bytes and gives a pointer into the area, or null when the byte is not among
// them. Only the low eight bits of the value count, so -1 looks for 255.
const std::uint8_t* FindByte(ScriptBytes area, int byte, int n) {
  // Must come before the size check: a negative n cast to size_t would be huge and end in the
  // fatal error instead of null.
  if (area.data == nullptr || n <= 0) return nullptr;
  // The whole range has to fit, even if the byte would be found before the area ends.
  if (static_cast<std::size_t>(n) > area.size) FatalError("find a byte: %d bytes overrun the area", n);
  return static_cast<const std::uint8_t*>(std::memchr(area.data, byte & 0xFF, static_cast<std::size_t>(n)));
}

int MatchList(const char* text, const char* list, int caseSensitive) {
  return MatchWildcardList(text, list, caseSensitive != 0) ? 1 : 0;
}

// Appends each further text up to the first null one.
std::uint32_t Append(ScriptBytes text, HostArgs rest) {
  if (text.data == nullptr) return 0;
  // The result is built in a string of its own, so a further text that lies in the destination is
  // read before anything is written there.
  std::string joined = TextIn(text, "append texts");
  // A zero word ends the list: with b, 0, c only b is appended.
  for (int i = 0; i < rest.Count() && rest.Word(i) != 0; ++i) joined += rest.Text(i);
  PutText(text, joined, "append texts");
  return text.address;
}

// Splits the text into an array in the script's heap, whose 4-byte entries are the script
// addresses of the fields. Gives 0 when SplitDelimited returns no array.
std::uint32_t Split(Vm& vm, const char* text, const char* delimiters, int quote, int trim,
                    std::uint32_t countAddress) {
  int count = 0;
  char** fields = SplitDelimited(text, delimiters, quote != 0, trim != 0, &count);
  // Stored before the early return, so the script gets its count even when there is no array;
  // address 0 means that no count is wanted.
  if (countAddress != 0) vm::Store(vm, vm::CurrentGlobals(vm), countAddress, std::int32_t{count});
  if (fields == nullptr) return 0;
  // Rounds up to a step with at least one entry to spare: 7 fields get 8 entries, 8 fields get 16.
  // Heap blocks start zeroed, so the entry after the last field reads as 0.
  std::uint32_t entries = (static_cast<std::uint32_t>(count) / kSplitArrayStep + 1) * kSplitArrayStep;
  std::uint32_t array = vm.memory.AllocateHeap(entries * 4);
  for (int i = 0; i < count; ++i) {
    std::uint32_t field = HeapText(vm, fields[i]);
    vm::Store(vm, nullptr, array + 4 * static_cast<std::uint32_t>(i), field);
  }
  // The native fields can go only now, after the loop has put each of them into the script's heap.
  FreeStringArray(fields, count);
  return array;
}

// Encloses a text in quotes only if it holds a quote or a comma. Inner quotes are doubled, so a"b
// becomes "a""b", while a,b becomes "a,b" and ab stays as it is. Null gives an empty text.
std::string Quoted(const char* text) {
  std::string plain = text == nullptr ? "" : text;
  if (plain.find('"') != std::string::npos) {
    std::string quoted = "\"";
    for (char c : plain) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
  }
  if (plain.find(',') != std::string::npos) return "\"" + plain + "\"";
  return plain;
}

// Quoted finishes its own copy before anything is stored, so the text may lie in the buffer
// itself.
std::uint32_t QuoteField(Vm& vm, ScriptBytes buffer, const char* text) {
  return PutTextOrHeap(vm, buffer, Quoted(text), "quote a field");
}

// Takes the content of a quoted field and turns each doubled quote into one: "a""b" x gives a"b,
// and what follows the closing quote is dropped. Without a closing quote the field runs to the end
// of the text.
std::string Unquoted(const char* text) {
  if (text == nullptr) return "";
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  // A text that does not open with a quote comes back whole, with its leading blanks.
  if (*p != '"') return text;
  std::string field;
  for (++p; *p != '\0'; ++p) {
    if (*p == '"') {
      // A quote not followed by another closes the field; p[1] is at worst the terminator.
      if (p[1] != '"') break;
      ++p;
    }
    field += *p;
  }
  return field;
}

// Undoes QuoteField: a,b quoted there as "a,b" comes back as a,b.
std::uint32_t UnquoteField(Vm& vm, ScriptBytes buffer, const char* text) {
  return PutTextOrHeap(vm, buffer, Unquoted(text), "unquote a field");
}

// Fields count from 0, so n = 2 reads three tokens, each replacing the one before. Gives 0 and
// leaves the buffer alone when the line runs out first.
int FieldOfLine(ScriptBytes buffer, const char* line, int n) {
  const char* cursor = line;
  char field[kFieldSize] = "";
  for (int i = 0; i <= n; ++i) {
    if (GetToken(&cursor, field, nullptr, ",\n", true, true) == -1) return 0;
  }
  // Without a buffer the call only tells whether the field exists.
  if (buffer.data != nullptr) PutText(buffer, field, "field of a line");
  return 1;
}

// Unlike Quoted it adds the quotes in every case and does not double inner ones. The returned
// pointer is the start of the area, where the opening quote now stands.
char* QuoteInPlace(ScriptBytes text) {
  char* plain = WritableText(text, "quote in place");
  if (plain == nullptr) return nullptr;
  // A separate copy is needed because the text moves one place to the right within its own area.
  std::string quoted = std::string("\"") + plain + "\"";
  PutText(text, quoted, "quote in place");
  return plain;
}

// The limit is the size of the area itself, as the script passes none.
char* Escapes(ScriptBytes buffer, const char* text, int flags) {
  if (buffer.data == nullptr) return nullptr;
  return DecodeEscapes(reinterpret_cast<char*>(buffer.data), buffer.size, text, flags);
}

// Tries each position of the text in turn and gives a pointer to the first match. An empty part
// finds nothing, unlike with strstr, which would give the start of the text.
const char* FindNoCase(const char* text, const char* part) {
  if (text == nullptr || part == nullptr || *text == '\0' || *part == '\0') return nullptr;
  std::size_t length = std::strlen(part);
  for (const char* p = text; *p != '\0'; ++p) {
    if (StartsWithNoCase(p, std::string_view(part, length))) return p;
  }
  return nullptr;
}

int TrueText(const char* text) { return IsTrueText(text) ? 1 : 0; }

// The result is always 0; the script sees the effect only in its text.
int Remove(ScriptBytes text, const char* set) {
  char* plain = WritableText(text, "RemoveChars");
  if (plain != nullptr) RemoveChars(plain, set);
  return 0;
}

// "%0" to "%9" below the count stand for the texts; any other '%' is copied.
int PositionalFormat(ScriptBytes buffer, int count, const char* format, HostArgs texts) {
  std::string result;
  // The smallest limit wins, so a count above the number of texts passed cannot read past them,
  // and a negative count replaces nothing.
  int usable = std::min({count, texts.Count(), kMaxPositionalTexts});
  for (const char* p = format == nullptr ? "" : format; *p != '\0'; ++p) {
    // At the last character p[1] is the terminator, which gives -48 and so never counts as a
    // digit.
    int digit = p[1] - '0';
    if (*p == '%' && digit >= 0 && digit < usable) {
      const char* text = texts.Text(digit);
      result += text == nullptr ? "" : text;
      // Steps over the digit. With a count of 2 and the texts a and b, "%1-%0 %2" gives "b-a %2".
      ++p;
    } else {
      result += *p;
    }
  }
  PutText(buffer, result, "positional format");
  // This is the length of the whole result, whatever part of it the buffer could take.
  return static_cast<int>(result.size());
}

}  // namespace

// Binds each function to its number. kReturnPointer goes with native pointers and also with the
// script addresses that Append, Split, QuoteField and UnquoteField give as plain words.
void RegisterTextFunctions(vm::HostRegistry& r) {
  using namespace vm;
  RegisterNative<&Trailing>(r, 10201, kReturnPointer);
  RegisterNative<&Leading>(r, 10202, kReturnPointer);
  RegisterNative<&Token>(r, 10203, kReturnInt);
  RegisterNative<&Identifier>(r, 10204, kReturnInt);
  RegisterNative<&NextTokenIs>(r, 10205, kReturnInt);
  RegisterNative<&Expect>(r, 10206, kReturnInt);
  RegisterNative<&Skip>(r, 10207, kReturnPointer);
  RegisterNative<&Find>(r, 10208, kReturnPointer);
  RegisterNative<&Blank>(r, 10209, kReturnInt);
  RegisterNative<&FindByte>(r, 10210, kReturnPointer);
  RegisterNative<&MatchList>(r, 10211, kReturnInt);
  RegisterNative<&Append>(r, 10212, kReturnPointer);
  RegisterNative<&Split>(r, 10213, kReturnPointer);
  RegisterNative<&QuoteField>(r, 10214, kReturnPointer);
  RegisterNative<&UnquoteField>(r, 10215, kReturnPointer);
  RegisterNative<&FieldOfLine>(r, 10216, kReturnInt);
  RegisterNative<&QuoteInPlace>(r, 10217, kReturnPointer);
  RegisterNative<&Escapes>(r, 10218, kReturnPointer);
  RegisterNative<&FindNoCase>(r, 10219, kReturnPointer);
  RegisterNative<&TrueText>(r, 10220, kReturnInt);
  RegisterNative<&Remove>(r, 10221, kReturnInt);
  RegisterNative<&PositionalFormat>(r, 10222, kReturnInt);
}

}  // namespace script::host
