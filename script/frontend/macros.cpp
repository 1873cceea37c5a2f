// #define macros.
#include "script/frontend/macros.h"

#include <cstring>

#include "script/frontend/compile_context.h"
#include "script/frontend/diagnostics.h"

namespace script {

// Keeps macros in a binary tree ordered by name and expands one by placing its body in a buffer
// that the character reader empties before going back to the source. Each macro gets a rising
// number. MayExpand compares it with that of the last expansion to keep bodies from expanding
// themselves without end.
std::int32_t g_nNextMacroNumber = 0;

const Macro* FindMacro(const CompileContext& ctx, const std::string& name) {
  const Macro* node = ctx.macros.root;
  while (node != nullptr) {
    int order = name.compare(node->name);
    if (order == 0) return node;
    node = order < 0 ? node->left : node->right;
  }
  return nullptr;
}

void DefineMacro(CompileContext& ctx, const std::string& name, const std::string& body) {
  auto macro = std::make_unique<Macro>();
  macro->name = name;
  macro->body = body;
  macro->number = g_nNextMacroNumber++;
  Macro** link = &ctx.macros.root;
  while (*link != nullptr) link = name < (*link)->name ? &(*link)->left : &(*link)->right;
  *link = macro.get();
  // The tree holds plain pointers; moving the unique_ptr into the list leaves the node where it
  // is, so they stay valid.
  ctx.macros.all.push_back(std::move(macro));
}

bool MayExpand(const CompileContext& ctx, const Macro& macro, bool insideBody) {
  std::int32_t current = ctx.macros.currentExpansion;
  // In text read while macro 5 is the current expansion, macro 4 expands but 5 and 6 do not.
  // Number 0 sets no such bound, which leaves only the per-token count to stop a loop.
  return !(insideBody && current != 0 && current <= macro.number);
}

void ExpandMacro(CompileContext& ctx, const Macro& macro) {
  MacroState& state = ctx.macros;
  if (++state.expansionsThisToken > kMaxExpansionsPerToken)
    LexError(ctx, "macro expansion does not end: %s", macro.name.c_str());
  int length = static_cast<int>(macro.body.size());
  if (state.pending + length >= kMacroBufferSize)
    LexError(ctx, "internal error: preprocessor buffer overflow");
  // The unread tail moves first, or the body would overwrite it, and the ranges may overlap. With
  // pos 3, pending 4 and a body of 10, the tail goes from 3 to 10 and pending becomes 14.
  std::memmove(state.buffer + length, state.buffer + state.pos, static_cast<std::size_t>(state.pending));
  std::memcpy(state.buffer, macro.body.data(), static_cast<std::size_t>(length));
  state.pending += length;
  state.pos = 0;
  state.currentExpansion = macro.number;
}

void FreeMacros(CompileContext& ctx) {
  // The nodes belong to the list, so the root is only reset; the number counter keeps running.
  ctx.macros.root = nullptr;
  ctx.macros.all.clear();
}

}  // namespace script
