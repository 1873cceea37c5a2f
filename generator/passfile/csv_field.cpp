// The pass file's field reader, which works on the file itself rather than on a line read whole.
#include "generator/passfile/csv_field.h"

#include "contract/helpers/text_reader.h"
#include "generator/passfile/field_values.h"

namespace {

// Room of a number field: more than any number or expression of a pass-file line.
constexpr std::size_t kNumberFieldSize = 4096;

// Reads past the rest of a field that did not fit, up to and including the line end (or a comma,
// when asked); returns the character that ended it (-1 at the end of the file).
int SkipTo(TextModeFile& file, bool stop_at_comma) {
  int c;
  while ((c = GetCharCounted(file)) != -1 && c != '\n' && !(stop_at_comma && c == ',')) {
  }
  return c;
}

int EndCode(int mode, int end, bool nothing_read) {
  switch (mode) {
    case kCsvSkipLine:
      return end == ',' ? 3 : 0;
    case kCsvEndChar:
      return end;
    default:
      if (end == ',') return 0;
      return end == -1 && nothing_read ? 1 : 2;
  }
}

}  // namespace

int ReadCsvField(TextModeFile& file, char* buffer, std::size_t size, int mode) {
  std::size_t stored = 0;
  bool quoted = false;
  int c = GetCharCounted(file);
  const bool nothing_read = c == -1;
  int end = -1;
  for (;;) {
    if (c == -1 || c == '\n' || (c == ',' && !quoted)) {
      end = c;
      break;
    }
    if (c == '"') {
      const int next = GetCharCounted(file);
      if (next != '"') {
        quoted = !quoted;
        c = next;
        continue;
      }
    }
    if (buffer != nullptr) {
      if (stored + 1 >= size) {
        end = SkipTo(file, mode != kCsvSkipLine);
        break;
      }
      buffer[stored++] = static_cast<char>(c);
    }
    c = GetCharCounted(file);
  }
  if (buffer != nullptr && size > 0) buffer[stored] = '\0';
  return EndCode(mode, end, nothing_read);
}

int ReadNumberField(TextModeFile& file, double* number, int mode) {
  char field[kNumberFieldSize];
  const int code = ReadCsvField(file, field, sizeof field, mode);
  const bool converted = mode == kCsvEndChar ? code == ',' || code == '\n' : code == 0;
  if (converted) ParseNumberField(field, number);
  return code;
}
