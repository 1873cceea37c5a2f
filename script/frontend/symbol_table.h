// The symbol records and the two 257-bucket hash tables (keywords and symbols), and the scope stack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "script/frontend/token_ids.h"

namespace script {

struct CompileContext;
struct TypeNode;

// Symbol kinds.
enum SymbolKind : std::int32_t {
  kSymUndeclared = 0,
  kSymVariable = 1,
  kSymFunction = 2,
  kSymTypeName = 3,
  kSymTag = 4,
};

// Scopes.
enum Scope : std::uint8_t {
  kScopeGlobal = 1,
  kScopeParam = 2,
  kScopeLocal = 3,
  kScopeStruct = 4,
};

struct Symbol {
  std::string name;
  std::int32_t kind = kSymUndeclared;
  TypeNode* type = nullptr;  // owned
  Symbol* hashNext = nullptr;
  std::int32_t address = 0;  // variable: its address, or a member's byte offset
  std::optional<std::vector<TypeNode*>> params;  // function: parameter types (owned)
  std::optional<std::vector<Symbol*>> members;   // tag: member records in declaration order
  // Variable: its scope; tag: 1 for a union; function: 1 once a body was given. One place, so
  // that a name declared as one thing and then as another reads the flag the other left.
  std::uint8_t scope = 0;
  std::int32_t hostId = 0;
  bool memberResolved = false;
};

// Buckets of each hash table.
inline constexpr int kHashBuckets = 257;

// The bucket of a text: h = (h * 2) XOR byte (signed 8-bit) over its bytes, modulo 257.
int SymHash(const char* text);

struct KeywordHash {
  const KeywordRow* heads[kHashBuckets] = {};
  const KeywordRow* links[kKeywordCount] = {};
};

// Links every keyword row into the keyword table.
void LinkKeywords(KeywordHash& table);
// The keyword row of that text, or null.
const KeywordRow* FindKeyword(const KeywordHash& table, const char* text);

struct SymbolTable {
  Symbol* buckets[kHashBuckets] = {};
};

// Empties both hash tables (the symbol records are freed).
void ClearSymbolTables(CompileContext& ctx);
// A new record of that name: at the head of its bucket (hiding older ones) unless append, then at
// the tail.
Symbol* SymAdd(CompileContext& ctx, const char* name, bool append);
// The first record of that name (case-sensitive), or null.
Symbol* SymFind(CompileContext& ctx, const char* name);
// Unlinks and frees every parameter and local variable record.
void SymRemoveLocals(CompileContext& ctx);
// Frees every symbol record.
void FreeSymbols(CompileContext& ctx);

// Scope stack: 10 entries; a push beyond them is a compile error.
inline constexpr int kMaxScopes = 10;

struct ScopeStack {
  std::uint8_t scopes[kMaxScopes] = {};
  int count = 0;
};

// Pushes a scope (1 to 4).
void PushScope(CompileContext& ctx, std::uint8_t scope);
// Pops the top scope.
void PopScope(CompileContext& ctx);
// The scope declarations are made in, 0 with none pushed.
std::uint8_t CurrentScope(const CompileContext& ctx);

}  // namespace script
