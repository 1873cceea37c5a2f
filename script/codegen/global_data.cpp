// The global data block.
#include "script/codegen/global_data.h"

#include <cstring>

#include "script/frontend/decl_checks.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/type_sizes.h"

namespace script::codegen {

namespace {

// Alignment gaps and variables without an initializer hold this byte.
constexpr char kFillByte = '0';
// The block's first word when it starts with a string or a pointer, so that no datum lies at 0.
constexpr char kFiller[] = "DDDD";

// Compares against the room left instead of the sum, so the check itself cannot overflow. With
// 40004 bytes used, 25531 remain, and a further 40000 are refused before size changes.
void Grow(CodeGen& g, std::int32_t bytes, const ParseNode* where = nullptr) {
  if (bytes > kMaxGlobalDataSize - g.globals.size)
    NodeError(g.ctx, where, "global data too large (limit %d bytes)", kMaxGlobalDataSize);
  g.globals.size += bytes;
}

// Does nothing once an item exists, so it has to run before the first item is added. A block that
// begins with a long keeps that long at offset 0 and gets no filler for later pointers.
void StartWithFiller(CodeGen& g) {
  if (!g.globals.items.empty()) return;
  DataItem& filler = g.globals.items.emplace_back();
  filler.bytes = kFiller;
  filler.isFiller = true;
  filler.size = 4;
  Grow(g, 4);
}

// Gives every string literal of an initializer (brace lists at any depth) its offset.
void PlaceStrings(CodeGen& g, ParseNode* node) {
  // Siblings are walked by the loop and operands by recursion, so nested brace lists are reached
  // too.
  for (; node != nullptr; node = node->next) {
    if (node->kind == kTokStringLit) {
      // The offset is what EmitScalar later writes for a pointer. The token's text has to stay
      // intact beside it, because EmitInit reads that text for a char array.
      node->value.l = StringData(g, node->value.text + '\0');
      continue;
    }
    for (ParseNode* operand : node->op) PlaceStrings(g, operand);
  }
}

// Appends to the block at the position kept in globals.written. It can only move forward, so data
// must arrive in ascending offset order.
class BlockWriter {
 public:
  explicit BlockWriter(CodeGen& g) : m_g(g) {}

  void PutBytes(const void* bytes, std::int32_t n) {
    if (n <= 0) return;
    if (m_g.hooks.globalsAppend)
      m_g.hooks.globalsAppend({static_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(n)});
    // Counted even when no hook is set, so padding is computed the same way either way.
    m_g.globals.written += n;
  }

  void PutRepeated(char byte, std::int32_t n) {
    std::string bytes(static_cast<std::size_t>(n > 0 ? n : 0), byte);
    PutBytes(bytes.data(), n);
  }

  void PadTo(std::int32_t offset) {
    if (m_g.globals.written < offset) PutRepeated(kFillByte, offset - m_g.globals.written);
  }

  // Low byte first: 258 in four bytes becomes 2, 1, 0, 0. The buffer limits bytes to 8.
  void PutNumber(std::uint64_t value, std::int32_t bytes) {
    std::uint8_t out[8];
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    PutBytes(out, bytes);
  }

  void EmitInit(const TypeNode* type, const ParseNode* init, std::int32_t offset, const ParseNode* where);

 private:
  // The elements of a brace list, or none.
  static const ParseNode* Elements(const ParseNode* init) {
    return init != nullptr && init->kind == kTokLBrace ? init->op[0] : nullptr;
  }

  void EmitStruct(const TypeNode* type, const ParseNode* init, std::int32_t offset, const ParseNode* where);
  void EmitScalar(const TypeNode* type, const ParseNode* init, std::int32_t offset);

