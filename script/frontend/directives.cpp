// Comments and directives.
#include "script/frontend/directives.h"

#include <string>

#include "contract/helpers/find_file_no_case.h"
#include "contract/helpers/text_reader.h"
#include "script/frontend/compile_context.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/lexer.h"
#include "script/frontend/symbol_dump.h"

namespace script {

// Handles the text that yields no token of its own, reading it character by character through the
// same reader as the lexer. RunDirective looks the name up in the keyword table and hands over to
// the directive's function. An include only pushes a new source and a define only stores a macro;
// their text is read later, when the lexer's loop asks for its next character.
void SkipBlockComment(CompileContext& ctx) {
  std::int32_t startLine = g_lLineNumber;
  int depth = 1;
  while (depth > 0) {
    int c = GetChar(ctx);
    if (c == -1) {
      // The counter has run on to the end of the source by now; going back makes the error name
      // the line where the comment began.
      g_lLineNumber = startLine;
      LexError(ctx, "comment not closed");
    }
    if (c != '*' && c != '/') continue;
    int next = GetChar(ctx);
    if (c == '*' && next == '/') {
      --depth;
    } else if (c == '/' && next == '*') {
      ++depth;
    } else {
      UngetChar(ctx, next);
    }
  }
}

void SkipLineComment(CompileContext& ctx) {
  for (int c = GetChar(ctx); c != '\n' && c != -1; c = GetChar(ctx)) {
  }
}

namespace {

// The identifier characters from the next one on (the first other character is given back).
std::string ReadName(CompileContext& ctx, std::string name) {
  int c = GetChar(ctx);
  for (; IsIdentifierChar(c); c = GetChar(ctx)) AppendTokenChar(ctx, name, c);
  UngetChar(ctx, c);
  return name;
}

void Include(CompileContext& ctx) {
  int open = SkipWhiteSpace(ctx);
  if (open != '"' && open != '<') LexError(ctx, "invalid #include statement");
  std::string name;
  for (int c = GetChar(ctx); c != '"' && c != '>'; c = GetChar(ctx)) {
    if (c == '\n' || c == -1) LexError(ctx, "invalid #include statement '%s'", name.c_str());
    AppendTokenChar(ctx, name, c);
  }
  std::string path = FindFileNoCase(name);
  std::FILE* file = path.empty() ? nullptr : OpenTextFile(path.c_str());
  if (file == nullptr) LexError(ctx, "Cannot open include file '%s'", name.c_str());
  // The count includes the script itself, so sixteen includes can be open: the sixteenth sees 16
  // and passes, the seventeenth sees 17 and fails.
  int depth = static_cast<int>(ctx.input.sources.size());
  if (depth > kMaxIncludeDepth) {
    // No InputSource owns the file yet and the check below throws, so it has to be closed here.
    std::fclose(file);
    CheckNestingLimit(ctx, depth, kMaxIncludeDepth, "#include files");
  }
  PushIncludeSource(ctx, file, name.c_str());
}

void Define(CompileContext& ctx) {
  int first = SkipWhiteSpace(ctx);
  if (!IsIdentifierStart(first)) LexError(ctx, "invalid #define statement");
  std::string name = ReadName(ctx, std::string(1, static_cast<char>(first)));
  // Refusing a second definition keeps the names in the macro tree unique.
  if (FindMacro(ctx, name) != nullptr) LexError(ctx, "symbol already defined: %s", name.c_str());
  // A keyword may be defined as a macro too; it gets no symbol, and the lexer looks for macros
  // before keywords.
  if (FindKeyword(ctx.keywords, name.c_str()) == nullptr && SymFind(ctx, name.c_str()) == nullptr)
    SymAdd(ctx, name.c_str(), false);
  // The body comes from the source itself, not from pending macro text; its newline is read the
  // ordinary way, so a section header on the next line still ends the text.
  std::string body;
  // ReadName gave back the character after the name, so the body starts with it: "#define A 5"
  // stores " 5".
  while (static_cast<int>(body.size()) < kMaxMacroBody) {
    int c = RawChar(ctx);
    if (c == '\n' || c == -1) break;
    body += static_cast<char>(c);
  }
  DefineMacro(ctx, name, body);
}

}  // namespace

void RunDirective(CompileContext& ctx) {
  // The name starts out as "#" because directives are looked up with it, as in "#include".
  std::string name = ReadName(ctx, "#");
  const KeywordRow* directive = FindKeyword(ctx.keywords, name.c_str());
  switch (directive != nullptr ? directive->id : 0) {
    case kTokInclude: Include(ctx); break;
    case kTokDefine: Define(ctx); break;
    case kTokDumpSym: DumpSymbols(ctx); break;
    default: LexError(ctx, "unknown directive '%s'\n", name.c_str());
  }
}

}  // namespace script
