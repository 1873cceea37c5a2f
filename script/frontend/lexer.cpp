// The lexer: identifiers and macro expansion, numbers, character constants, strings, operators.
#include "script/frontend/lexer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "contract/helpers/text_reader.h"
#include "script/frontend/compile_context.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/directives.h"

namespace script {

namespace {

// Turns characters into the single current token in ctx.token. NextToken chooses a reader by the
// first character and goes round again when it met a macro, a comment, a directive or the end of
// an include file. Otherwise FinishToken stamps the position and the token is returned. Peeking
// and matching are built on NextToken plus one unget flag, so there is one token of look-ahead and
// no more.
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsIdentifierStart(int c) { return IsLetter(c) || c == '_'; }
bool IsIdentifierChar(int c) { return IsIdentifierStart(c) || IsDigit(c); }

namespace {

void SetToken(Token& token, std::int32_t id, const char* text) {
  token.id = id;
  token.text = text;
}

// Identifier, keyword or macro; true when it was a macro whose body is now pending.
bool ReadIdentifier(CompileContext& ctx, int c) {
  // Taken before the loop, since each further GetChar overwrites the flag; at this point it still
  // tells where the first character came from.
  bool insideBody = ctx.macros.lastFromBuffer;
  std::string name;
  for (; IsIdentifierChar(c); c = GetChar(ctx)) AppendTokenChar(ctx, name, c);
  UngetChar(ctx, c);
  // A macro that may not expand here falls through and is treated as a keyword or plain
  // identifier.
  if (const Macro* macro = FindMacro(ctx, name); macro != nullptr && MayExpand(ctx, *macro, insideBody)) {
    ExpandMacro(ctx, *macro);
    ctx.token.id = 0;
    return true;
  }
  if (const KeywordRow* keyword = FindKeyword(ctx.keywords, name.c_str())) {
    SetToken(ctx.token, keyword->id, keyword->text);
    return false;
  }
  SetToken(ctx.token, kTokIdentifier, "identifier");
  Symbol* symbol = SymFind(ctx, name.c_str());
  // An unknown name is entered on first sight, so the parser gets a symbol even for a name that is
  // not declared yet.
  ctx.token.symbol = symbol != nullptr ? symbol : SymAdd(ctx, name.c_str(), false);
  return false;
}

// An integer with the base of its prefix, beyond 32 bits clamped; false when text is left over.
bool ConvertInteger(const std::string& text, std::int32_t& value) {
  int base = 10;
  std::size_t start = 0;
  // "0x1F" is read from its third character in base 16 and gives 31; "017" is read from its second
  // in base 8 and gives 15.
  if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    start = 2;
  } else if (text[0] == '0') {
    base = 8;
    start = 1;
  }
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  if (first == last) {
    value = 0;
    return base == 8;  // "0" alone; "0x" alone leaves the x unread
  }
  std::uint64_t digits = 0;
  auto [end, error] = std::from_chars(first, last, digits, base);
  // The conversion stops at the first character that is no digit of the base, so "12ab" and "089"
  // are both refused here.
  if (end != last) return false;
  constexpr std::uint64_t kMax = std::numeric_limits<std::int32_t>::max();
  // When the number does not fit 64 bits, digits is left at 0, so the error code has to be tested
  // as well. 0xFFFFFFFF fits but exceeds the maximum, and becomes 2147483647.
  value = error == std::errc::result_out_of_range || digits > kMax ? static_cast<std::int32_t>(kMax)
                                                                    : static_cast<std::int32_t>(digits);
  return true;
}

// A decimal floating-point number in the C locale; false when text is left over.
bool ConvertFloat(const std::string& text, double& value) {
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::general);
  // Text such as "1.2.3" stops at the second point and is refused.
  if (end != last) return false;
  if (error == std::errc::result_out_of_range) {
    bool tiny = text.find("e-") != std::string::npos || text.find("E-") != std::string::npos;
    value = tiny ? 0.0 : HUGE_VAL;
  }
  return true;
}

void ReadNumber(CompileContext& ctx, int c) {
  std::string text;
  // A number takes letters, digits and points; an underscore starts the next token.
  for (; IsLetter(c) || IsDigit(c) || c == '.'; c = GetChar(ctx)) AppendTokenChar(ctx, text, c);
  UngetChar(ctx, c);
  bool converted;
  // The point alone decides the kind: "1.5" is a float, while "1e5" goes to ConvertInteger and is
  // a format error. A sign is never part of the number; it is read as an operator.
  if (text.find('.') != std::string::npos) {
    converted = ConvertFloat(text, ctx.token.value.d);
    SetToken(ctx.token, kTokFloatLit, "float value");
  } else {
    converted = ConvertInteger(text, ctx.token.value.l);
    SetToken(ctx.token, kTokIntLit, "int literal");
  }
  if (!converted) LexError(ctx, "number format error: %s\n", text.c_str());
}

// The character after a backslash: 0, \, n and r have their meanings, others stand for themselves.
int Escaped(int c) {
  // Only one character is taken, so "\012" in a string is a NUL followed by the digits 1 and 2.
  switch (c) {
    case '0': return 0;
    case 'n': return '\n';
    case 'r': return '\r';
    default: return c;
  }
}

void ReadCharConstant(CompileContext& ctx) {
  int c = GetChar(ctx);
  if (c == '\n' || c == -1) LexError(ctx, "closing quote not found");
  // Tested before the escape is resolved, so an escaped quote is still a valid constant.
  if (c == '\'') LexError(ctx, "empty character constant");
  if (c == '\\') {
    c = GetChar(ctx);
    if (c == -1) LexError(ctx, "closing quote not found");
    c = Escaped(c);
  }
  // Exactly one character or escape is allowed; a newline or the end of the source in this place
  // gives the same error.
  if (GetChar(ctx) != '\'') LexError(ctx, "too many characters in constant");
  SetToken(ctx.token, kTokCharLit, "char value");
  // Stored as 0 to 255, whatever the signedness of char.
  ctx.token.value.l = static_cast<unsigned char>(c);
}

void ReadString(CompileContext& ctx) {
  std::int32_t startLine = g_lLineNumber;
  std::string text;
  // A newline does not end the string, so a literal may span lines. An escaped quote does not end
  // it either: it is appended in the body, and the loop test sees only the character after it.
  for (int c = GetChar(ctx); c != '"'; c = GetChar(ctx)) {
    if (c == '\\') {
      c = GetChar(ctx);
      if (c != -1) c = Escaped(c);
    }
    if (c == -1) {
      // Reports the line of the opening quote, not the end of the source.
      g_lLineNumber = startLine;
      LexError(ctx, "closing quote not found");
    }
    AppendTokenChar(ctx, text, c);
  }
  SetToken(ctx.token, kTokStringLit, "string literal");
  ctx.token.value.text = text.c_str();  // an escaped NUL ends the literal there
}

// The characters that may follow an operator's first character to form a longer one.
const char* Continuations(int c) {
  switch (c) {
    case '=': case '!': case '^': case '%': return "=";
    case '+': return "=+";
    case '-': return "=->";
    case '&': return "=&";
    case '|': return "=|";
    case '*': return "=/";
    case '/': return "=/*";
    case '<': return "=<";
    case '>': return "=>";
    default: return "";
  }
}

// The test for a positive value is needed because strchr also finds the terminating NUL, so 0
// would pass as an operator.
bool StartsOperator(int c) { return c > 0 && std::strchr("~@#$()[]{},.?:;\\=!^%+-&|*/<>", c) != nullptr; }

void ReadOperator(CompileContext& ctx, int c) {
  if (!StartsOperator(c)) LexError(ctx, "Unknown Character '%c' [%2x]\n", c, c);
  std::string text(1, static_cast<char>(c));
  int next = GetChar(ctx);
  if (next > 0 && std::strchr(Continuations(c), next) != nullptr) {
    text += static_cast<char>(next);
    // Only a doubled '<' or '>' can take a third character: "<<=" is one token, while "<=" is
    // complete after two.
    if ((c == '<' || c == '>') && next == c) {
      int third = GetChar(ctx);
      if (third == '=') {
        text += '=';
      } else {
        UngetChar(ctx, third);
      }
    }
  } else {
    UngetChar(ctx, next);
  }
  // The row is used directly, so every text built above needs an entry in the keyword table; a new
  // continuation needs one too.
  const KeywordRow* row = FindKeyword(ctx.keywords, text.c_str());
  SetToken(ctx.token, row->id, row->text);
}

void FinishToken(CompileContext& ctx) {
  Token& token = ctx.token;
  token.file = TopSourceName(ctx);
  // The counter is read after the token, so a string that spans lines carries its last line.
  token.line = g_lLineNumber;
  token.unget = false;
  CompilerTrace(ctx, kTraceTokens, "%s(%3d): ID:[%3d] STR:[%-16s]  (%-24s)\n", token.file ? token.file : "",
                token.line, token.id, token.text.c_str(), token.symbol ? token.symbol->name.c_str() : "");
}

}  // namespace

