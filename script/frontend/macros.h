// #define macros: their tree, their numbers and the push-back of macro bodies as raw text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace script {

struct CompileContext;

// Pending macro text: the bodies being expanded and their unread tails.
inline constexpr int kMacroBufferSize = 1024;
// Longest macro body; the rest of a longer #define line is read as script text.
inline constexpr int kMaxMacroBody = 511;
// Expansions while one token is read: a chain of macros naming each other ends well within it,
// so reaching it means an expansion that would never end.
inline constexpr int kMaxExpansionsPerToken = 4096;

// Number the next #define gets; it counts from 0 for the whole run of the program.
extern std::int32_t g_nNextMacroNumber;

struct Macro {
  std::string name;
  std::string body;
  std::int32_t number = 0;
  Macro* left = nullptr;
  Macro* right = nullptr;
};

struct MacroState {
  std::vector<std::unique_ptr<Macro>> all;  // owner of the tree's nodes
  Macro* root = nullptr;                    // ordered byte-wise; an equal name goes right
  char buffer[kMacroBufferSize] = {};
  int pending = 0;
  int pos = 0;
  std::int32_t currentExpansion = 1;  // number of the macro pushed last
  bool lastFromBuffer = false;        // where the character read last came from
  int expansionsThisToken = 0;
};

// The macro of that name, or null.
const Macro* FindMacro(const CompileContext& ctx, const std::string& name);
// Enters a macro with the next number.
void DefineMacro(CompileContext& ctx, const std::string& name, const std::string& body);
// Whether a macro found by name expands: an identifier that began in pending macro text of macro
// n > 0 expands only macros numbered below n.
bool MayExpand(const CompileContext& ctx, const Macro& macro, bool insideBody);
// Pushes the body in front of any pending text and makes it the current expansion.
void ExpandMacro(CompileContext& ctx, const Macro& macro);
// Frees the macro tree.
void FreeMacros(CompileContext& ctx);

}  // namespace script