  CodeGen& m_g;
};

void BlockWriter::EmitStruct(const TypeNode* type, const ParseNode* init, std::int32_t offset,
                             const ParseNode* where) {
  Symbol* tag = type->tag;
  if (tag->scope == 1) {
    NodeWarning(m_g.ctx, where, "Union initializers not yet handled in code generator '%s'", tag->name.c_str());
    PadTo(offset);
    PutRepeated(kFillByte, TypeSize(type, m_g.MaxAlign()));
    return;
  }
  const ParseNode* element = Elements(init);
  // Without a member list nothing is written here; the next PadTo covers the struct's bytes.
  if (!tag->members) return;
  for (Symbol* member : *tag->members) {
    // Member addresses are relative to the struct's start. Once the list runs out, element stays
    // null and the remaining members are filled.
    EmitInit(member->type, element, offset + member->address, where);
    if (element != nullptr) element = element->next;
  }
}

void BlockWriter::EmitScalar(const TypeNode* type, const ParseNode* init, std::int32_t offset) {
  PadTo(offset);
  std::int32_t size = TypeSize(type, m_g.MaxAlign());
  const ParseNode* literal = LiteralToken(init);
  // The fill is the character '0', so an uninitialised long holds 0x30303030 and not zero.
  if (literal == nullptr) {
    PutRepeated(kFillByte, size);
  } else if (TypeKind(type) == kKindFloat) {
    double value = literal->value.d;
    std::uint64_t bits;
    // A float is stored as the eight bytes of a double: 1 ends in F0 3F.
    std::memcpy(&bits, &value, sizeof bits);
    PutNumber(bits, 8);
  } else {
    // PutNumber keeps the low size bytes, so a short of -2 becomes FE FF.
    PutNumber(static_cast<std::uint32_t>(literal->value.l), size);
  }
}

void BlockWriter::EmitInit(const TypeNode* type, const ParseNode* init, std::int32_t offset, const ParseNode* where) {
  std::int32_t maxAlign = m_g.MaxAlign();
  if (IsStruct(type)) {
    EmitStruct(type, init, offset, where);
  } else if (IsArray(type) && TypeKind(type->next) == kKindChar && Elements(init) == nullptr) {
    PadTo(offset);
    const ParseNode* literal = LiteralToken(init);
    std::string text = literal != nullptr ? literal->value.text : std::string();
    // Cut at the first NUL, then padded or cut to the dimension: "ab" in char[4] gains two NULs,
    // "abc" in char[2] becomes "ab". Without an initializer the array is all NULs, not fill bytes.
    text = text.substr(0, std::strlen(text.c_str()));
    text.resize(type->dimension, '\0');
    PutBytes(text.data(), type->dimension);
  } else if (IsArray(type)) {
    const ParseNode* element = Elements(init);
    std::int32_t elementSize = TypeSize(type->next, maxAlign);
    for (int i = 0; i < type->dimension; ++i) {
      EmitInit(type->next, element, offset + i * elementSize, where);
      if (element != nullptr) element = element->next;
    }
  } else {
    EmitScalar(type, init, offset);
  }
}

}  // namespace

std::int32_t StringData(CodeGen& g, const std::string& bytes) {
  StartWithFiller(g);
  // Variables and the filler are skipped, so a literal is shared with another literal only. The
  // NUL takes part in the comparison, which keeps "abc" apart from "abcd".
  for (const DataItem& item : g.globals.items) {
    if (item.declarator == nullptr && !item.isFiller && item.bytes == bytes) return item.offset;
  }
  DataItem item;
  item.bytes = bytes;
  item.offset = g.globals.size;
  item.size = static_cast<std::int32_t>(bytes.size());
  Grow(g, item.size);
  g.globals.items.push_back(std::move(item));
  return g.globals.items.back().offset;
}

void AllocGlobal(CodeGen& g, ParseNode* declarator) {
  Symbol* variable = declarator->op[0]->symbol;
  TypeNode* type = variable->type;
  if (IsIndirect(type)) StartWithFiller(g);
  const TypeNode* element = type;
  while (IsArray(element)) element = element->next;
  const ParseNode* where = declarator->op[0];
  // Only structs and arrays of structs are aligned. Scalars follow directly, so a long array after
  // one char starts at offset 1.
  if (IsStruct(element)) Grow(g, AlignUp(g.globals.size, element, g.MaxAlign()) - g.globals.size, where);
  DataItem item;
  item.declarator = declarator;
  item.offset = g.globals.size;
  item.size = TypeSize(type, g.MaxAlign());
  variable->address = item.offset;
  Grow(g, item.size, where);
  g.globals.items.push_back(std::move(item));
  // Comes after the variable's own item, so new strings lie behind it and items stay in ascending
  // offset order, as EndGlobals needs.
  PlaceStrings(g, declarator->op[1]);
}

void EndGlobals(CodeGen& g) {
  GlobalData& data = g.globals;
  data.written = 0;
  if (g.hooks.globalsBegin) g.hooks.globalsBegin(static_cast<std::uint32_t>(data.size));
  BlockWriter writer(g);
  for (DataItem& item : data.items) {
    if (item.declarator == nullptr) {
      writer.PadTo(item.offset);
      writer.PutBytes(item.bytes.data(), item.size);
    } else {
      ParseNode* ident = item.declarator->op[0];
      writer.EmitInit(ident->symbol->type, item.declarator->op[1], item.offset, ident);
      // The tree is released only after EmitInit has read the type and initializer from it.
      FreeTree(g.ctx, item.declarator);
    }
  }
  // A struct's tail padding after the last datum: the pieces add up to the announced size.
  writer.PadTo(data.size);
  if (g.hooks.globalsEnd) g.hooks.globalsEnd();
  // The items still point at freed trees, so they must go. An empty list also lets StartWithFiller
  // work again.
  data.items.clear();
  data.size = 0;
}

}  // namespace script::codegen
