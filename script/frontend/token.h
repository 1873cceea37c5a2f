// The current token of the lexer.
#pragma once

#include <cstdint>
#include <string>

#include "script/frontend/parse_node.h"

namespace script {

struct Symbol;

// Longest token text: identifiers, strings and numbers.
inline constexpr std::size_t kMaxTokenText = 4096;

struct Token {
  std::int32_t id = 0;
  std::string text;  // the table text, or a class description
  Symbol* symbol = nullptr;
  LiteralValue value;
  const char* file = nullptr;
  std::int32_t line = 0;
  bool endOfInput = false;
  bool unget = false;
};

}  // namespace script