void AppendTokenChar(CompileContext& ctx, std::string& text, int c) {
  // Checked before appending, so the text never grows beyond kMaxTokenText characters.
  if (text.size() >= kMaxTokenText) LexError(ctx, "string too large: %s\n", text.c_str());
  text += static_cast<char>(c);
}

int SkipWhiteSpace(CompileContext& ctx) {
  int c = GetChar(ctx);
  while (c == ' ' || c == '\t' || c == '\n') c = GetChar(ctx);
  return c;
}

std::int32_t NextToken(CompileContext& ctx) {
  Token& token = ctx.token;
  // A token given back is returned with its text, symbol, value and position unchanged, and no
  // input is read.
  if (token.unget) {
    token.unget = false;
    return token.id;
  }
  // Reset only here and not in the loop: each expansion starts another round, and the limit has to
  // count them all together.
  ctx.macros.expansionsThisToken = 0;
  for (;;) {
    token.text.clear();
    token.symbol = nullptr;
    token.value = LiteralValue{};
    if (token.endOfInput || ctx.input.sources.empty()) return 0;
    int c = SkipWhiteSpace(ctx);
    if (c == -1) {
      // The end of an include file is no token; reading goes on in the file that included it.
      if (PopInputSource(ctx)) continue;
      // The last source has been popped, so the end token gets no file name and a ParseError at it
      // prints without a position.
      token.id = 0;
      FinishToken(ctx);
      token.endOfInput = true;
      return 0;
    }
    if (IsIdentifierStart(c)) {
      if (ReadIdentifier(ctx, c)) continue;
    } else if (IsDigit(c)) {
      ReadNumber(ctx, c);
    } else if (c == '"') {
      ReadString(ctx);
    } else if (c == '\'') {
      ReadCharConstant(ctx);
    } else {
      ReadOperator(ctx, c);
    }
    // Comment openers and '#' arrive as ordinary operator tokens. They are used up here and the
    // loop goes on, so the parser never receives them.
    if (token.id == kTokCommentOpen) {
      SkipBlockComment(ctx);
      continue;
    }
    if (token.id == kTokLineComment) {
      SkipLineComment(ctx);
      continue;
    }
    if (token.id == kTokHash) {
      RunDirective(ctx);
      continue;
    }
    FinishToken(ctx);
    return token.id;
  }
}

