#include "contract/helpers/text_reader.h"

#include <sys/types.h>

#include <cstring>

#include "contract/helpers/string_helpers.h"

std::int32_t g_lLineNumber = 1;

namespace {

// fopencookie functions of the text-mode stream; the cookie is the raw stream.
ssize_t TextModeRead(void* cookie, char* buffer, std::size_t size) {
  std::FILE* raw = static_cast<std::FILE*>(cookie);
  std::size_t count = 0;
  while (count < size) {
    int c = std::getc(raw);
    if (c == EOF) break;
    if (c == '\r') {
      const int next = std::getc(raw);
      if (next == '\n') {
        c = '\n';
      } else if (next != EOF) {
        std::ungetc(next, raw);
      }
    }
    buffer[count++] = static_cast<char>(c);
  }
  if (count == 0 && std::ferror(raw)) return -1;
  return static_cast<ssize_t>(count);
}

ssize_t TextModeWrite(void*, const char*, std::size_t) { return -1; }

int TextModeSeek(void* cookie, off64_t* position, int whence) {
  std::FILE* raw = static_cast<std::FILE*>(cookie);
  if (fseeko(raw, *position, whence) != 0) return -1;
  const off_t now = ftello(raw);
  if (now < 0) return -1;
  *position = now;
  return 0;
}

int TextModeClose(void* cookie) { return std::fclose(static_cast<std::FILE*>(cookie)); }

}  // namespace

std::FILE* TextModeStream(std::FILE* raw) {
  if (raw == nullptr) return nullptr;
  const cookie_io_functions_t functions{TextModeRead, TextModeWrite, TextModeSeek, TextModeClose};
  std::FILE* stream = fopencookie(raw, "r", functions);
  if (stream == nullptr) {
    std::fclose(raw);
    return nullptr;
  }
  // Unbuffered: a buffer of translated bytes would make ftell's offsets differ from raw offsets.
  std::setvbuf(stream, nullptr, _IONBF, 0);
  return stream;
}

std::FILE* OpenTextFile(const char* path) {
  if (path == nullptr) return nullptr;
  return TextModeStream(std::fopen(path, "rb"));
}

int GetCharCounted(std::FILE* file) {
  if (file == nullptr) return -1;
  const int c = std::getc(file);
  if (c == EOF) return -1;
  if (c == '\n') ++g_lLineNumber;
  return c;
}

int UngetCharCounted(int c, std::FILE* file) {
  if (c == -1 || file == nullptr) return -1;
  if (std::ungetc(c, file) == EOF) return -1;
  if (c == '\n') --g_lLineNumber;
  return c;
}

int ReadToDelimiter(std::FILE* file, char* buffer, const char* delimiters, int n, bool consume) {
  int stored = 0;
  int c;
  while ((c = GetCharCounted(file)) != -1) {
    if (c == '\0' || InCharSet(c, delimiters)) break;
    if (stored < n) {
      if (buffer != nullptr) buffer[stored] = static_cast<char>(c);
      ++stored;
    }
  }
  if (!consume) UngetCharCounted(c, file);
  if (n <= 0) return 0;
  if (stored == n) --stored;
  if (buffer != nullptr) buffer[stored] = '\0';
  return stored;
}

int ReadTextLine(std::FILE* file, char* buffer, const char* comments, int n) {
  if (buffer != nullptr && n > 0) buffer[0] = '\0';
  for (;;) {
    int blanks = 0;
    int c;
    while ((c = GetCharCounted(file)) == ' ' || c == '\t') {
      if (blanks < n - 1) {
        if (buffer != nullptr) buffer[blanks] = static_cast<char>(c);
        ++blanks;
      }
    }
    if (c == -1) {
      if (buffer != nullptr && n > 0) buffer[0] = '\0';
      return -1;
    }
    if (InCharSet(c, comments)) {
      while (c != '\n' && c != -1) c = GetCharCounted(file);
      continue;
    }
    UngetCharCounted(c, file);
    if (n <= 0) {
      ReadToDelimiter(file, nullptr, "\n", 0, true);
      return 0;
    }
    return blanks + ReadToDelimiter(file, buffer != nullptr ? buffer + blanks : nullptr, "\n",
                                    n - blanks, true);
  }
}

char* ReadZString(std::FILE* file, char* buffer, std::size_t size) {
  std::size_t stored = 0;
  if (file != nullptr) {
    int c;
    while ((c = std::getc(file)) != EOF && c != 0x00 && c != 0xFF) {
      if (buffer != nullptr && stored + 1 < size) buffer[stored++] = static_cast<char>(c);
    }
  }
  if (buffer != nullptr && size > 0) buffer[stored] = '\0';
  return buffer;
}
