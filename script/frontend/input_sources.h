// The stack of input sources (the macro text, then the files it includes) and the character
// reader on top of it, with the push-back of pending macro text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace script {

struct CompileContext;

// Includes open at once: a file that includes itself stops here, not at the process's file limit.
inline constexpr int kMaxIncludeDepth = 16;

struct InputSource {
  InputSource() = default;
  InputSource(const InputSource&) = delete;
  InputSource& operator=(const InputSource&) = delete;
  ~InputSource();

  const char* name = nullptr;
  std::int32_t savedLine = 0;  // the line counter to restore when the source above ends
  std::FILE* file = nullptr;
  bool ownsFile = false;  // include files are ours; the macro text's stream is the caller's
  // Characters given back to this source: the stream itself holds the one peeked after a newline.
  std::vector<int> pushback;
  bool ended = false;  // once the end is reported it stays reported
};

struct InputStack {
  std::vector<std::unique_ptr<InputSource>> sources;
};

// Pushes the macro text (the stream positioned at its first line) as the first source, sets the
// line counter to line + 1 and links the keyword table.
void OpenScriptSource(CompileContext& ctx, std::FILE* file, const char* name, std::int32_t line);
// Pushes an include file (owned) after saving the line counter; the counter restarts at 1.
void PushIncludeSource(CompileContext& ctx, std::FILE* file, const char* name);
// Pops the top source and restores the line counter of the one below; false when none remains.
bool PopInputSource(CompileContext& ctx);
// The name of the top source, or null with none open.
const char* TopSourceName(const CompileContext& ctx);

// The next character of the top source (0..255), or -1 at its end; a newline followed by a line
// that starts with '[' is the end (the '[' is left for the configuration reader).
int RawChar(CompileContext& ctx);
// The next character of pending macro text, else of the top source.
int GetChar(CompileContext& ctx);
// Gives back the character just read, to where it came from; -1 is ignored.
void UngetChar(CompileContext& ctx, int c);

}  // namespace script
