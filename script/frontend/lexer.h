// The token interface the parser reads through: one current token and one token of look-ahead.
#pragma once

#include <cstdint>
#include <string>

namespace script {

struct CompileContext;

// Reads the next token and makes it current; 0 at the end of all input.
std::int32_t NextToken(CompileContext& ctx);
// The next NextToken gives the current token again; twice in a row is an internal error.
void UngetToken(CompileContext& ctx);
// The id of the next token, left unread.
std::int32_t PeekToken(CompileContext& ctx);
// Reads the next token: its id when it is one of those given, else 0 and the token left unread.
std::int32_t MatchToken(CompileContext& ctx, std::int32_t a);
std::int32_t MatchToken2(CompileContext& ctx, std::int32_t a, std::int32_t b);
std::int32_t MatchToken4(CompileContext& ctx, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
// Reads the next token, which must have the id, else the error "Expected '%s', got '%s'".
void ExpectToken(CompileContext& ctx, std::int32_t id);
// True when the current token starts a type: a basic type keyword, "struct", "union" or a type name.
bool IsTypeStart(const CompileContext& ctx);

// Lexer internals shared with the directives.
// Skips blanks, tabs and newlines; returns the first other character (or -1).
int SkipWhiteSpace(CompileContext& ctx);
// Appends a character to the token text; beyond its limit the error "string too large".
void AppendTokenChar(CompileContext& ctx, std::string& text, int c);
// True for a letter or '_' (start) / also a digit (rest).
bool IsIdentifierStart(int c);
bool IsIdentifierChar(int c);

}  // namespace script
