/*
 * Keeps the evaluator's symbols in an unbalanced binary search tree and implements the public
 * calls that find, define and release them. Definitions go through SymbolToDefine, which registers
 * the built-ins, finds or creates the node and rejects a conflicting kind; the caller then fills
 * in kind and value. The tree root and a one-entry cache of the last symbol found live in the
 * shared State, so releasing symbols must reset both.
 */
#include "report/evaluator/eval_symbol_store.h"

#include "contract/helpers/ascii.h"
#include "report/evaluator/eval_builtins.h"
#include "report/evaluator/eval_errors.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace eval {

namespace {

int CompareNames(std::string_view name, const char* pszOther) {
  for (char c : name) {
    char a = LowerAscii(c);
    char b = LowerAscii(*pszOther++);
    if (a != b) return static_cast<unsigned char>(a) < static_cast<unsigned char>(b) ? -1 : 1;
  }
  // A name that is a proper prefix sorts first: "sin" against "sinh" gives -1, while "sinh"
  // against "sin" gives 1 in the loop, where 'h' meets the closing NUL.
  return *pszOther == '\0' ? 0 : -1;
}

EvalSymbol* NewSymbol(State& state, std::string_view name) {
  auto* pszName = static_cast<char*>(std::malloc(name.size() + 1));
  auto* pSymbol = new (std::nothrow) EvalSymbol{};
  // Either allocation may have failed alone; free and delete both accept null, so one branch
  // cleans up both cases.
  if (pszName == nullptr || pSymbol == nullptr) {
    std::free(pszName);
    delete pSymbol;
    SetError(state, kEvalNoMemory, nullptr);
    return nullptr;
  }
  std::memcpy(pszName, name.data(), name.size());
  pszName[name.size()] = '\0';
  pSymbol->m_pszName = pszName;
  if (!name.empty() && name.front() == '@') pSymbol->m_cKind = 'V';
  return pSymbol;
}

void ReleaseSymbol(EvalSymbol* pSymbol) {
  // The macro pointer shares a union with the value and the function pointer, so it may be freed
  // only when the kind is 'S'.
  if (pSymbol->m_cKind == 'S') std::free(pSymbol->m_pszMacro);
  std::free(pSymbol->m_pszName);
  delete pSymbol;
}

// Symbols whose kind a definition may give them: a new or undefined one, or one of that kind.
// Registers the built-ins first, as every public entry does.
EvalSymbol* SymbolToDefine(State& state, const char* pszName, char cKind) {
  EnsureBuiltins(state);
  if (pszName == nullptr) return nullptr;
  bool bCreated = false;
  EvalSymbol* pSymbol = LookupSymbol(state, pszName, true, &bCreated);
  if (pSymbol == nullptr) return nullptr;
  // A new '@' name already has kind 'V', so bCreated lets it become any kind. EvalDefineConstant
  // passes 0, which makes every existing symbol with a kind a conflict.
  if (!bCreated && pSymbol->m_cKind != 0 && pSymbol->m_cKind != cKind) {
    SetError(state, kEvalKindConflict, nullptr);
    return nullptr;
  }
  return pSymbol;
}

}  // namespace

void EnsureBuiltins(State& state) {
  // A non-null root counts as "already registered", so this must run before any other symbol is
  // created; otherwise the built-ins would be left out.
  if (state.pRoot != nullptr) return;
  for (const Builtin& builtin : BuiltinSymbols()) {
    EvalSymbol* pSymbol = LookupSymbol(state, builtin.pszName, true);
    if (pSymbol == nullptr) return;
    pSymbol->m_cKind = builtin.cKind;
    if (builtin.cKind == 'F')
      pSymbol->m_pfnFunction = builtin.pfnFunction;
    else
      pSymbol->m_dValue = builtin.dValue;
  }
}