// The flag holds one token only, hence the error when it is already set.
void UngetToken(CompileContext& ctx) {
  if (ctx.token.unget) LexError(ctx, "Internal error: cannot unget twice '%s'\n", ctx.token.text.c_str());
  ctx.token.unget = true;
}

// The peeked token replaces the current one in ctx.token, so a caller must first save what it
// still needs of the token before it.
std::int32_t PeekToken(CompileContext& ctx) {
  std::int32_t id = NextToken(ctx);
  UngetToken(ctx);
  return id;
}

std::int32_t MatchToken4(CompileContext& ctx, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  std::int32_t id = NextToken(ctx);
  if (id == a || id == b || id == c || id == d) return id;
  // The token stays in ctx.token after a mismatch, where callers can still inspect it.
  UngetToken(ctx);
  return 0;
}

// The shorter forms repeat an id to fill the unused places.
std::int32_t MatchToken(CompileContext& ctx, std::int32_t a) { return MatchToken4(ctx, a, a, a, a); }

std::int32_t MatchToken2(CompileContext& ctx, std::int32_t a, std::int32_t b) {
  return MatchToken4(ctx, a, b, b, b);
}

void ExpectToken(CompileContext& ctx, std::int32_t id) {
  if (NextToken(ctx) != id) LexError(ctx, "Expected '%s', got '%s'\n", TokenText(id), ctx.token.text.c_str());
}

bool IsTypeStart(const CompileContext& ctx) {
  std::int32_t id = ctx.token.id;
  if (IsBasicTypeToken(id) || id == kTokStruct || id == kTokUnion) return true;
  // The symbol's kind is looked at now, so a typedef must have been processed before its name can
  // start a type.
  return id == kTokIdentifier && ctx.token.symbol != nullptr && ctx.token.symbol->kind == kSymTypeName;
}

}  // namespace script
