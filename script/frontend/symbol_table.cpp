// Symbol records, the keyword and symbol hash tables, and the scope stack.
#include "script/frontend/symbol_table.h"

#include <cstring>

#include "script/frontend/compile_context.h"
#include "script/frontend/diagnostics.h"

namespace script {

// Keeps keywords and symbols in two chained hash tables that share this hash, and tracks the
// current scope on a small stack. A symbol normally enters at the head of its bucket and lookup
// stops at the first match, so the newest record hides older ones of the same name. The stack only
// says which scope is current: popping frees no records, and SymRemoveLocals has to be called for
// that.
int SymHash(const char* text) {
  // For "ab", 97 is doubled to 194 and combined with 98 by exclusive or, giving 160 before the
  // remainder is taken. Going through a signed byte gives the same bucket whether or not the
  // platform's char is signed.
  std::uint32_t h = 0;
  for (; *text != '\0'; ++text)
    h = (h << 1) ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(*text)));
  return static_cast<int>(h % kHashBuckets);
}

void LinkKeywords(KeywordHash& table) {
  for (const KeywordRow*& head : table.heads) head = nullptr;
  for (int i = 0; i < kKeywordCount; ++i) {
    int bucket = SymHash(kKeywordTable[i].text);
    // The link for row i sits at index i of a side array, so the keyword table itself stays
    // constant. FindKeyword gets the index back by subtracting the table's start from the row
    // pointer.
    table.links[i] = table.heads[bucket];
    table.heads[bucket] = &kKeywordTable[i];
  }
}

const KeywordRow* FindKeyword(const KeywordHash& table, const char* text) {
  for (const KeywordRow* row = table.heads[SymHash(text)]; row != nullptr;
       row = table.links[row - kKeywordTable]) {
    if (std::strcmp(row->text, text) == 0) return row;
  }
  return nullptr;
}

namespace {

// The caller must unlink the record first; nodes that still point to it are left dangling.
void FreeSymbol(CompileContext& ctx, Symbol* symbol) {
  FreeType(ctx, symbol->type);
  if (symbol->params) {
    for (TypeNode* param : *symbol->params) FreeType(ctx, param);
  }
  delete symbol;
}

}  // namespace

void ClearSymbolTables(CompileContext& ctx) {
  FreeSymbols(ctx);
  // Keyword lookups find nothing after this until LinkKeywords runs again.
  for (const KeywordRow*& head : ctx.keywords.heads) head = nullptr;
}

Symbol* SymAdd(CompileContext& ctx, const char* name, bool append) {
  auto* symbol = new Symbol();
  symbol->name = name;
  Symbol** link = &ctx.symbols.buckets[SymHash(name)];
  // Walking to the last link places the record behind every other one in the bucket. No test for
  // an existing name is made.
  if (append) {
    while (*link != nullptr) link = &(*link)->hashNext;
  }
  symbol->hashNext = *link;
  *link = symbol;
  return symbol;
}

Symbol* SymFind(CompileContext& ctx, const char* name) {
  for (Symbol* symbol = ctx.symbols.buckets[SymHash(name)]; symbol != nullptr; symbol = symbol->hashNext) {
    if (symbol->name == name) return symbol;
  }
  return nullptr;
}

void SymRemoveLocals(CompileContext& ctx) {
  for (Symbol*& head : ctx.symbols.buckets) {
    // Holding the address of the link lets the head and a middle record be removed the same way.
    Symbol** link = &head;
    while (*link != nullptr) {
      Symbol* symbol = *link;
      // Type names and tags stay, even when they were declared inside a function body.
      if (symbol->kind == kSymVariable && (symbol->scope == kScopeParam || symbol->scope == kScopeLocal)) {
        CompilerTrace(ctx, kTraceSymbolRemoval, "removing symbol %s\n", symbol->name.c_str());
        *link = symbol->hashNext;
        FreeSymbol(ctx, symbol);
      } else {
        link = &symbol->hashNext;
      }
    }
  }
}

void FreeSymbols(CompileContext& ctx) {
  for (Symbol*& head : ctx.symbols.buckets) {
    while (head != nullptr) {
      Symbol* next = head->hashNext;
      FreeSymbol(ctx, head);
      head = next;
    }
  }
}

void PushScope(CompileContext& ctx, std::uint8_t scope) {
  // Checked with the new count before the slot is written.
  CheckNestingLimit(ctx, ctx.scopes.count + 1, kMaxScopes, "scopes");
  ctx.scopes.scopes[ctx.scopes.count++] = scope;
}

void PopScope(CompileContext& ctx) {
  if (ctx.scopes.count > 0) --ctx.scopes.count;
}

std::uint8_t CurrentScope(const CompileContext& ctx) {
  // An empty stack gives 0, the value DeclareVariable takes as unclaimed in a record.
  return ctx.scopes.count > 0 ? ctx.scopes.scopes[ctx.scopes.count - 1] : 0;
}

}  // namespace script