EvalSymbol* LookupSymbol(State& state, std::string_view name, bool bCreate, bool* pbCreated) {
  if (pbCreated != nullptr) *pbCreated = false;
  // Names are unique in the tree, so a symbol of this name is the one the search would find.
  if (state.pLastFound != nullptr && CompareNames(name, state.pLastFound->m_pszName) == 0)
    return state.pLastFound;
  // ppLink addresses the link being followed, first the root and then a child field, so a new leaf
  // is attached by one store with no special case for an empty tree.
  EvalSymbol** ppLink = &state.pRoot;
  while (*ppLink != nullptr) {
    int iOrder = CompareNames(name, (*ppLink)->m_pszName);
    if (iOrder == 0) return state.pLastFound = *ppLink;
    ppLink = iOrder < 0 ? &(*ppLink)->m_pLeft : &(*ppLink)->m_pRight;
  }
  if (!bCreate) return nullptr;
  *ppLink = NewSymbol(state, name);
  if (pbCreated != nullptr) *pbCreated = *ppLink != nullptr;
  if (*ppLink != nullptr) state.pLastFound = *ppLink;
  return *ppLink;
}

}  // namespace eval

using eval::EvaluatorState;
using eval::State;

EvalSymbol* EvalFindSymbol(const char* pszName, bool bCreate) {
  if (pszName == nullptr) return nullptr;
  State& state = EvaluatorState();
  eval::EnsureBuiltins(state);
  return eval::LookupSymbol(state, pszName, bCreate || pszName[0] == '@');
}

bool EvalSetVariable(const char* pszName, double dValue) {
  EvalSymbol* pSymbol = eval::SymbolToDefine(EvaluatorState(), pszName, 'V');
  if (pSymbol == nullptr) return false;
  pSymbol->m_cKind = 'V';
  pSymbol->m_dValue = dValue;
  return true;
}

bool EvalDefineConstant(const char* pszName, double dValue) {
  // A constant, once defined, cannot be defined again.
  EvalSymbol* pSymbol = eval::SymbolToDefine(EvaluatorState(), pszName, 0);
  if (pSymbol == nullptr) return false;
  pSymbol->m_cKind = 'C';
  pSymbol->m_dValue = dValue;
  return true;
}

bool EvalDefineFunction(const char* pszName, EvalFunction pfnFunction) {
  EvalSymbol* pSymbol = eval::SymbolToDefine(EvaluatorState(), pszName, 'F');
  if (pSymbol == nullptr) return false;
  pSymbol->m_cKind = 'F';
  pSymbol->m_pfnFunction = pfnFunction;
  return true;
}

bool EvalDefineMacro(const char* pszName, const char* pszText) {
  State& state = EvaluatorState();
  EvalSymbol* pSymbol = eval::SymbolToDefine(state, pszName, 'S');
  if (pSymbol == nullptr) return false;
  char* pszCopy = strdup(pszText != nullptr ? pszText : "");
  if (pszCopy == nullptr) {
    eval::SetError(state, kEvalNoMemory, nullptr);
    return false;
  }
  // The old text is freed only after the copy succeeded, so running out of memory leaves an
  // existing macro intact.
  if (pSymbol->m_cKind == 'S') std::free(pSymbol->m_pszMacro);
  pSymbol->m_cKind = 'S';
  pSymbol->m_pszMacro = pszCopy;
  return true;
}

void EvalFreeSymbolTree(EvalSymbol* pSymbol) {
  State& state = EvaluatorState();
  // A null root makes the next EnsureBuiltins register the built-ins again.
  if (pSymbol == state.pRoot) state.pRoot = nullptr;
  // The cached symbol may lie in the released subtree, so it is dropped without checking.
  state.pLastFound = nullptr;
  // Rotating left children up turns the tree into a list, so a degenerate tree of many
  // symbols is released without deep recursion.
  while (pSymbol != nullptr) {
    // With B above its left child A, A moves up and B becomes A's right child; A, now without a
    // left child, is released next, then B.
    if (EvalSymbol* pLeft = pSymbol->m_pLeft) {
      pSymbol->m_pLeft = pLeft->m_pRight;
      pLeft->m_pRight = pSymbol;
      pSymbol = pLeft;
    } else {
      EvalSymbol* pRight = pSymbol->m_pRight;
      eval::ReleaseSymbol(pSymbol);
      pSymbol = pRight;
    }
  }
}

void EvalFreeSymbols() { EvalFreeSymbolTree(EvaluatorState().pRoot); }
