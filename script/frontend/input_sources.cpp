// Input sources and the character reader.
#include "script/frontend/input_sources.h"

#include "contract/helpers/text_reader.h"
#include "script/frontend/compile_context.h"

namespace script {

// Delivers the program text one character at a time from a stack of open files, with pending macro
// text taking precedence. GetChar notes where each character came from so that UngetChar can
// return it to the same place. At the end of a source the reader gets -1 until PopInputSource
// uncovers the one below and restores its line. The shared line counter has to stay right through
// all of this, including push-back.
InputSource::~InputSource() {
  if (ownsFile && file != nullptr) std::fclose(file);
}

namespace {

InputSource* Top(CompileContext& ctx) {
  return ctx.input.sources.empty() ? nullptr : ctx.input.sources.back().get();
}

// At a line start: a '[' there ends the source and stays in the stream.
bool AtSectionHeader(InputSource& source) {
  int next = GetCharCounted(source.file);
  UngetCharCounted(next, source.file);
  if (next == '[') source.ended = true;
  return source.ended;
}

void PushSource(CompileContext& ctx, std::FILE* file, const char* name, bool owned) {
  auto source = std::make_unique<InputSource>();
  // Tokens store this pointer as their file, so the name must outlive the source itself.
  source->name = ctx.KeepName(name);
  source->file = file;
  source->ownsFile = owned;
  ctx.input.sources.push_back(std::move(source));
  // The start of the text is a line start too: an empty text before the next header is empty.
  AtSectionHeader(*ctx.input.sources.back());
}

}  // namespace

void OpenScriptSource(CompileContext& ctx, std::FILE* file, const char* name, std::int32_t line) {
  g_lLineNumber = line + 1;
  PushSource(ctx, file, name, false);
  LinkKeywords(ctx.keywords);
}

void PushIncludeSource(CompileContext& ctx, std::FILE* file, const char* name) {
  // Must come before both the reset and the push: afterwards the old line is gone and Top is the
  // new source.
  Top(ctx)->savedLine = g_lLineNumber;
  g_lLineNumber = 1;
  PushSource(ctx, file, name, true);
}

bool PopInputSource(CompileContext& ctx) {
  if (ctx.input.sources.empty()) return false;
  ctx.input.sources.pop_back();
  InputSource* below = Top(ctx);
  if (below == nullptr) return false;
  g_lLineNumber = below->savedLine;
  return true;
}

const char* TopSourceName(const CompileContext& ctx) {
  return ctx.input.sources.empty() ? nullptr : ctx.input.sources.back()->name;
}

int RawChar(CompileContext& ctx) {
  InputSource* source = Top(ctx);
  if (source == nullptr) return -1;
  // Looked at before the ended flag, so characters given back are still delivered after the end
  // was found.
  if (!source->pushback.empty()) {
    int c = source->pushback.back();
    source->pushback.pop_back();
    // Push-back bypasses the counting stream reader, so this makes up for the decrement in
    // UngetChar.
    if (c == '\n') ++g_lLineNumber;
    return c;
  }
  if (source->ended) return -1;
  int c = GetCharCounted(source->file);
  if (c == -1) {
    source->ended = true;
    return -1;
  }
  // The newline before a section header is swallowed: the caller gets -1 in its place.
  if (c == '\n' && AtSectionHeader(*source)) return -1;
  return c;
}

int GetChar(CompileContext& ctx) {
  MacroState& macros = ctx.macros;
  macros.lastFromBuffer = macros.pending > 0;
  if (!macros.lastFromBuffer) return RawChar(ctx);
  --macros.pending;
  // The cast keeps bytes above 127 positive, so none can be mistaken for the -1 of an end.
  return static_cast<unsigned char>(macros.buffer[macros.pos++]);
}

void UngetChar(CompileContext& ctx, int c) {
  if (c == -1) return;
  MacroState& macros = ctx.macros;
  if (macros.lastFromBuffer) {
    // Stepping back is enough because the character still lies in the buffer. This holds only
    // while no ExpandMacro call has moved the text since it was read.
    --macros.pos;
    ++macros.pending;
    macros.lastFromBuffer = false;
    return;
  }
  InputSource* source = Top(ctx);
  if (source == nullptr) return;
  source->pushback.push_back(c);
  if (c == '\n') --g_lLineNumber;
}

}  // namespace script
