#include "contract/helpers/text_reader.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <unordered_set>

#include "contract/helpers/ascii.h"
#include "contract/helpers/bounded_output.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_mode_file.h"

std::int32_t g_lLineNumber = 1;

namespace {

// The text-mode files of the open streams. The C library keeps its open streams in a list of its
// own, where a leak checker does not look for the cookies; here a stream left open (as a script may
// leave one) is reachable like any other.
class OpenStreams {
 public:
  void Add(TextModeFile* file) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_files.insert(file);
  }
  void Remove(TextModeFile* file) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_files.erase(file);
  }

 private:
  std::mutex m_mutex;
  std::unordered_set<TextModeFile*> m_files;
};

OpenStreams& TheOpenStreams() {
  static OpenStreams* streams = new OpenStreams;  // never destroyed: streams may outlive statics
  return *streams;
}

// fopencookie functions of the text-mode stream; the cookie is the text-mode file.
ssize_t TextModeRead(void* cookie, char* buffer, std::size_t size) {
  TextModeFile* file = static_cast<TextModeFile*>(cookie);
  std::size_t count = 0;
  for (int c; count < size && (c = file->Get()) != -1;) buffer[count++] = static_cast<char>(c);
  if (count == 0 && file->HasError()) return -1;
  return static_cast<ssize_t>(count);
}

ssize_t TextModeWrite(void*, const char*, std::size_t) { return -1; }

int TextModeSeek(void* cookie, off64_t* position, int whence) {
  const long now = static_cast<TextModeFile*>(cookie)->Seek(static_cast<long>(*position), whence);
  if (now < 0) return -1;
  *position = now;
  return 0;
}

int TextModeClose(void* cookie) {
  std::unique_ptr<TextModeFile> file(static_cast<TextModeFile*>(cookie));
  TheOpenStreams().Remove(file.get());
  return file->Close();
}

}  // namespace

std::FILE* TextModeStream(std::FILE* raw) {
  if (raw == nullptr) return nullptr;
  auto file = std::make_unique<TextModeFile>(raw);
  const cookie_io_functions_t functions{TextModeRead, TextModeWrite, TextModeSeek, TextModeClose};
  std::FILE* stream = fopencookie(file.get(), "r", functions);
  if (stream == nullptr) return nullptr;
  TheOpenStreams().Add(file.release());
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

namespace {

bool IsDelimiter(int c, const char* delimiters) { return c == '\0' || InCharSet(c, delimiters); }

// The offset of the first byte c among the first count of the run's bytes, or count.
std::size_t FindIn(std::string_view run, char c, std::size_t count) {
  const auto* found = static_cast<const char*>(std::memchr(run.data(), c, count));
  return found != nullptr ? static_cast<std::size_t>(found - run.data()) : count;
}

// How many bytes of the run come before its first delimiter (all of them when none does).
std::size_t BeforeDelimiter(std::string_view run, const char* delimiters) {
  if (delimiters != nullptr && delimiters[0] == '\n' && delimiters[1] == '\0') {
    // The line readers' set, searched as a whole: the newline, then a NUL before it.
    return FindIn(run, '\0', FindIn(run, '\n', run.size()));
  }
  std::size_t length = 0;
  while (length < run.size() && !IsDelimiter(static_cast<unsigned char>(run[length]), delimiters)) {
    ++length;
  }
  return length;
}

// The line readers, the same for a stream and a text-mode file. A text-mode file's buffer is
// searched a run at a time, which takes the place of a call per character.
template <class Source>
int ReadToDelimiterFrom(Source& file, char* buffer, const char* delimiters, int n, bool consume) {
  BoundedOutput kept(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  int c;
  for (;;) {
    if constexpr (std::is_same_v<Source, TextModeFile>) {
      const std::string_view run = file.PlainRun();
      if (!run.empty()) {
        const std::string_view part = run.substr(0, BeforeDelimiter(run, delimiters));
        kept.Put(part.data(), part.size());
        if (!InCharSet('\n', delimiters)) {
          g_lLineNumber += static_cast<std::int32_t>(std::count(part.begin(), part.end(), '\n'));
        }
        file.Skip(part.size());
        if (part.size() == run.size()) continue;
        // The delimiter is in the run too, so it is what GetCharCounted would give and count.
        c = static_cast<unsigned char>(run[part.size()]);
        file.Skip(1);
        if (c == '\n') ++g_lLineNumber;
        break;
      }
    }
    c = GetCharCounted(file);
    if (c == -1 || IsDelimiter(c, delimiters)) break;
    kept.Put(static_cast<char>(c));
  }
  if (!consume) UngetCharCounted(c, file);
  kept.Terminate();
  return static_cast<int>(kept.Length());
}

template <class Source>
int ReadTextLineFrom(Source& file, char* buffer, const char* comments, int n) {
  if (buffer != nullptr && n > 0) buffer[0] = '\0';
  for (;;) {
    if constexpr (std::is_same_v<Source, TextModeFile>) {
      // Most lines start with neither a blank nor a comment: they are read without a push-back.
      const std::string_view run = file.PlainRun();
      const bool plain_start = !run.empty() && !IsAsciiBlank(run[0]) &&
                               !InCharSet(static_cast<unsigned char>(run[0]), comments);
      if (plain_start) return ReadToDelimiterFrom(file, buffer, "\n", n, true);
    }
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
      ReadToDelimiterFrom(file, nullptr, "\n", 0, true);
      return 0;
    }
    return blanks + ReadToDelimiterFrom(file, buffer != nullptr ? buffer + blanks : nullptr, "\n",
                                        n - blanks, true);
  }
}

}  // namespace

int ReadToDelimiter(std::FILE* file, char* buffer, const char* delimiters, int n, bool consume) {
  return ReadToDelimiterFrom(file, buffer, delimiters, n, consume);
}

int ReadToDelimiter(TextModeFile& file, char* buffer, const char* delimiters, int n, bool consume) {
  return ReadToDelimiterFrom(file, buffer, delimiters, n, consume);
}

int ReadTextLine(std::FILE* file, char* buffer, const char* comments, int n) {
  return ReadTextLineFrom(file, buffer, comments, n);
}

int ReadTextLine(TextModeFile& file, char* buffer, const char* comments, int n) {
  return ReadTextLineFrom(file, buffer, comments, n);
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
