// The symbol table dump.
#include "script/frontend/symbol_dump.h"

#include <cstdio>

#include "script/frontend/compile_context.h"

namespace script {

// Prints the symbol table as text for a person to read. DumpSymbols walks the whole table once per
// section and passes the records of that section's kind to DumpRecord, which writes the name on
// one line and the type, with any scope and address, on the next. Types are rendered by walking
// their chain from the outermost node inwards. Nothing in the table is changed.
std::string TypeText(const TypeNode* type) {
  std::string text;
  for (; type != nullptr; type = type->next) {
    // Goes in only once there is text before it, so a single node has no arrow and a null chain
    // gives an empty string.
    if (!text.empty()) text += "->";
    switch (type->kind) {
      case kKindVoid: text += "void"; break;
      case kKindChar: text += "char"; break;
      case kKindShort: text += "short"; break;
      case kKindLong: text += "long"; break;
      case kKindFloat: text += "float"; break;
      case kKindPointer: text += "ptr"; break;
      case kKindArray: text += "array[" + std::to_string(type->dimension) + "]"; break;
      case kKindStruct: text += "struct[" + (type->tag ? type->tag->name : std::string()) + "]"; break;
      case kKindString: text += "string"; break;
      // An unlisted kind is marked and the walk goes on with the next node.
      default: text += "invalid!"; break;
    }
  }
  return text;
}

namespace {

// The names are padded to 12 characters so that the address column lines up.
const char* ScopeName(std::uint8_t scope) {
  switch (scope) {
    case kScopeGlobal: return "SCOPE_GLOBAL";
    case kScopeParam: return "SCOPE_PARAM ";
    case kScopeLocal: return "SCOPE_LOCAL ";
    case kScopeStruct: return "SCOPE_STRUCT";
    default: return "<none>      ";
  }
}

// For a function the scope field is read as a flag: 1 prints DEFINED, anything else DECLARED. Its
// "addr" is the parameter count, so two parameters print as 0002.
void DumpRecord(CompileContext& ctx, const Symbol& symbol) {
  std::FILE* out = ctx.out;
  std::string type = TypeText(symbol.type);
  switch (symbol.kind) {
    case kSymTypeName:
    case kSymTag:
      std::fprintf(out, "type %s\n%s\n", symbol.name.c_str(), type.c_str());
      break;
    case kSymFunction:
      // The parameter list is named by its length.
      std::fprintf(out, "fn   %s\n%s[%s] addr: %4.4d\n", symbol.name.c_str(), type.c_str(),
                   symbol.scope == 1 ? "DEFINED " : "DECLARED",
                   symbol.params ? static_cast<int>(symbol.params->size()) : 0);
      break;
    default:
      // The address is padded with zeros to four digits, so 12 prints as 0012.
      std::fprintf(out, "var  %s\n%s[%s] addr: %4.4d\n", symbol.name.c_str(), type.c_str(),
                   ScopeName(symbol.scope), symbol.address);
      break;
  }
}

}  // namespace

void DumpSymbols(CompileContext& ctx) {
  static constexpr struct {
    std::int32_t kind;
    const char* banner;
  } kSections[] = {
      {kSymTag, "*************************[Struct Def]*************************\n"},
      {kSymTypeName, "*************************[Data Types]*************************\n"},
      {kSymFunction, "*************************[Functions ]*************************\n"},
      {kSymVariable, "*************************[Variables ]*************************\n"},
  };
  for (const auto& section : kSections) {
    std::fputs(section.banner, ctx.out);
    for (const Symbol* head : ctx.symbols.buckets) {
      for (const Symbol* symbol = head; symbol != nullptr; symbol = symbol->hashNext) {
        // A record whose kind has no section, such as a name that was read but not declared, is
        // left out of the dump.
        if (symbol->kind == section.kind) DumpRecord(ctx, *symbol);
      }
    }
  }
  std::fflush(ctx.out);
}

}  // namespace script
