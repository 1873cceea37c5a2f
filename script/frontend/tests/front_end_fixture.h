// A compilation context reading a macro text from a file, with what it prints captured.
#pragma once

#include <cstdio>
#include <string>

#include "contract/helpers/text_reader.h"
#include "script/frontend/compile_context.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/lexer.h"
#include "script/frontend/tests/captured_output.h"
#include "testsupport/temp_folder.h"

namespace script {

// Table rows: a macro text and the tokens it gives, or the text and what the compiler prints.
struct TokenCase {
  const char* source;
  const char* tokens;
};
struct ErrorCase {
  std::string source;
  std::string output;
};

class FrontEnd {
 public:
  explicit FrontEnd(const std::string& text, CompilerOptions options = {}) : ctx(options, out.File()) {
    WriteBytes(folder / "macros.cfg", text);
    source = OpenTextFile((folder / "macros.cfg").c_str());
    OpenScriptSource(ctx, source, "macros.cfg", 0);
  }
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;
  ~FrontEnd() { std::fclose(source); }

  // The tokens up to the end, blank-separated: identifiers by name, literals by value, strings
  // quoted, the rest by their table text.
  std::string Tokens() {
    std::string text;
    try {
      while (NextToken(ctx) != 0) {
        if (!text.empty()) text += ' ';
        text += TokenShown();
      }
    } catch (const CompileError&) {
    }
    return text;
  }

  // What is left in the stream after the macro text (the configuration reader's next line).
  std::string Rest() {
    std::string rest;
    for (int c = GetCharCounted(source); c != -1; c = GetCharCounted(source)) rest += static_cast<char>(c);
    return rest;
  }

  TempFolder folder;
  CapturedOutput out;
  CompileContext ctx;
  std::FILE* source;

 private:
  std::string TokenShown() const {
    const Token& token = ctx.token;
    switch (token.id) {
      case kTokIdentifier: return token.symbol->name;
      case kTokIntLit: return std::to_string(token.value.l);
      case kTokCharLit: return "'" + std::to_string(token.value.l);
      case kTokFloatLit: return "f" + std::to_string(token.value.d);
      case kTokStringLit: return "\"" + token.value.text + "\"";
      default: return token.text;
    }
  }
};

}  // namespace script
